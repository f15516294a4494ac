/*
 * Reads the updater's configuration, script and texts from a package and keeps them in globals
 * that the accessors serve. LoadConfig has to succeed before the routes are of use, and
 * PingByUDPAddr then completes them in place with the server it chose. Apart from that,
 * CheckFirstRun clears downloaded files when the app version changes, and UnloadAll takes the
 * running game down step by step.
 */
#include "app/GameAppVers.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "app/net/HTTPWrapMgr.h"
#include "app/scenes/SceneLoad.h"
#include "app/updater/GameUpdater.h"
#include "engine/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Preferences.h"
#include "engine/core/Text.h"
#include "foundation/CoroutineTool.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "resources/AssetBundleUri.h"
#include "resources/MBLocalization.h"
#include "resources/PkgBundleMgr.h"
#include "resources/UTF8.h"
#include "resources/loading/PkgFunctions.h"
#include "script/GlobalTimer.h"

namespace kw::GameAppVers {
namespace {

namespace fs = std::filesystem;

using namespace std::chrono_literals;

// A server that takes the connection and then says nothing would otherwise hold the updater for good.
constexpr DownloadLimits kDownloadLimits{.connect = 10s, .silence = 20s};

Json gAllCfg;
// A copy of the one member of gAllCfg that belongs to the app's sign, so rewriting routes leaves
// gAllCfg as it was read.
Json gRouteCfg;
// Not among the values handed to StartsAgainEachRun below; LoadConfig subscribes a reset to its
// default instead.
DownloadLimits gDownloadLimits = kDownloadLimits;
MBLocalization::TextArray gVersTextArray;
std::string gUpdateScript;
[[maybe_unused]] const bool kStartsAgain = StartsAgainEachRun(gAllCfg, gRouteCfg, gVersTextArray, gUpdateScript);

// The configuration package while it is open. A downloaded copy overlays that of the app archive, entry by entry.
class ConfigPackage {
public:
    ConfigPackage() {
        const std::string name = "vers-config.welm3";
        const std::string downloaded = AssetBundleUri::m_dir_update() + name;
        PkgFunctions::initPkgSystem(AssetBundleUri::dataPath().c_str());
        // The downloaded copy goes in first and gets index 0, the archive's then 1. Without a
        // download the archive's gets 0.
        if (Files::Exists(downloaded)) Add(PkgBundleMgr::OpenPkg(downloaded));
        Add(PkgBundleMgr::OpenPkgInAssets(name));
    }
    // The destructor closes the handles, so a second owner would close them twice.
    ConfigPackage(const ConfigPackage&) = delete;
    ConfigPackage& operator=(const ConfigPackage&) = delete;
    ~ConfigPackage() {
        for (const PackageInfo& copy : mCopies) PkgFunctions::closePkg(copy.handle);
    }

    // An entry that is not listed and one whose data cannot be read both give nullopt.
    std::optional<std::string> LoadText(std::string_view name) const {
        const auto entry = mEntries.find(name);
        if (entry == mEntries.end()) return std::nullopt;
        const RawData data = mCopies[entry->second.mSourceData].Read(entry->second.mFileData);
        return data.valid() ? std::optional(UTF8::GetString(data.bytes())) : std::nullopt;
    }

private:
    void Add(std::optional<PackageInfo> copy) {
        if (!copy) return;
        // The size before the push is the index this copy is about to get, by which LoadText finds
        // it again through mSourceData. Changing the order of the two statements would shift it by
        // one.
        PkgBundleMgr::LoadPkg(mEntries, *copy, static_cast<int>(mCopies.size()));
        mCopies.push_back(std::move(*copy));
    }

