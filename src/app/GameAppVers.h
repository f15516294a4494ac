#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/net/FileDownload.h"
#include "resources/AssetBundleUri.h"

// What is known about versions before any script runs: the configuration package "vers-config.welm3" with the routes
// and the updater's script and texts, the purge after a new install, and the choice of a server.
namespace kw::GameAppVers {

// Preference keys.
inline constexpr std::string_view mPrefsAppVer = "plovexAppVer";
inline constexpr std::string_view mPrefsClientVer = AssetBundleUri::kClientVersionKey;
inline constexpr std::string_view mPrefsBaseRes = "plovexBaseRes";

// Reads the package anew and selects the routes of this build's sign. Logs why it fails.
bool LoadConfig();

// Whether a route configuration is loaded, and its value for a key.
bool HasRouteCfg();
std::optional<std::string> FindRoute(std::string_view key);

// Throws when there is no such route.
std::string GetRoute(std::string_view key);

// How long the updater's downloads may take to connect, and to go without a byte: the configuration's "Timeouts", in
// seconds, else 10 and 20.
DownloadLimits GetDownloadLimits();

// The package's update script; empty when it has none.
const std::string& UpdateScript();

// One of the updater's texts, or the id itself.
std::string GetLocaleText(std::string_view l10nId);

// 2 when `a` is newer, -1 when it is older, else 0. The version with more parts is always the newer one.
int checkVersionCompare(std::string_view a, std::string_view b);

// The two steps of a start in Updater mode: when the app object is created, and before its first frame.
void PreloadUpdateBundle();
void StartUpdate();

// Deletes what was downloaded for another version of the app.
void CheckFirstRun();

// Pings the configured servers in turn, makes the fastest the service host and completes the relative routes with it.
// False when none answers. `ping` gives the milliseconds that "host:port" took, or 0 or less for no answer.
using Ping = std::function<int(const std::string& address, int timeoutMs)>;
bool PingByUDPAddr(const Ping& ping);

// Takes the running game down, for a second start of the updater.
Routine UnloadAll();

}  // namespace kw::GameAppVers
