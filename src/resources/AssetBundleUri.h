#pragma once

#include <string>
#include <string_view>

namespace kw {

// Where the program finds its files, and a few facts about the build. The paths are fixed at their first use.
class AssetBundleUri {
public:
    static constexpr std::string_view m_app_platform = "Android";
    static constexpr std::string_view m_app_sign = "Pro";
    static constexpr std::string_view m_app_maker = "Noname";
    static constexpr std::string_view kClientVersionKey = "plovexClientVer";

    // A developer's switch: the loaders log how long each of their steps takes.
    static inline bool mIsWarnEnable = false;

    // The app archive.
    static const std::string& dataPath();
    static const std::string& persistentDataPath();

    // The persistent data root and the directories in it, each with a trailing slash.
    static const std::string& m_dir_root();
    static const std::string& m_dir_update();
    static const std::string& m_dir_vers();
    static const std::string& m_dir_res();
    static const std::string& m_dir_cache();
    static const std::string& m_dir_cfg();

    // Whether the directory of override files existed at the start. It is not looked for again.
    static bool mIsExistsRes();

    static std::string appVersion();

    // The version of the content. The first one, stored on first use, is `FirstClientVersion` of the app's.
    static std::string currentVersion();
    static std::string FirstClientVersion(std::string_view appVersion);

    // Create a directory, or that of a file, with all that are missing above it. They return true or throw.
    static bool VerifyDir(const std::string& dir);
    static bool VerifyFileDir(const std::string& file);

    // Asks the platform to add an image to the device's gallery.
    static void SaveImg2Gallery(const std::string& file);
};

}  // namespace kw