    std::vector<PackageInfo> mCopies;
    AssetInfoMap mEntries;
};

// Takes the updater's script and texts from the package, and returns the text of the configuration.
std::optional<std::string> LoadConfigPkg() {
    const ConfigPackage package;
    std::string script = package.LoadText("update/updateScript").value_or("");
    // A package without a script, or with an empty one, leaves the script from an earlier load in
    // place.
    if (!script.empty()) gUpdateScript = std::move(script);

    const auto textsOf = [&](std::string_view zone) {
        return package.LoadText(fmt::format("update/l10n/{}/text/update", zone)).value_or("");
    };
    const bool isChinese = GameUpdater::IsCN() == GameUpdater::kChineseGroup;
    // English texts are passed in either case and Chinese ones only for that group. A missing text
    // file becomes an empty string.
    gVersTextArray = MBLocalization::LoadTextArray(textsOf("en_us"), isChinese ? textsOf("zh_cn") : "");
    return package.LoadText("update/clicfg");
}

// The files directly in a directory.
std::vector<fs::path> FilesIn(const std::string& directory) {
    // The list is complete before it is returned, because callers delete the files, and whether a
    // directory iterator notices such changes is unspecified.
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        if (!entry.is_directory()) files.push_back(entry.path());
    }
    return files;
}

void DeleteFile(const fs::path& file) {
    FWDebugUtil::Log("[GameAppVers]delete file path, {0}", file.string());
    Files::Remove(file);
}

void CheckVerifyVersDir() {
    AssetBundleUri::VerifyDir(AssetBundleUri::m_dir_update());
    AssetBundleUri::VerifyDir(AssetBundleUri::m_dir_vers());
}

// A bundle or package that stays would be loaded, so it fails the purge. Another file that stays is only logged.
void PurgeUpdateDirectory() {
    if (!Files::IsCleanable(AssetBundleUri::m_dir_update())) return;
    // Bundles and packages go in a first pass without a try block, so a failure here reaches
    // deleteUpdateFiles. The extension is compared with its dot.
    for (const std::string_view extension : {".bytes", ".welm3"}) {
        for (const fs::path& file : FilesIn(AssetBundleUri::m_dir_update())) {
            if (file.extension() == extension) DeleteFile(file);
        }
    }
    // The directory is read again, so this pass sees only what the first one left.
    for (const fs::path& file : FilesIn(AssetBundleUri::m_dir_update())) {
        try {
            DeleteFile(file);
        } catch (const std::exception& error) {
            FWDebugUtil::LogError("[GameAppVers] delete file error, {0}", file.string());
            FWDebugUtil::Exception(error);
        }
    }
}

// The result tells CheckFirstRun whether it may record the new version. A directory that is not
// cleanable is skipped and does not count as a failure.
bool deleteUpdateFiles() {
    try {
        CheckVerifyVersDir();
        PurgeUpdateDirectory();
        if (Files::IsCleanable(AssetBundleUri::m_dir_vers())) {
            for (const fs::path& file : FilesIn(AssetBundleUri::m_dir_vers())) DeleteFile(file);
        }
        return true;
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("[GameAppVers]delete file error！！！");
        FWDebugUtil::Exception(error);
        return false;
    }
}

// Tells where it asked when no server answers.
std::optional<std::string> FindFastestServer(const Ping& ping) {
    constexpr int kTimeoutMs = 3000;
    if (!gAllCfg.contains("Ping")) {
        FWDebugUtil::LogWarning("[GameAppVers]the update configuration names no server to ping");
        return std::nullopt;
    }
    std::optional<std::string> fastest;
    int fastestMs = 0;
    std::vector<std::string> asked;
    for (const Json& candidate : gAllCfg["Ping"]) {
        const std::string address = ToPlainText(candidate);
        asked.push_back(address);
        const int ms = ping(address, kTimeoutMs);
        // A result of zero or less means no answer. Because fastestMs starts at 0, the comparison
        // counts only once there is a fastest server. On a tie the earlier one stays: 80, 0, 45,
        // 45 picks the third.
        if (ms <= 0 || (fastest && ms >= fastestMs)) continue;
        fastest = address;
        fastestMs = ms;
    }
    if (!fastest) {
        FWDebugUtil::LogWarning("[GameAppVers]no server answered a ping: {0}",
                                Shorten(fmt::format("{}", fmt::join(asked, ", "))));
    }
    return fastest;
}

// A value that will not do is told, and the default stands.
DownloadLimits ReadDownloadLimits(const Json& config) {
    constexpr double kLongestSeconds = 24 * 3600;
    DownloadLimits limits = kDownloadLimits;
    // The configuration can be null here, since LoadConfig calls this before it checks the parse.
    if (!config.is_object() || !config.contains("Timeouts")) return limits;
    const Json& timeouts = config["Timeouts"];
    if (!timeouts.is_object()) {
        FWDebugUtil::LogWarning("[GameAppVers]Timeouts is {0}, not an object", Shorten(timeouts.dump()));
        return limits;
    }
    // The pairs point into limits, so one loop body fills both fields. A bad value for one leaves
    // the other unaffected.
    for (const auto& [key, limit] : {std::pair("connect", &limits.connect), std::pair("silence", &limits.silence)}) {
        if (!timeouts.contains(key)) continue;
        const Json& seconds = timeouts[key];
        // The range is checked before the conversion to milliseconds: 1.5 becomes 1500, and 0.0002
        // would round to 0 but is raised to 1, so a positive limit does not turn into zero.
        if (seconds.is_number() && seconds.get<double>() > 0 && seconds.get<double>() <= kLongestSeconds) {
            *limit = std::chrono::milliseconds(std::max(1LL, std::llround(seconds.get<double>() * 1000)));
        } else {
            FWDebugUtil::LogWarning("[GameAppVers]Timeouts.{0} is {1}, not a number of seconds above 0 and up to a day",
                                    key, Shorten(seconds.dump()));
        }
    }
    return limits;
}

}  // namespace

