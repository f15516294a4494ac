#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "resources/Request.h"
#include "resources/tables/RawConfig.h"

namespace kw {

class Component;
class RawAsset;

namespace LuaToMB {
class Preload;
}

// Loads the data tables, once, at start-up. It reads the index, keeps the files of the next tables in flight and builds
// the tables in the index's order; one that is broken is logged and skipped. The tuning values are read at the end.
class MBLoadAux {
public:
    // Needs the asset index and the package workers. The load runs as a routine of `appObject`.
    static void Init(Component& appObject);

    // True when no load is running. Asking during the load makes the main thread help with the reads.
    static bool LoadCheck();

    MBLoadAux(const MBLoadAux&) = delete;
    MBLoadAux& operator=(const MBLoadAux&) = delete;

private:
    struct TableInfo {
        std::string name;
        std::string uri;  // of its configuration
        bool useLua = false;
        bool useCS = false;
        std::optional<RawConfig> config;  // a table that stays without one is skipped
        std::vector<RequestPtr> filesReq;
        std::vector<std::shared_ptr<RawAsset>> files;

        void CloseFiles();
    };

    MBLoadAux() { mInstance = this; }
    ~MBLoadAux() { mInstance = nullptr; }

    static Routine LoadAll();
    bool LoadTableInfos();
    void VerifyPost();
    Routine LoadFiles();
    static void Build(TableInfo& table, const LuaToMB::Preload& scriptTables);

    static inline MBLoadAux* mInstance = nullptr;

    std::vector<TableInfo> mTableInfos;
    size_t mLoadIndex = 0;  // the table being built
    size_t mPostIndex = 0;  // the next whose files are to be requested
    bool mIsWaiting = false;
};

}  // namespace kw
