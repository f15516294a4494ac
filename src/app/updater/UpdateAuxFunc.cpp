#include "app/updater/UpdateAuxFunc.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "app/GameAppVers.h"
#include "app/platform/Platform.h"
#include "app/platform/nub_gameware.h"
#include "app/updater/GameUpdater.h"
#include "app/updater/UpdateFiles.h"
#include "engine/core/Files.h"
#include "engine/core/Preferences.h"
#include "engine/core/Text.h"
#include "engine/net/Reachability.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"
#include "resources/UTF8.h"
#include "script/binding/Converters.h"

namespace kw::UpdateAuxFunc {
namespace {

std::string Text(lua_State* L, int index) {
    return Get<std::string>(L, index);
}

// Whether the first `count` arguments are strings; a number will not do. When they are not, the complaint is logged.
bool HasTexts(lua_State* L, int count, std::string_view complaint = {}) {
    for (int index = 1; index <= count; ++index) {
        if (lua_type(L, index) == LUA_TSTRING) continue;
        if (!complaint.empty()) FWDebugUtil::LogError(complaint);
        return false;
    }
    return true;
}

bool HasPaths(lua_State* L, int count, std::string_view complaint = {}) {
    if (!HasTexts(L, count, complaint)) return false;
    for (int index = 1; index <= count; ++index) {
        if (!UpdateFiles::CheckPath(Text(L, index))) return false;
    }
    return true;
}

std::optional<UpdateTask>& CurrentTask() {
    return GameUpdater::mInstance->asynTask;
}

int GetFileList(lua_State* L) {
    const bool isAllowed = HasPaths(L, 1);
    lua_newtable(L);
    if (!isAllowed) return 1;
    for (int count = 0; const auto& entry : std::filesystem::directory_iterator(Text(L, 1))) {
        if (entry.is_directory()) continue;
        Put(L, entry.path().string());
        lua_rawseti(L, -2, ++count);
    }
    return 1;
}

int StartDownloadFile(lua_State* L) {
    if (!HasTexts(L, 2, "startDownloadFile parameters error.")) return 0;
    const std::int64_t size = lua_type(L, 3) == LUA_TNUMBER ? Saturate<std::int64_t>(lua_tonumber(L, 3)) : -1;

    // An earlier download may be writing the same file.
    CurrentTask().reset();
    if (UpdateFiles::CheckPath(Text(L, 2))) {
        CurrentTask() = UpdateTask::Download(Text(L, 1), Text(L, 2), size);
    } else {
        CurrentTask().emplace().fireError("the path is not allowed");
    }
    return 0;
}

int GetFileMD5(lua_State* L) {
    if (!HasPaths(L, 1, "getFileMD5 parameters error")) return Put(L, nullptr);
    return Put(L, UpdateFiles::GetFileMD5(Text(L, 1)));
}

int MoveFile(lua_State* L) {
    return Put(L, HasPaths(L, 2, "moveFile parameters error") && UpdateFiles::MoveFile(Text(L, 1), Text(L, 2)));
}

int CopyFile(lua_State* L) {
    return Put(L, HasPaths(L, 2, "copyFile parameters error") && UpdateFiles::CopyFile(Text(L, 1), Text(L, 2)));
}

int ApplyPatch(lua_State* L) {
    return Put(L, HasPaths(L, 2, "applyPatch parameters error") && UpdateFiles::ApplyPatch(Text(L, 1), Text(L, 2)));
}

// Why a file may not be installed in place of another, or nil when it may. So the script can check every file of an
// update before it installs any.
int GetInstallFault(lua_State* L) {
    if (!HasPaths(L, 2)) return Put(L, "the path is not allowed");
    return Put(L, UpdateFiles::InstallFault(Text(L, 1), Text(L, 2)));
}

int ReadFile(lua_State* L) {
    if (!HasPaths(L, 1) || !Files::Exists(Text(L, 1))) return 0;
    return Put(L, UTF8::FromMarkedBytes(Files::ReadText(Text(L, 1))));
}

int DeleteFile(lua_State* L) {
    if (HasPaths(L, 1) && Files::Exists(Text(L, 1))) Files::Remove(Text(L, 1));
    return 0;
}

// Renames a file that the script cannot trust beside itself, so that nothing reads it again and it can still be
// looked at, and gives its new path; nothing when there is no such file or it cannot be renamed.
int KeepAside(lua_State* L) {
    if (!HasPaths(L, 1) || !Files::Exists(Text(L, 1))) return 0;
    try {
        return Put(L, Files::KeepAside(Text(L, 1)).string());
    } catch (const std::exception&) {
        return 0;
    }
}

int SetVersion(lua_State* L) {
    if (HasTexts(L, 1, "setVersion parameters error.")) Preferences::Set(GameAppVers::mPrefsClientVer, Text(L, 1));
    return 0;
}

int FireProgress(lua_State* L) {
    if (HasTexts(L, 1) && lua_type(L, 2) == LUA_TNUMBER) {
        GameUpdater::mInstance->SetProgress(lua_tonumber(L, 2), Text(L, 1));
    }
    return 0;
}

int SetVerInfo(lua_State* L) {
    if (HasTexts(L, 1)) GameUpdater::mInstance->SetVerInfo(Text(L, 1));
    return 0;
}

int GetNetworkType(lua_State* L) {
    return Put(L, CurrentReachability());
}

int OpenUrl(lua_State* L) {
    if (HasTexts(L, 1, "openUrl parameters error")) Platform::GetActivity().OpenUrl(Text(L, 1));
    return 0;
}

int CreateCommonAsyncTask(lua_State*) {
    CurrentTask().emplace();
    return 0;
}

int SetAsyncTaskFinished(lua_State*) {
    if (CurrentTask()) CurrentTask()->finished();
    return 0;
}

int SetAsyncTaskError(lua_State* L) {
    if (HasTexts(L, 1) && CurrentTask()) CurrentTask()->fireError(Text(L, 1));
    return 0;
}

int GetLocaleText(lua_State* L) {
    return HasTexts(L, 1) ? Put(L, GameAppVers::GetLocaleText(Text(L, 1))) : 0;
}

// An absent key gives an empty text, and an empty value gives nothing.
int GetConfig(lua_State* L) {
    if (!HasTexts(L, 1, "getConfig parameters error") || !GameAppVers::HasRouteCfg()) return 0;
    const std::optional<std::string> value = GameAppVers::FindRoute(Text(L, 1));
    return value == "" ? 0 : Put(L, value.value_or(""));
}

int GetVersionCompare(lua_State* L) {
    if (!HasTexts(L, 2, "getVersionCompare parameters error")) return Put(L, -1);
    return Put(L, GameAppVers::checkVersionCompare(Text(L, 1), Text(L, 2)));
}

int PingByUDPAddr(lua_State* L) {
    return Put(L, GameAppVers::PingByUDPAddr(nub_gameware::MyPingByUDP));
}

// What only the script can judge, such as a list that will not do, which its print would not bring to the log.
int LogWarning(lua_State* L) {
    if (HasTexts(L, 1)) FWDebugUtil::LogWarning("{0}", Text(L, 1));
    return 0;
}

// A value that a line of the log quotes, cut as the program's own lines cut theirs.
int Shorten(lua_State* L) {
    return HasTexts(L, 1) ? Put(L, kw::Shorten(Text(L, 1))) : 0;
}

int DoNothing(lua_State*) {
    return 0;
}

constexpr std::pair<const char*, lua_CFunction> kFunctions[] = {
    {"GetFileList", GetFileList},
    {"StartDownloadFile", StartDownloadFile},
    {"ShowDialog", DoNothing},
    {"CloseDialog", DoNothing},
    {"GetFileMD5", GetFileMD5},
    {"MoveFile", MoveFile},
    {"CopyFile", CopyFile},
    {"SetVersion", SetVersion},
    {"FireProgress", FireProgress},
    {"ReadFile", ReadFile},
    {"DeleteFile", DeleteFile},
    {"KeepAside", KeepAside},
    {"ApplyPatch", ApplyPatch},
    {"GetNetworkType", GetNetworkType},
    {"SetVerInfo", SetVerInfo},
    {"OpenUrl", OpenUrl},
    {"CreateCommonAsyncTask", CreateCommonAsyncTask},
    {"SetAsyncTaskFinished", SetAsyncTaskFinished},
    {"SetAsyncTaskError", SetAsyncTaskError},
    {"GetLocaleText", GetLocaleText},
    {"GetConfig", GetConfig},
    {"GetVersionCompare", GetVersionCompare},
    {"PingByUDPAddr", PingByUDPAddr},
    {"LogWarning", LogWarning},
    {"Shorten", Shorten},
    {"GetInstallFault", GetInstallFault},
};

}  // namespace

void Register(lua_State* L) {
    lua_newtable(L);
    const int table = lua_gettop(L);
    for (const auto& [name, function] : kFunctions) {
        LuaRaw::PushFunction(L, name, function);
        LuaRaw::SetField(L, table, name);
    }

    const auto setText = [&](std::string_view name, std::string_view text) {
        LuaRaw::PushText(L, text);
        LuaRaw::SetField(L, table, name);
    };
    setText("appVer", AssetBundleUri::appVersion());
    setText("currentVer", AssetBundleUri::currentVersion());
    setText("updateDir", AssetBundleUri::m_dir_update());
    setText("versDir", AssetBundleUri::m_dir_vers());
    setText("platform", AssetBundleUri::m_app_platform);
    setText("appSign", AssetBundleUri::m_app_sign);
    LuaRaw::SetField(L, LUA_GLOBALSINDEX, "quibaux");
}

}  // namespace kw::UpdateAuxFunc