bool LoadConfig() {
    static bool isForgottenAtShutdown = false;
    // The exchange gives false on the first call only, so loading again does not subscribe a
    // second time.
    if (!std::exchange(isForgottenAtShutdown, true)) {
        Engine::ShuttingDown().Subscribe([] { gDownloadLimits = kDownloadLimits; });
    }
    const std::optional<std::string> text = LoadConfigPkg();
    if (!text) {
        FWDebugUtil::LogError("load update config failed.");
        return false;
    }
    gAllCfg = ParseJsonObject(*text);
    // Comes before the null check, so a configuration that fails to parse also puts the limits
    // back to their defaults.
    gDownloadLimits = ReadDownloadLimits(gAllCfg);
    if (gAllCfg.is_null()) {
        FWDebugUtil::LogError("包内clicfg.txt解析json失败 !!!");
        return false;
    }
    const std::string sign(AssetBundleUri::m_app_sign);
    // The sign "Noname" reads the routes under "Dev". A sign without an entry gives null, which
    // HasRouteCfg reports as no routes.
    gRouteCfg = gAllCfg.value(sign == "Noname" ? "Dev" : sign, Json());
    if (!HasRouteCfg()) FWDebugUtil::LogError("RouteCfg == null   SignName:{0}", sign);
    return HasRouteCfg();
}

bool HasRouteCfg() {
    return !gRouteCfg.is_null();
}

std::optional<std::string> FindRoute(std::string_view key) {
    // On a null configuration find gives end(), so before a load a key is simply absent. A key
    // whose value is null counts as absent too.
    const auto found = gRouteCfg.find(std::string(key));
    return found == gRouteCfg.end() || found->is_null() ? std::nullopt : std::optional(ToPlainText(*found));
}

// For routes the caller cannot do without; FindRoute is the one to use where a key may be missing.
std::string GetRoute(std::string_view key) {
    std::optional<std::string> route = FindRoute(key);
    if (!route) throw std::out_of_range(fmt::format("the routes have no key '{}'", key));
    return std::move(*route);
}

DownloadLimits GetDownloadLimits() {
    return gDownloadLimits;
}

const std::string& UpdateScript() {
    return gUpdateScript;
}

std::string GetLocaleText(std::string_view l10nId) {
    return MBLocalization::Find(gVersTextArray, l10nId);
}

// Gives 2 when a is higher, -1 when it is lower and 0 when they are equal. The number of parts is
// compared first, so "1.2.3" ranks above "2.0". With equal counts the parts compare as numbers, so
// "1.10" is above "1.9". A part that is not a number counts as 0.
int checkVersionCompare(std::string_view a, std::string_view b) {
    const auto rank = [](std::string_view version) {
        std::vector<int> parts;
        for (const std::string_view part : Split(version, '.')) parts.push_back(ParseNumber<int>(part).value_or(0));
        return std::pair(parts.size(), parts);
    };
    const auto order = rank(a) <=> rank(b);
    if (order == 0) return 0;
    return order > 0 ? 2 : -1;
}

void PreloadUpdateBundle() {
    if (LoadConfig()) GameUpdater::PreloadUpdateBundle();
}

void StartUpdate() {
    // Runs before the updater starts, so that files of another app version are cleared before it
    // begins its work.
    CheckFirstRun();
    GameUpdater::Init();
}

void CheckFirstRun() {
    FWDebugUtil::Log("[GameAppVers]checkFirstRun");
    if (Preferences::Get(mPrefsAppVer) == AssetBundleUri::appVersion()) return CheckVerifyVersDir();

    FWDebugUtil::Log("[GameAppVers]checkFirstRun Delete All Files");
    // After a failed purge the stored version stays old, so the next run tries again. That is also
    // why the new version is written last.
    if (!deleteUpdateFiles()) return;
    Preferences::Remove(mPrefsClientVer);
    Preferences::Remove(mPrefsBaseRes);
    Preferences::Set(mPrefsAppVer, AssetBundleUri::appVersion());
}

bool PingByUDPAddr(const Ping& ping) {
    const std::optional<std::string> server = FindFastestServer(ping);
    if (!server) return false;
    // Cuts off the port: "host:9000" gives "host". Without a colon find gives npos, and substr
    // keeps the whole text.
    GameGlobal::OptIP = server->substr(0, server->find(':'));
    for (Json& route : gRouteCfg) {
        const std::string address = ToPlainText(route);
        if (StartsWithIgnoreCase(address, "http://") || StartsWithIgnoreCase(address, "https://")) continue;
        route = "http://" + GameGlobal::OptIP + address;
    }
    return true;
}

// The timers go first, so that none of them sees the scene half gone.
Routine UnloadAll() {
    // Also stops the collections in GameApp::PhysicsStep, which run only while this is set.
    GameGlobal::IsAppStarted = false;
    GlobalTimer::Unload();
    co_yield kNextFrame;

    if (SceneLoad::HasScene()) {
        FWDebugUtil::Log("TolmenUpdater.UnloadAll: waiting for Unload Scene");
        co_yield SceneLoad::UnloadRoutine();
    }
    try {
        HTTPWrapMgr::Destroy();
    } catch (const std::exception& error) {
        // A failure here is only logged, so that the assets are still unloaded below.
        FWDebugUtil::Exception(error);
    }
    // Comes after the scene and the HTTP wrapper have been let go, so that what only they used can
    // count as unused.
    co_yield CoroutineTool::WaitForUnloadUnusedAssets();
    co_yield kNextFrame;
}

}  // namespace kw::GameAppVers
