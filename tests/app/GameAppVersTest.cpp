/*
 * Checks how the game's configuration is put together from a packed and a downloaded package, and
 * what follows from it: routes, download limits, the choice of a server and the clean-up after an
 * update. The fixture builds an archive with a packed configuration in the test's data folder.
 * Tests then write a downloaded package beside it and call LoadConfig again, which replaces what
 * the previous load gave. Pings are answered by lambdas, so no network is involved.
 */
#include "app/GameAppVers.h"

#include <map>

#include "engine/core/Files.h"
#include "engine/core/Preferences.h"
#include "foundation/GameGlobal.h"
#include "support/EngineTest.h"
#include "support/TestPackages.h"

namespace kw {
namespace {

using namespace GameAppVers;

class GameAppVersTest : public EngineTest {
protected:
    // The package is built first and then stored as one entry of the archive. Its three entries
    // stand for routes, script and texts, so that a test can tell which package each came from.
    GameAppVersTest() {
        mOptions.archive = mDataDir / "test.apk";
        const std::string package = test::PackageBytes({{"update/clicfg", R"({"Pro": {"api": "packed"}})"},
                                                        {"update/updateScript", "-- packed"},
                                                        {"update/l10n/en_us/text/update", "TITLE\tUpdating\n"}});
        test::WriteArchive(mOptions.archive, {{"vers-config.welm3", package}});
    }

    void Write(const std::string& file, std::string_view bytes = "") const {
        std::filesystem::create_directories((mDataDir / file).parent_path());
        Files::Replace(mDataDir / file, bytes);
    }

    // The entry is spelled UPDATE here and update in the packed package; the overlay must match
    // them regardless of case.
    void Download(const std::string& config) const {
        Write("update/vers-config.welm3", test::PackageBytes({{"UPDATE/clicfg", config}}));
    }

    bool Exists(const std::string& file) const { return Files::Exists(mDataDir / file); }
};

TEST_F(GameAppVersTest, ADownloadedConfigurationOverlaysThePackedOne) {
    ASSERT_TRUE(LoadConfig());
    EXPECT_EQ(FindRoute("api"), "packed");

    // The download holds the routes alone. The script and the texts must therefore still come from
    // the packed package.
    Download(R"({"Pro": {"api": "downloaded"}})");
    ASSERT_TRUE(LoadConfig());
    EXPECT_EQ(FindRoute("api"), "downloaded");
    EXPECT_EQ(UpdateScript(), "-- packed");
    EXPECT_EQ(GetLocaleText("update.TITLE"), "Updating");
    // A text that is not found comes back as its own id.
    EXPECT_EQ(GetLocaleText("update.NONE"), "update.NONE");
}

TEST_F(GameAppVersTest, ABadConfigurationIsRefused) {
    // Broken JSON, an array in place of an object, and a null route table. The good packed
    // configuration does not step in for a bad download.
    for (const auto& [config, error] : {std::pair("{", "clicfg.txt"),
                                        {"[]", "clicfg.txt"},
                                        {R"({"Dev": {}, "Pro": null})", "RouteCfg == null   SignName:Pro"}}) {
        Download(config);
        EXPECT_FALSE(LoadConfig()) << config;
        EXPECT_EQ(mLog.TakeErrors(error), 1) << config;
    }
}

TEST_F(GameAppVersTest, TheFastestServerCompletesTheRelativeRoutesOnce) {
    Download(R"({"Pro": {"api": "/api/login", "shop": "HTTPS://shop"},
                 "Ping": {"1": "mute:1", "2": "slow:2", "3": "fast:3", "4": "tied:4"}})");
    ASSERT_TRUE(LoadConfig());
    // A time of 0 counts as no answer, so no server is chosen and the relative route stays as it
    // was.
    EXPECT_FALSE(PingByUDPAddr([](const std::string&, int) { return 0; }));
    EXPECT_EQ(FindRoute("api"), "/api/login");
    EXPECT_EQ(mLog.Count("no server answered a ping: mute:1, slow:2, fast:3, tied:4"), 1);

    // -1 is no answer either, though it is the smallest number. Of the two servers at 5 ms, the
    // one listed first wins.
    const std::map<std::string, int> times{{"mute:1", -1}, {"slow:2", 90}, {"fast:3", 5}, {"tied:4", 5}};
    // The second round finds routes that are already complete and must not put the server in front
    // of them again.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(PingByUDPAddr([&](const std::string& address, int) { return times.at(address); }));
    }
    EXPECT_EQ(GameGlobal::OptIP, "fast");
    EXPECT_EQ(FindRoute("api"), "http://fast/api/login");
    // A route with a scheme is left alone, whatever the case of its letters.
    EXPECT_EQ(FindRoute("shop"), "HTTPS://shop");
}

