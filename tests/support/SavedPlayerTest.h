#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <zlib.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/GameAppVers.h"
#include "app/scenes/LocalSave.h"
#include "board/BlockGameSave.h"
#include "engine/core/Encoding.h"
#include "engine/core/Files.h"
#include "engine/core/Preferences.h"
#include "foundation/Encrypt.h"
#include "resources/AssetBundleUri.h"
#include "support/ScreensTest.h"
#include "support/TestPackages.h"

namespace kw {

// A player with stars, coins, boosters and an order, whose save files a test damages before the game starts.
class SavedPlayerTest : public ScreensTest {
protected:
    // As a game before the saves had their check wrote it.
    static constexpr std::string_view kProfile =
        R"({"goods":{"coins":1234,"yoyo":3,"raygun":3,"pinata":3,"hammer":5,"bomb":3,"rocket":3,"windball":3},)"
        R"("stars":{"1":3,"2":2},"orders":{"order-7":true},"lastSpin":0})";

    // The progress text as the profile script writes it now: the text, ending in the CRC-32 of itself.
    static std::string Sealed(std::string_view text) {
        const std::string body(text.substr(0, text.size() - 1));
        const auto crc = ::crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
        return fmt::format(R"({}{}"check":"{:08x}"}})", body, body == "{" ? "" : ",", crc);
    }

    // One copy of the save, holding this progress text.
    static void WriteCopy(const std::string& file, std::string_view progress) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        Files::Replace(file, Encrypt::EncryptString(ToJsonText(Json{{"LevelSave", progress}})));
    }

    // The progress text of one copy, or an empty one.
    static std::string ProgressOf(const std::string& file) {
        const Json data = LocalSave::ReadJson(file);
        return data.is_object() && data.contains("LevelSave") && data["LevelSave"].is_string()
                   ? data["LevelSave"].get<std::string>()
                   : std::string();
    }

    SavedPlayerTest() { mSkipsTutorials = true; }

    // Coins, hammers, the stars of levels 1 and 2 and whether order-7 has been granted.
    static std::string Belongings() {
        return Lua(
            "Profile.Count('coins'), Profile.Count('hammer'), Profile.Stars(1), Profile.Stars(2), "
            "not Profile.Add({}, 'order-7')");
    }

    // A start of the game, in a process of its own, so that the test can start it again. A start that runs longer than
    // `secondsAtMost` (when not 0) is killed and fails, and so does one that logs an error that `check` does not take.
    void StartApart(const std::function<void()>& check, unsigned secondsAtMost = 0) {
        const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
        const int partsBefore = result.total_part_count();
        const auto run = [&] {
            if (secondsAtMost > 0) ::alarm(secondsAtMost);
            Launch();
            check();
            BlockGameSave::GetInstance().AwaitWrites();
            // A process of a death test reports nothing by itself: what fails in it is shown with the death.
            bool hasFailed = false;
            for (int part = partsBefore; part < result.total_part_count(); ++part) {
                const testing::TestPartResult& failure = result.GetTestPartResult(part);
                hasFailed = hasFailed || failure.failed();
                if (failure.failed()) {
                    std::fprintf(stderr, "%s:%d: %s\n", failure.file_name() ? failure.file_name() : "?",
                                 failure.line_number(), failure.message());
                }
            }
            for (const std::string& error : mLog.UnexpectedErrorTexts()) {
                std::fprintf(stderr, "unexpected error: %s\n", error.c_str());
                hasFailed = true;
            }
            std::fflush(nullptr);
            std::_Exit(hasFailed ? EXIT_FAILURE : EXIT_SUCCESS);
        };
        ASSERT_EXIT(run(), testing::ExitedWithCode(EXIT_SUCCESS), "");
        Preferences::Open(mDataDir / "preferences.json");
    }

    // Before `Launch`: the updater runs first, as on a phone, on an update configuration of the test's own that names
    // no server, so that it only finishes what an earlier start wrote down in "vers/".
    void UpdateFirstWithoutServer() {
        mUpdatesFirst = true;
        std::filesystem::create_directories(mDataDir / "update");
        std::filesystem::create_directories(mDataDir / "vers");
        Preferences::Set(GameAppVers::mPrefsAppVer, AssetBundleUri::appVersion());
        const std::string config = test::PackageBytes({{"update/clicfg", R"({"Pro": {"version": ""}})"}});
        Files::Replace(mDataDir / "update/vers-config.welm3", test::SignedForGame(config));
    }

    // An update to that version, downloaded, whose move into "update/NAME" the updater wrote down and a kill broke
    // off. Returns the text of the install list.
    std::string WriteInstall(std::string_view version, std::string_view name, const std::string& package) const {
        const std::string md5 = Md5Hex(package);
        Files::Replace(mDataDir / "vers" / fmt::format("{}-{}", md5, name), package);
        const std::string list = fmt::format(R"({{"version":"{}","moves":[{{"from":"{}-{}","to":"{}","md5":"{}"}}]}})",
                                             version, md5, name, name, md5);
        Files::Replace(mDataDir / "vers/install.json", list);
        return list;
    }

    // Every file and folder under the folder, with the bytes of each file: what a test compares to see it untouched.
    static std::map<std::string, std::string> Tree(const std::filesystem::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            files[entry.path().string()] = entry.is_regular_file() ? Files::ReadText(entry.path()) : "(folder)";
        }
        return files;
    }

    static bool IsReadable(const std::string& file) { return BlockGameSave::IsReadable(LocalSave::ReadJson(file)); }

    // Whether the copy's progress proves whole, as the scripts judge it.
    static bool IsWhole(const std::string& file) { return BlockGameSave::IsWhole(LocalSave::ReadJson(file)); }
};

}  // namespace kw
