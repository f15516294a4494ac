#include "resources/tables/MBInfoMgr.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "foundation/FWDebugUtil.h"
#include "resources/tables/MBContext.h"
#include "resources/tables/MBRows.h"

namespace kw {
namespace {

void ReadCell(const MBContext& line, size_t m, int& value) {
    value = line.GetInt32(m);
}

void ReadCell(const MBContext& line, size_t m, std::string& value) {
    value = line.GetString(m);
}

void ReadCell(const MBContext& line, size_t m, std::vector<int>& value) {
    value = line.GetArrayInt32(m);
}

void ReadCell(const MBContext& line, size_t m, std::vector<std::string>& value) {
    value = line.GetArrayString(m);
}

void ReadCell(const MBContext& line, size_t m, std::vector<std::vector<int>>& value) {
    value = line.GetMultiArrayInt32(m);
}

template <class Row, class Value>
struct Column {
    std::string_view name;
    Value Row::*member;
};

template <class Row, class Value>
Column(const char*, Value Row::*) -> Column<Row, Value>;

// Every table has the column "id" besides those given.
template <class Row, class... Values>
MBInfo Bind(std::string_view name, Column<Row, Values>... columns) {
    const auto load = [=](const RawTable& table) {
        const std::array<std::string_view, sizeof...(columns) + 1> names{columns.name..., "id"};
        MBContext context(table.Fields, names);
        Row::view.Reset(table.Lines().size());
        std::optional<int> previousId;
        for (const RawLine& line : table.Lines()) {
            context.MoveTo(line);
            Row row;
            size_t m = 0;
            (ReadCell(context, m++, row.*columns.member), ...);
            ReadCell(context, m, row.id);
            if (previousId && row.id <= *previousId) MBInfoMgr::LogUnorderedId(name, row.id, *previousId);
            previousId = row.id;
            Row::view.Add(std::move(row));
        }
    };
    return {name, load};
}

}  // namespace

void MBInfoMgr::LogUnorderedId(std::string_view table, int id, int previousId) {
    FWDebugUtil::LogError("表格[{0}] id:{1}\n error:{2}", table, id,
                          fmt::format("comes after id {}, but ids must ascend", previousId));
}

const MBInfo* MBInfoMgr::Find(std::string_view name) {
    using Store = MBDataStoreList;
    using MoreGame = MBDataMoregameList;
    using LevelPath = MBDataLvlpathList;
    static const std::array infos{
        Bind("store_list", Column{"addGold", &Store::addGold}, Column{"discount", &Store::discount},
             Column{"prop", &Store::prop}, Column{"cost", &Store::cost}, Column{"addItem", &Store::addItem}),
        Bind("sound_list", Column{"path", &MBDataSoundList::path}),
        Bind("define", Column{"value", &MBDataDefine::value}),
        Bind("moregame_list", Column{"Uri", &MoreGame::Uri}, Column{"Uri1", &MoreGame::Uri1},
             Column{"Uri2", &MoreGame::Uri2}, Column{"IconAddr", &MoreGame::IconAddr},
             Column{"IconAddr1", &MoreGame::IconAddr1}),
        Bind("curve_list", Column{"Values", &MBDataCurveList::Values}),
        Bind("dialog_list", Column{"DialogGraph", &MBDataDialogList::DialogGraph}),
        Bind("lvlpath_list", Column{"pngaddr", &LevelPath::pngaddr}, Column{"path", &LevelPath::path},
             Column{"chest", &LevelPath::chest}, Column{"pngaddr2", &LevelPath::pngaddr2}),
    };
    const auto found = std::ranges::find(infos, name, &MBInfo::name);
    return found == infos.end() ? nullptr : &*found;
}

}  // namespace kw