// The time-outs are those of the shipped configuration unless the configuration sets others.
TEST_F(GameAppVersTest, TheDownloadLimitsAreReadInSeconds) {
    using namespace std::chrono_literals;
    // Each text is spliced in behind the "Pro" object, hence the leading comma. 0.25 seconds
    // become 250 ms, and a tiny positive value is raised to 1 ms. Zero, negative, huge or
    // non-numeric values fall back to the default with one warning each, while a "Timeouts" that
    // is no object gives a single warning.
    const struct {
        std::string timeouts;
        std::chrono::milliseconds connect, silence;
        int warnings;
    } kCases[] = {
        {"", 10s, 20s, 0},
        {R"(, "Timeouts": {"connect": 0.25})", 250ms, 20s, 0},
        {R"(, "Timeouts": {"connect": 3, "silence": 1e-9})", 3s, 1ms, 0},
        {R"(, "Timeouts": {"connect": 0, "silence": "5"})", 10s, 20s, 2},
        {R"(, "Timeouts": {"connect": -1, "silence": 1e300})", 10s, 20s, 2},
        {R"(, "Timeouts": 5)", 10s, 20s, 1},
    };
    for (const auto& test : kCases) {
        Download(R"({"Pro": {})" + test.timeouts + "}");
        // The log keeps the warnings of earlier cases, so just the increase is compared.
        const int warned = mLog.Count("[GameAppVers]Timeouts");
        ASSERT_TRUE(LoadConfig());
        EXPECT_EQ(GetDownloadLimits().connect, test.connect) << test.timeouts;
        EXPECT_EQ(GetDownloadLimits().silence, test.silence) << test.timeouts;
        EXPECT_EQ(mLog.Count("[GameAppVers]Timeouts") - warned, test.warnings) << test.timeouts;
    }
}

TEST_F(GameAppVersTest, OnlyANewAppVersionPurgesTheDownloads) {
    // Files directly in update and those in vers go, while subfolders of update and other folders
    // stay.
    for (const char* file : {"update/a.welm3", "update/notes", "vers/part"}) Write(file);
    const auto kept = {"update/sub/kept", "bill/order", "cfg/BlockGameSave.db"};
    for (const char* file : kept) Write(file);
    Preferences::Set(mPrefsAppVer, "0.1");
    Preferences::Set(mPrefsClientVer, "0.1.7");
    // The stored 0.1 differs from the running version, so this counts as a first run. It also
    // drops the stored client version.
    CheckFirstRun();
    EXPECT_FALSE(Exists("update/a.welm3") || Exists("update/notes") || Exists("vers/part"));
    for (const char* file : kept) EXPECT_TRUE(Exists(file)) << file;
    EXPECT_EQ(Preferences::Get(mPrefsClientVer, "none"), "none");

    Write("update/a.welm3");
    // The first call has recorded the running version, so the second purges nothing.
    CheckFirstRun();
    EXPECT_TRUE(Exists("update/a.welm3"));
}

TEST_F(GameAppVersTest, AFailedPurgeIsTriedAgain) {
    // A plain file stands where a folder is expected, which makes the purge fail.
    Write("vers");
    CheckFirstRun();
    EXPECT_EQ(mLog.TakeErrors(""), 2);
    // The version must not be recorded after a failure, or the next start would take the purge as
    // done.
    EXPECT_EQ(Preferences::Get(mPrefsAppVer), "");
}

TEST(VersionTest, MorePartsWinAndThenTheLargerPart) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // The results are 2 for newer, -1 for older and 0 for equal. Parts compare as numbers, so 10
    // beats 9 and 2.0 is older than 10.0. The number of parts counts first: 1.0.0 beats 9.9. A
    // part that is no number equals 0.
    for (const auto& [a, b, order] : {Case{"1.2.10", "1.2.9", 2},
                                      {"1.2", "1.2.0", -1},
                                      {"1.0.0", "9.9", 2},
                                      {"1.x", "1.0", 0},
                                      {"2.0", "10.0", -1}}) {
        EXPECT_EQ(checkVersionCompare(a, b), order) << a << " against " << b;
    }
}

}  // namespace
}  // namespace kw
