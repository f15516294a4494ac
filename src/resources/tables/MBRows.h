#pragma once

#include <memory>
#include <string>
#include <vector>

#include "resources/tables/MBView.h"

// The tables that the game's code reads. Fields are named after their columns.
namespace kw {

class Curve;

struct MBDataStoreList : MBDefineBase<MBDataStoreList> {
    int addGold = 0;
    std::string discount;
    std::string prop;
    std::string cost;
    int addItem = 0;  // how many of each booster a pack holds
};

struct MBDataSoundList : MBDefineBase<MBDataSoundList> {
    std::string path;
};

struct MBDataDefine : MBDefineBase<MBDataDefine> {
    std::string value;
};

struct MBDataMoregameList : MBDefineBase<MBDataMoregameList> {
    std::string Uri;
    std::string Uri1;
    std::string Uri2;
    std::string IconAddr;
    std::string IconAddr1;
};

struct MBDataCurveList : MBDefineBase<MBDataCurveList> {
    // Each is a key: "time,value,in-tangent,out-tangent".
    std::vector<std::string> Values;

    // Built on first use. A malformed key is logged and left out.
    const Curve& GetCurve() const;

private:
    mutable std::shared_ptr<const Curve> mCurve;
};

// The id is the number of a level that opens with a dialogue.
struct MBDataDialogList : MBDefineBase<MBDataDialogList> {
    std::string DialogGraph;
};

struct MBDataLvlpathList : MBDefineBase<MBDataLvlpathList> {
    std::string pngaddr;
    std::vector<std::vector<int>> path;  // x and y of each node
    std::vector<int> chest;
    std::string pngaddr2;
};

}  // namespace kw
