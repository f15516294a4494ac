#include "resources/tables/MBLoadAux.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Text.h"
#include "foundation/CoroutineTool.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"
#include "resources/GameDefine.h"
#include "resources/PkgBundleMgr.h"
#include "resources/RawAsset.h"
#include "resources/TinyPerf.h"
#include "resources/loading/PkgBundleWorker.h"
#include "resources/tables/MBContext.h"
#include "script/tables/MBBuilder.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

const std::string kFileDir = "mb/";
const std::string kConfigDir = "mb/json/";
constexpr int kPostsPerCall = 9;
constexpr size_t kTablesAhead = 40;

// What cannot be listed or deleted stays, and so does all of a "vers/" that lies elsewhere.
void RemoveStaleVersions() {
    const std::string& folder = AssetBundleUri::m_dir_vers();
    if (!Files::IsCleanable(folder)) return;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
        if (entry.is_directory(ignored) && entry.path().filename() != AssetBundleUri::currentVersion()) {
            Files::Remove(entry.path(), ignored);
        }
    }
}

std::optional<RawConfig> LoadTableConfig(const std::string& uri) {
    const std::optional<std::string> text = PkgBundleMgr::ABLoadText(uri, ".json");
    if (!text) {
        FWDebugUtil::LogError("MBLoadVer: failed load config : {0}", uri);
        return std::nullopt;
    }
    try {
        std::optional<RawConfig> config = RawConfig::FromJson(*text);
        if (config && !config->files.empty()) return config;
        FWDebugUtil::LogError(config ? "MBLoadVer: json empty files : {0}" : "MBLoadVer: bad json format : {0}", uri);
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("bad config file {0} \ntext{1},Exception {2}", uri, Shorten(*text),
                              Shorten(ErrorText(error)));
    }
    return std::nullopt;
}

}  // namespace

void MBLoadAux::Init(Component& appObject) {
    // Once for each run of the engine.
    static bool isForceDoLoaded = false;
    if (std::exchange(isForceDoLoaded, true)) return;
    Engine::ShuttingDown().Subscribe([] { isForceDoLoaded = false; });
    Guarded("removing old versions", RemoveStaleVersions);
    CoroutineToolX::X_StartBoostCoroutine(appObject, "MBLoadAux.LoadAll", LoadAll());
}

bool MBLoadAux::LoadCheck() {
    if (mInstance) mInstance->mIsWaiting = true;
    return !mInstance;
}

// The loader is a local of its routine, so the load counts as over however the routine ends.
Routine MBLoadAux::LoadAll() {
    MBLoadAux loader;
    const TinyPerf timing("MBLoadVerify");
    if (!loader.LoadTableInfos()) co_return;
    loader.VerifyPost();
    co_yield kEndOfFrame;

    Routine files = CoroutineTool::SafeCoroutine("MBLoadVer.LoadFiles", loader.LoadFiles());
    co_yield std::move(files);
}

bool MBLoadAux::LoadTableInfos() {
    RawTable index;
    if (!index.LoadJson(kConfigDir + "index_list", kFileDir)) {
        FWDebugUtil::LogError("[MBLoadAux] failed load index_list");
        return false;
    }
    const size_t fileColumn = index.Fields["file"].front();
    const size_t useColumn = index.Fields["use"].front();
    for (const RawLine& line : index.Lines()) {
        const std::string name(line.GetText(fileColumn));
        const std::string_view use = line.GetText(useColumn);
        const bool useLua = use.find_first_of("ux") != std::string_view::npos;
        const bool useCS = use.find_first_of("cx") != std::string_view::npos;
        if (fileColumn < line.mTexts.size() && (useLua || useCS)) {
            mTableInfos.push_back({name, kConfigDir + name, useLua, useCS});
        }
    }
    return true;
}

void MBLoadAux::VerifyPost() {
    const size_t end = std::min({mTableInfos.size(), mLoadIndex + kTablesAhead, mPostIndex + kPostsPerCall});
    while (mPostIndex < end) {
        TableInfo& table = mTableInfos[mPostIndex++];
        table.config = LoadTableConfig(table.uri);
        if (!table.config) continue;
        for (const std::string& file : table.config->files) {
            table.filesReq.push_back(PkgBundleMgr::LoadAsync(kFileDir + file));
        }
    }
}

Routine MBLoadAux::LoadFiles() {
    const LuaToMB::Preload scriptTables;
    for (; mLoadIndex < mTableInfos.size(); ++mLoadIndex) {
        VerifyPost();
        TableInfo& table = mTableInfos[mLoadIndex];
        for (const RequestPtr& request : table.filesReq) {
            while (!request->IsDone()) {
                if (mIsWaiting) PkgBundleWorker::Flush(1);
                co_yield kEndOfFrame;
            }
            if (!request->Get<RawAsset>()) {
                FWDebugUtil::LogError("[MBLoadAux] failed commit async file : {0}", request->mAssetInfo.name);
                break;
            }
            table.files.push_back(request->Get<RawAsset>());
        }
        table.filesReq.clear();
        if (table.config && table.files.size() == table.config->files.size()) Build(table, scriptTables);
        table.files.clear();
    }
    GameDefine::OnGameStart();
}

// The typed rows come first, as the scripts' parser rewrites the files' bytes.
void MBLoadAux::Build(TableInfo& table, const LuaToMB::Preload& scriptTables) {
    bool hasTypedRows = false;
    if (table.useCS) {
        RawTable rows;
        hasTypedRows = rows.LoadConfig(table.name, *table.config, table.files) && MBContext::Load(table.name, rows);
    }
    if (table.useLua) scriptTables.Add(table.name, table.uri, *table.config, table.files, hasTypedRows);
    table.CloseFiles();
}

void MBLoadAux::TableInfo::CloseFiles() {
    for (const auto& file : files) file->Dispose();
    files.clear();
}

}  // namespace kw
