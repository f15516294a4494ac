#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "app/GameApp.h"
#include "app/GameAppVers.h"
#include "app/scenes/SceneLoad.h"
#include "app/updater/GameUpdater.h"
#include "app/updater/UpdateTask.h"
#include "engine/core/Encoding.h"
#include "engine/core/Files.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/ui/Widget.h"
#include "engine/ui/text/Label.h"
#include "foundation/BrulUI2DParent.h"
#include "foundation/GameGlobal.h"
#include "resources/PkgBundleMgr.h"
#include "support/GameTest.h"
#include "support/LoopbackServer.h"
#include "support/LoopbackSockets.h"
#include "support/SavedPlayerTest.h"
#include "support/TempDir.h"
#include "support/TestPackages.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNewVersion = "9.0.0.0";

// The packed game in its updater mode, pointed at a web server that holds `mServed`.
class UpdaterTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        fs::create_directories(mDataDir / "update");
        fs::create_directories(mDataDir / "vers");
        Preferences::Set(GameAppVers::mPrefsAppVer, AssetBundleUri::appVersion());
    }

    static std::string Signed(const std::vector<test::TestEntry>& entries) {
        return test::SignedForGame(test::PackageBytes(entries));
    }

    // A package whose start-up script sets the global `edition`. The filler does not deflate.
    static std::string Edition(int number) {
        std::string filler;
        for (Random random(1); filler.size() < 40'000;) filler += static_cast<char>(random.Next());
        const std::string script = fmt::format(
            "function Load() _G.edition = {} Tolmen.PoolManager_LoadData() Tolmen.LoadModule('game') end", number);
        return Signed({{"lua/src/appload/appload", script}, {"filler", filler}});
    }

    // A folder of the data folder, still empty, moved to `outside` and linked there, as a player spreads a data folder
    // over two disks.
    void LinkElsewhere(std::string_view folder, const fs::path& outside) const {
        fs::rename(mDataDir / folder, outside / folder);
        fs::create_directory_symlink(outside / folder, mDataDir / folder);
    }

    // Serves a file, and gives its entry for the list.
    std::string Serve(const std::string& name, const std::string& bytes, std::string_view more = {}) {
        mServed["/" + name] = bytes;
        return fmt::format(R"({{"name": "{}", "size": {}, "md5": "{}"{}}})", name, bytes.size(), Md5Hex(bytes), more);
    }

    void Publish(std::string_view entries) {
        mServed["/version.json"] = fmt::format(R"({{"version": "{}", "files": [{}]}})", kNewVersion, entries);
    }

    // The first server of the configuration never answers.
    void StartUpdater(std::string_view script = {}) {
        const std::string config =
            fmt::format(R"({{"Pro": {{"version": "{}", "blank": ""}}, "Ping": {{"a": "127.0.0.1:1", "b": "{}"}}{}}})",
                        mRoute.empty() ? fmt::format(":{}/version.json", mServer.Port()) : mRoute, mEcho.Address(),
                        mTimeouts.empty() ? "" : R"(, "Timeouts": )" + mTimeouts);
        std::vector<test::TestEntry> entries{{"update/clicfg", config}};
        if (!script.empty()) entries.push_back({"update/updateScript", std::string(script)});
        Files::Replace(mDataDir / "update/vers-config.welm3", Signed(entries));
        GameApp::LoadFirstScene(GameApp::GameChoose::Updater);
    }

    bool Await(const std::function<bool()>& condition) {
        return PollUntil([&] { return Step(10), condition(); });
    }
    bool GameStarts() {
        return Await([] { return GameGlobal::IsAppStarted; });
    }

    // The player's next start, as far as the updater goes: it runs again. The game that it starts still runs the
    // packages of the first start, which stay open for as long as the engine runs.
    bool GameStartsAgain() {
        Lua("Tolmen.LoadScene('Menu')");
        if (!Await([] { return !GameUpdater::mInstance; })) return false;
        GameUpdater::Init();
        return Await([] { return GameUpdater::mInstance != nullptr; }) && GameStarts();
    }

    int RequestsFor(std::string_view path) const {
        return static_cast<int>(std::ranges::count(mServer.Requests(), path, &LoopbackServer::Request::path));
    }

    // The update has the first half of the bar.
    bool StallsAtFourFifths() {
        const std::string package = Edition(2);
        Publish(Serve("fix.welm3", package));
        mMeddle = [sent = package.size() * 4 / 5](const auto&, auto& reply) {
            reply.cutAfter = sent;
            reply.stalls = true;
        };
        StartUpdater();
        return Await([] { return LabelText("Bar/Percent") == "40%"; });
    }

    static std::string LabelText(std::string_view path) {
        return GameUpdater::mInstance ? GameUpdater::mInstance->Owner().Find(path)->GetComponent<Label>()->Text() : "";
    }

    std::string mRoute;     // of the list, when not this server's
    std::string mTimeouts;  // of the configuration, when not the shipped ones
    std::map<std::string, std::string> mServed;
    std::map<std::string, int> mRefused;  // with that status
    std::set<std::string> mSilent;        // never answered
    std::function<void(const LoopbackServer::Request&, LoopbackServer::Reply&)> mMeddle;
    UdpEcho mEcho;
    LoopbackServer mServer{[this](const LoopbackServer::Request& request) {
        const auto file = mServed.find(request.path);
        if (mRefused.contains(request.path)) return LoopbackServer::Reply{mRefused.at(request.path), "refused"};
        if (mSilent.contains(request.path)) return LoopbackServer::Reply{.isSilent = true};
        if (file == mServed.end()) return LoopbackServer::Reply{404};
        LoopbackServer::Reply reply = LoopbackServer::ServeFile(request, file->second);
        if (mMeddle && request.path != "/version.json") mMeddle(request, reply);
        return reply;
    }};
};

// Scripts tell refusals apart by the status's name, which does not follow the words that a server chooses.
TEST(UpdateTaskTest, ADownloadStartsAfreshResumesOrIsAlreadyWholeAndNamesARefusal) {
    const std::string content = "0123456789";
    constexpr const char* kNoFile = "(no file)";
    const LoopbackServer server([&](const LoopbackServer::Request& request) {
        if (request.path == "/file") return LoopbackServer::ServeFile(request, content);
        return LoopbackServer::Reply{.status = std::stoi(request.path.substr(1)), .body = "no"};
    });
    const struct {
        std::string path;
        std::string before;
        std::int64_t size;
        std::string error;  // its start; empty for none
        std::string after;  // a refusal leaves no empty file, but keeps a part that the next try can resume
        std::string range;  // of the request; empty for none
    } kCases[] = {
        {"/file", "9876", -1, "", content, "bytes=0-"},
        {"/file", "0123", 10, "", content, "bytes=4-"},
        {"/file", content, 10, "", content, ""},
        {"/file", content, 20, "", content, "bytes=10-"},
        {"/404", "", 0, "http error:(NotFound)Not Found", kNoFile, "bytes=0-"},
        {"/413", "01", 5, "http error:(RequestEntityTooLarge)", "01", "bytes=2-"},
        {"/599", "9", -1, "http error:(599)", kNoFile, "bytes=0-"},
    };
    const TempDir directory;
    const Files::Path file = directory / "download";
    for (const auto& test : kCases) {
        SCOPED_TRACE(fmt::format("{} {} {}", test.path, test.before, test.size));
        Files::Replace(file, test.before);
        const std::size_t asked = server.Requests().size();
        UpdateTask task = UpdateTask::Download(server.Url(test.path), file.string(), test.size);
        ASSERT_TRUE(PollUntil([&] { return !task.IsRunning(); }));
        EXPECT_EQ(task.hasError(), !test.error.empty());
        EXPECT_TRUE(task.errstr().starts_with(test.error)) << task.errstr();
        EXPECT_EQ(Files::Exists(file) ? Files::ReadText(file) : kNoFile, test.after);
        const std::vector<LoopbackServer::Request> requests = server.Requests();
        EXPECT_EQ(requests.size() > asked ? requests.back().range : "", test.range);
    }
}

TEST_F(UpdaterTest, TheGameRunsWhatWasDownloadedAndTheScreenLeavesAfterTheFirstScene) {
    Publish(Serve("fix.welm3", Edition(2)));
    StartUpdater();
    ASSERT_TRUE(GameStarts());
    EXPECT_EQ(Lua("edition"), "2");
    EXPECT_EQ(AssetBundleUri::currentVersion(), kNewVersion);
    EXPECT_EQ(LabelText("Version"), kNewVersion);
    EXPECT_EQ(LabelText("Bar/Percent"), "50%");
    Screenshot("updater");

    Lua("Tolmen.LoadScene('Menu')");
    EXPECT_TRUE(Await([] { return !GameUpdater::mInstance; }));
    EXPECT_EQ(mLog.Count("SceneLoad PkgUnpack done"), 1);
}

// Its download's name (its MD5, "-" and its name) has 253 bytes, nearly the 255 that a file system takes.
TEST_F(UpdaterTest, AFileWithALongNameIsInstalled) {
    const std::string name = std::string(214, 'a') + ".welm3";
    Publish(Serve(name, Edition(2)));
    StartUpdater();
    ASSERT_TRUE(GameStarts());
    EXPECT_EQ(Lua("edition"), "2");
    EXPECT_EQ(AssetBundleUri::currentVersion(), kNewVersion);
}

// The only server listed is a port of the test's own that never answers.
TEST_F(UpdaterTest, WithNoServerTheArchiveStarts) {
    const UdpSilence silence;
    const std::string config = fmt::format(R"({{"Pro": {{"version": ":{}/version.json"}}, "Ping": {{"a": "{}"}}}})",
                                           mServer.Port(), silence.Address());
    Files::Replace(mDataDir / "update/vers-config.welm3", Signed({{"update/clicfg", config}}));
    GameApp::LoadFirstScene(GameApp::GameChoose::Updater);
    EXPECT_TRUE(GameStarts());
    EXPECT_EQ(mLog.Count("no server answered a ping: " + silence.Address()), 1);
    EXPECT_EQ(RequestsFor("/version.json"), 0);
    EXPECT_EQ(mLog.Count("[updater]"), 0) << "the one line";
}

TEST_F(UpdaterTest, ABrokenDownloadIsResumedByTheRetry) {
    const std::string package = Edition(2);
    Publish(Serve("fix.welm3", package));
    mMeddle = [](const auto& request, auto& reply) {
        if (request.range != "bytes=20000-") reply.cutAfter = 20'000;
    };
    StartUpdater();
    ASSERT_TRUE(GameStarts());
    EXPECT_EQ(mLog.TakeErrors("[StreamCopy]got error"), 1);
    EXPECT_TRUE(Files::ReadText(mDataDir / "update/fix.welm3") == package);
}

// A kill or a disk may leave a file of the listed length that is not the listed file; it cannot be resumed.
TEST_F(UpdaterTest, AWrongFileOfTheListedLengthIsFetchedAfresh) {
    const std::string package = Edition(2);
    Publish(Serve("fix.welm3", package));
    Files::Replace(mDataDir / "vers" / (Md5Hex(package) + "-fix.welm3"), std::string(package.size(), 'x'));
    StartUpdater();
    ASSERT_TRUE(GameStarts());
    EXPECT_EQ(Lua("edition"), "2");
    EXPECT_EQ(mServer.Requests().back().range, "bytes=0-");
}

// Only silence gives a download up, however long it takes.
TEST_F(UpdaterTest, ASlowDownloadThatKeepsComingIsNeverCut) {
    Publish(Serve("fix.welm3", Edition(2)));
    mMeddle = [](const auto&, auto& reply) { reply.trickle = std::chrono::milliseconds(120); };
    mTimeouts = R"({"connect": 0.5, "silence": 0.5})";
    StartUpdater();
    ASSERT_TRUE(GameStarts());
    EXPECT_EQ(Lua("edition"), "2");
}

TEST_F(UpdaterTest, AStalledDownloadShowsItsProgressAndCanBeLeftForLater) {
    ASSERT_TRUE(StallsAtFourFifths());
    Tap(WindowPointOf(*GameUpdater::mInstance->Owner().Find("Skip")));
    ASSERT_TRUE(GameStarts());
    EXPECT_EQ(Lua("edition"), "nil");
    EXPECT_NE(AssetBundleUri::currentVersion(), kNewVersion);
    EXPECT_EQ(mLog.Count(fmt::format("[updater] the update is left for later: {} => ", mServer.Url("/fix.welm3"))), 1);
    EXPECT_EQ(mLog.Count("[GameUpdater]download failed"), 0) << "the one line";
}

// On every shape of screen that the game is drawn for, the logo shows whole on a sky that fills the screen, and the
// loading screen that follows shows it at the same place and size.
class UpdaterScreenTest : public UpdaterTest, public testing::WithParamInterface<glm::ivec2> {
protected:
    UpdaterScreenTest() {
        mOptions.width = GetParam().x;
        mOptions.height = GetParam().y;
    }
};

TEST_P(UpdaterScreenTest, TheScreenFitsItsArtToTheWidth) {
    ASSERT_TRUE(StallsAtFourFifths());
    Screenshot(fmt::format("updater-{}x{}", GetParam().x, GetParam().y));
    const SceneObject& screen = GameUpdater::mInstance->Owner();
    const float halfWidth = static_cast<float>(GetParam().x) / static_cast<float>(GetParam().y);
    const Rect logo = Widget::AbsoluteBounds(*screen.Find("LogoUs"));
    EXPECT_GE(logo.min.x, -halfWidth);
    EXPECT_LE(logo.max.x, halfWidth);
    EXPECT_GT(logo.Size().x, halfWidth) << "the logo spans most of the width";

    const Rect sky = Widget::AbsoluteBounds(*screen.Find("Sky"));
    EXPECT_TRUE(sky.Contains({-halfWidth, -1}) && sky.Contains({halfWidth, 1}));

    Tap(WindowPointOf(*screen.Find("Skip")));
    const auto loadingLogo = []() -> SceneObject* {
        const auto& canvas = BrulUI2DParent::ParentCanvas;
        return canvas ? canvas->Find("LoadingScreen/Logo/Picture") : nullptr;
    };
    ASSERT_TRUE(Await([&] { return loadingLogo() != nullptr; }));
    // The loading screen's logo floats a little about its place.
    const Rect next = Widget::AbsoluteBounds(*loadingLogo());
    constexpr float kFloat = 0.03f;
    for (const auto& [updater, loading] : {std::pair(logo.min, next.min), {logo.max, next.max}}) {
        EXPECT_NEAR(updater.x, loading.x, kFloat);
        EXPECT_NEAR(updater.y, loading.y, kFloat);
    }
    ASSERT_TRUE(Await([] { return !GameUpdater::mInstance; }));
    Screenshot(fmt::format("loading-{}x{}", GetParam().x, GetParam().y));
}

INSTANTIATE_TEST_SUITE_P(Updater, UpdaterScreenTest,
                         testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 1920), glm::ivec2(1080, 2400),
                                         glm::ivec2(1536, 2048)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

TEST_F(UpdaterTest, QuittingDuringAStalledDownloadIsPrompt) {
    ASSERT_TRUE(StallsAtFourFifths());
    const auto start = std::chrono::steady_clock::now();
    mEngine.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

// A run that ends with a restart of the updater under way leaves its count of starts and its preloaded screen behind
// it; the next run of the engine in the process is a first start all the same, and opens the screen's bundle that it
// finds, here a torn download that gives way to the archive's.
TEST_F(UpdaterTest, TheNextRunIsAFirstStartWhereverTheLastEnded) {
    Publish(Serve("fix.welm3", Edition(2)));
    StartUpdater();
    ASSERT_TRUE(GameStarts());
    GameUpdater::Init();  // the player's next start, cut off by the end of the run
    mEngine.reset();

    const int destroyed = mLog.Count("[HTTPWrapMgr] destroy...");
    mEngine.emplace(mOptions);
    const std::string torn = AssetBundleUri::m_dir_update() + std::string(PkgBundleMgr::mUpdateGameBundleName);
    Files::Replace(torn, "torn");
    StartUpdater();
    ASSERT_TRUE(GameStarts());
    EXPECT_EQ(mLog.TakeErrors("[GameUpdater]load update bundle failed. " + torn), 1) << "it opens the bundle of now";
    EXPECT_EQ(mLog.Count("[HTTPWrapMgr] destroy..."), destroyed) << "it unloads no game before its screen";
    EXPECT_EQ(Lua("edition"), "2");
}

TEST_F(UpdaterTest, TheScriptLearnsHowEachTaskEndedAndARetryKeepsItsGlobals) {
    StartUpdater(R"(
        runs, seen = (runs or 0) + 1, seen or {}
        print("not for the log")
        function onDownloadFinished(failed, why)
            seen[#seen + 1] = runs .. ":" .. tostring(failed) .. "," .. tostring(why)
            if runs == 1 then return 1 end
            if #seen == 2 then
                return function() quibaux.CreateCommonAsyncTask() quibaux.SetAsyncTaskError("torn") end
            end
            quibaux.SetVerInfo(table.concat(seen, "|"))
            return function() error("no exit code") end
        end)");
    ASSERT_TRUE(Await([] { return !LabelText("Version").empty(); }));
    EXPECT_EQ(LabelText("Version"), "1:nil,nil|2:nil,nil|2:true,torn");
    StepSeconds(3);
    EXPECT_FALSE(GameGlobal::IsAppStarted) << "a failing step ends the run where it is";
    EXPECT_EQ(mLog.Count("not for the log"), 0) << "what the script prints is discarded";
}

TEST_F(UpdaterTest, AtTheExitTheBarFillsItsHalfInWholeTenths) {
    StartUpdater(R"(
        quibaux.FireProgress("", 0.6)
        function onDownloadFinished() return 0 end)");
    std::vector<std::string> shown;
    ASSERT_TRUE(PollUntil([&] {
        Step();
        const std::string text = LabelText("Bar/Percent");
        if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
        return GameGlobal::IsAppStarted;
    }));
    EXPECT_EQ(shown, (std::vector<std::string>{"30%", "40%", "50%"}));
}

TEST_F(UpdaterTest, AnInstalledPackageIsPatched) {
    Files::Replace(mDataDir / "update/fix.welm3", Edition(2));
    const std::string from = fmt::format(R"(, "from": "{}")", Md5Hex(Edition(2)));
    Publish(Serve("fix.welm3", Edition(3),
                  ", \"patch\": " + Serve("fix.patch", test::PatchBytes(Edition(2), Edition(3)), from)));
    mServed.erase("/fix.welm3");
    StartUpdater();
    ASSERT_TRUE(GameStarts());
    EXPECT_EQ(Lua("edition"), "3");
}

// A patch is tried only once, and the same start brings the whole package in its place.
TEST_F(UpdaterTest, APatchThatDoesNotApplyIsFollowedByTheWholePackage) {
    Files::Replace(mDataDir / "update/fix.welm3", Edition(2));
    const std::string from = fmt::format(R"(, "from": "{}")", Md5Hex(Edition(2)));
    Publish(Serve("fix.welm3", Edition(3), ", \"patch\": " + Serve("fix.patch", "garbage", from)));
    StartUpdater();
    ASSERT_TRUE(GameStarts());
    EXPECT_EQ(Lua("edition"), "3");
    EXPECT_EQ(mLog.Count("fix.patch does not apply to "), 1);
}

// A start that dies while it moves the files in leaves a mix; the next start finishes the install before it asks any
// server, and only then is the version set.
TEST_F(UpdaterTest, AnInstallThatAKillBrokeOffIsFinishedByTheNextStartWithoutTheList) {
    ASSERT_TRUE(GameAppVers::LoadConfig());
    // The shipped script, whose first start ends at its second move into update/, as a kill would end it.
    const std::string killedOnce = R"(
        local move, moves, killed = quibaux.MoveFile, 0, quibaux.versDir .. "killed"
        function quibaux.MoveFile(from, to)
            if to:sub(1, #quibaux.updateDir) == quibaux.updateDir and not quibaux.ReadFile(killed) then
                moves = moves + 1
                if moves == 2 then
                    io.open(killed, "w"):close()
                    error("killed")
                end
            end
            return move(from, to)
        end
    )" + GameAppVers::UpdateScript();
    const std::string more = Signed({{"more", "more"}});
    Publish(Serve("fix.welm3", Edition(2)) + ", " + Serve("more.welm3", more));
    StartUpdater(killedOnce);
    ASSERT_TRUE(GameStarts());
    ASSERT_EQ(mLog.Count("killed"), 1);
    EXPECT_TRUE(Files::Exists(mDataDir / "update/fix.welm3"));
    EXPECT_FALSE(Files::Exists(mDataDir / "update/more.welm3"));
    EXPECT_NE(AssetBundleUri::currentVersion(), kNewVersion);

    mRefused["/version.json"] = 500;
    ASSERT_TRUE(GameStartsAgain());
    EXPECT_TRUE(Files::ReadText(mDataDir / "update/fix.welm3") == Edition(2));
    EXPECT_TRUE(Files::Exists(mDataDir / "update/more.welm3") &&
                Files::ReadText(mDataDir / "update/more.welm3") == more);
    EXPECT_EQ(AssetBundleUri::currentVersion(), kNewVersion);
    EXPECT_FALSE(Files::Exists(mDataDir / "vers/install.json")) << "the record goes once all is in";
}

// Each way in which the route to an update can fail is told in the log by one line that names the address or the file
// and the reason; the game still starts, and nothing empty is left for a later start to read. Only a download that
// broke off is tried again, once for each break. Nothing is installed unless all of the update is, and where the
// failure passes, the next start finishes the update with what the last one kept.
enum class Breakdown {
    ListMissing,
    ListFailsOnTheServer,
    ListIsNoJson,
    VersionHasThreeParts,
    FilesIsAnObject,
    FilesIsAnEmptyObject,
    NoServer,
    ServerTakesNoConnection,
    ServerNeverAnswers,
    PackageMissing,
    PackageIsAnotherOne,
    PackageIsShorterThanListed,
    ServerStopsMidway,
    ServerFallsSilent,
    SecondPackageIsUnsigned,
    PatchMissing,
};

class UpdateRouteTest : public UpdaterTest, public testing::WithParamInterface<Breakdown> {
protected:
    struct Outcome {
        std::string line;              // a part of the one line that tells the failure
        std::string edition = "nil";   // that the game then runs
        std::function<void()> mend{};  // for a next start, which installs the update
        std::string range{};           // of that start's request for the package
    };

    Outcome Arrange() {
        const std::string list = mServer.Url("/version.json");
        const std::string package = mServer.Url("/fix.welm3");
        const std::string downloaded = (mDataDir / "vers" / (Md5Hex(Edition(2)) + "-fix.welm3")).string();
        if (GetParam() >= Breakdown::PackageMissing || GetParam() == Breakdown::ListFailsOnTheServer) {
            Publish(Serve("fix.welm3", Edition(2)));
        }
        switch (GetParam()) {
            case Breakdown::ListMissing: return {fmt::format("download failed, {} => ", list)};
            case Breakdown::ListFailsOnTheServer:
                mRefused["/version.json"] = 500;
                return {fmt::format("download failed, {} => {}: http error:(InternalServerError)Internal Server Error",
                                    list, (mDataDir / "vers/version.json").string())};
            case Breakdown::ListIsNoJson:
                mServed["/version.json"] = R"({"version": 9.0.0.0})";
                return {
                    fmt::format("version.json from {}: it is not JSON: Expected comma or object end but found "
                                "invalid token at character 16",
                                list)};
            case Breakdown::VersionHasThreeParts:
                mServed["/version.json"] = R"({"version": "9.0.1", "files": []})";
                return {R"(its version "9.0.1" is not four numbers)"};
            case Breakdown::FilesIsAnObject:
                mServed["/version.json"] = fmt::format(R"({{"version": "{}", "files": {{"fix": {}}}}})", kNewVersion,
                                                       Serve("fix.welm3", Edition(2)));
                return {fmt::format(R"(version.json from {}: its "files" is no array)", list)};
            case Breakdown::FilesIsAnEmptyObject:
                mServed["/version.json"] = fmt::format(R"({{"version": "{}", "files": {{}}}})", kNewVersion);
                return {fmt::format(R"(version.json from {}: its "files" is no array)", list)};
            case Breakdown::NoServer:
                mRoute = ":1/version.json";
                return {"download failed, http://127.0.0.1:1/version.json => "};
            case Breakdown::ServerTakesNoConnection: {
                const std::string url = mFull.Url() + "version.json";
                mRoute = url.substr(url.rfind(':'));
                mTimeouts = R"({"connect": 0.5})";
                // Its reason is curl's, which words it one way or another.
                return {fmt::format("download failed, {} => {}: ", url, (mDataDir / "vers/version.json").string())};
            }
            case Breakdown::ServerNeverAnswers:
                Publish(Serve("fix.welm3", Edition(2)));
                mSilent.insert("/version.json");
                mTimeouts = R"({"silence": 0.5})";
                return {fmt::format("download failed, {} => {}: nothing arrived for 0.5 s", list,
                                    (mDataDir / "vers/version.json").string()),
                        "nil", [this] { mSilent.clear(); }};
            case Breakdown::PackageMissing:
                mServed.erase("/fix.welm3");
                return {fmt::format("download failed, {} => ", package)};
            case Breakdown::PackageIsAnotherOne:
                Alter(R"("md5": ")", R"("md5": "0)");
                return {fmt::format("fix.welm3 from {}: its MD5 is ", package)};
            case Breakdown::PackageIsShorterThanListed:
                Alter(R"("size": )", R"("size": 1)");
                return {fmt::format("fix.welm3 from {}: it has ", package)};
            case Breakdown::ServerStopsMidway:
                mMeddle = [](const auto&, auto& reply) { reply.cutAfter = 20'000; };
                return {fmt::format("bytes remaining to read ({} => ", package), "2"};
            case Breakdown::ServerFallsSilent:
                mMeddle = [](const auto&, auto& reply) {
                    reply.cutAfter = 20'000;
                    reply.stalls = true;
                };
                mTimeouts = R"({"silence": 0.5})";
                return {fmt::format("download failed, {} => {}: nothing arrived for 0.5 s", package, downloaded), "nil",
                        [this] { mMeddle = nullptr; }, "bytes=20000-"};
            case Breakdown::SecondPackageIsUnsigned: {
                const std::string unsigned_ = test::PackageBytes({{"more", "more"}}, test::Signer::Nobody);
                Publish(Serve("fix.welm3", Edition(2)) + ", " + Serve("more.welm3", unsigned_));
                return {fmt::format("more.welm3 from {}: the signature does not verify", mServer.Url("/more.welm3")),
                        "nil",
                        [this] { Publish(Serve("fix.welm3", Edition(2)) + ", " + Serve("more.welm3", More())); }};
            }
            case Breakdown::PatchMissing:
                Files::Replace(mDataDir / "update/fix.welm3", Edition(2));
                Publish(Serve("fix.welm3", Edition(3),
                              ", \"patch\": " + Serve("fix.patch", test::PatchBytes(Edition(2), Edition(3)),
                                                      fmt::format(R"(, "from": "{}")", Md5Hex(Edition(2))))));
                mServed.erase("/fix.patch");
                return {fmt::format("download failed, {} => ", mServer.Url("/fix.patch")), "3"};
        }
        return {};
    }

    static std::string More() { return Signed({{"more", "more"}}); }

    const FullListener mFull;

    void Alter(std::string_view from, std::string_view to) {
        std::string& list = mServed["/version.json"];
        list.replace(list.find(from), from.size(), to);
    }
};

TEST_P(UpdateRouteTest, FailsWithOneLineThatSaysWhereAndWhy) {
    const Outcome outcome = Arrange();
    StartUpdater();
    ASSERT_TRUE(GameStarts());
    const int failures =
        mLog.Count("[GameUpdater]download failed") + mLog.Count("[updater]") + mLog.Count("[StreamCopy]got error");
    if (GetParam() == Breakdown::ServerStopsMidway) {
        EXPECT_GE(mLog.Count(outcome.line), 1) << outcome.line;
    } else {
        EXPECT_EQ(mLog.Count(outcome.line), 1) << outcome.line;
    }
    EXPECT_EQ(failures, mLog.Count(outcome.line)) << "the one line, and no other";
    mLog.TakeErrors("[StreamCopy]got error");
    // What has arrived is kept, so the third attempt brings the rest.
    EXPECT_EQ(Lua("edition"), outcome.edition);
    EXPECT_EQ(AssetBundleUri::currentVersion() == kNewVersion, outcome.edition != "nil") << "the version comes last";
    EXPECT_FALSE(Files::Exists(mDataDir / "update/more.welm3")) << "all or nothing";
    for (const char* folder : {"vers", "update"}) {
        for (const auto& entry : fs::directory_iterator(mDataDir / folder)) {
            EXPECT_GT(fs::file_size(entry.path()), 0u) << entry.path();
        }
    }
    if (!outcome.mend) return;

    const int fetched = RequestsFor("/fix.welm3");
    outcome.mend();
    ASSERT_TRUE(GameStartsAgain());
    EXPECT_EQ(AssetBundleUri::currentVersion(), kNewVersion);
    EXPECT_TRUE(Files::ReadText(mDataDir / "update/fix.welm3") == Edition(2));
    if (!outcome.range.empty()) {
        EXPECT_EQ(mServer.Requests().back().range, outcome.range);
    }
    if (GetParam() == Breakdown::SecondPackageIsUnsigned) {
        EXPECT_TRUE(Files::ReadText(mDataDir / "update/more.welm3") == More());
        EXPECT_EQ(RequestsFor("/fix.welm3"), fetched) << "what passed was kept";
    }
}

INSTANTIATE_TEST_SUITE_P(Updater, UpdateRouteTest,
                         testing::Values(Breakdown::ListMissing, Breakdown::ListFailsOnTheServer,
                                         Breakdown::ListIsNoJson, Breakdown::VersionHasThreeParts,
                                         Breakdown::FilesIsAnObject, Breakdown::FilesIsAnEmptyObject,
                                         Breakdown::NoServer, Breakdown::ServerTakesNoConnection,
                                         Breakdown::ServerNeverAnswers, Breakdown::PackageMissing,
                                         Breakdown::PackageIsAnotherOne, Breakdown::PackageIsShorterThanListed,
                                         Breakdown::ServerStopsMidway, Breakdown::ServerFallsSilent,
                                         Breakdown::SecondPackageIsUnsigned, Breakdown::PatchMissing),
                         [](const auto& info) { return EnumName(info.param); });

enum class Mischief { TamperedPackage, BrokenPatch, ClimbingName };

class HostileServerTest : public UpdaterTest, public testing::WithParamInterface<Mischief> {};

TEST_P(HostileServerTest, ChangesNothing) {
    Files::Replace(mDataDir / "update/fix.welm3", Edition(2));
    std::string tampered = Edition(3);
    tampered[tampered.size() / 2] ^= 1;
    const std::string patch = Serve("fix.patch", "garbage", fmt::format(R"(, "from": "{}")", Md5Hex(Edition(2))));
    switch (GetParam()) {
        case Mischief::TamperedPackage: Publish(Serve("fix.welm3", tampered)); break;
        case Mischief::BrokenPatch:
            Publish(Serve("fix.welm3", Edition(3), ", \"patch\": " + patch)), mServed.erase("/fix.welm3");
            break;
        case Mischief::ClimbingName: Publish(Serve("../preferences.json", "{}")); break;
    }
    StartUpdater();
    ASSERT_TRUE(GameStarts());
    if (GetParam() == Mischief::TamperedPackage) {
        EXPECT_EQ(
            mLog.Count(fmt::format("fix.welm3 from {}: the signature does not verify", mServer.Url("/fix.welm3"))), 1);
        EXPECT_EQ(mLog.Count("signature"), 1) << "the one line";
    }
    EXPECT_EQ(Lua("edition"), "2");
    EXPECT_NE(AssetBundleUri::currentVersion(), kNewVersion);
    EXPECT_NE(Files::ReadText(mDataDir / "preferences.json"), "{}");
}

INSTANTIATE_TEST_SUITE_P(Updater, HostileServerTest,
                         testing::Values(Mischief::TamperedPackage, Mischief::BrokenPatch, Mischief::ClimbingName),
                         [](const auto& info) { return EnumName(info.param); });

TEST_F(UpdaterTest, TheScriptsFunctionsRefuseWhatIsUnsafeAndKeepWhatIsGood) {
    Files::Replace(mDataDir / "vers/good", "\xEF\xBB\xBFgood");
    StartUpdater(R"(
        local q, dir, seen = quibaux, quibaux.versDir, {}
        local function note(...) seen[#seen + 1] = select("#", ...) == 0 and "-" or tostring((...)) end
        note(q.MoveFile(dir .. "none", dir .. "good"))
        note(q.CopyFile(dir .. "none", dir .. "good"))
        note(q.CopyFile(dir .. "good", dir .. "good"))
        note(q.ReadFile(dir .. "good"))
        note(#q.GetFileList(dir))
        note(q.ReadFile(dir .. "../preferences.json"))
        note(q.GetConfig("none"))
        note(q.GetConfig("blank"))
        note(q.GetVersionCompare(2, "1"))
        q.PingByUDPAddr()
        q.StartDownloadFile(q.GetConfig("version"), dir .. "list")
        function onDownloadFinished(failed, why)
            note(why)
            q.SetVerInfo(table.concat(seen, "|"))
            return -1
        end)");
    ASSERT_TRUE(Await([] { return !LabelText("Version").empty(); }));
    EXPECT_EQ(LabelText("Version"), "false|false|true|good|1|-||-|-1|http error:(NotFound)Not Found");
    EXPECT_EQ(
        mLog.TakeErrors("moveFile failed") + mLog.TakeErrors("path not allowed") + mLog.TakeErrors("parameters error"),
        3);
    StepSeconds(3);
    EXPECT_FALSE(GameGlobal::IsAppStarted) << "with any other exit code the screen stays";
}

TEST_F(UpdaterTest, TheScriptsFunctionsSurviveAnyArguments) {
    std::filesystem::current_path(mDataDir / "vers");
    StartUpdater(R"(
        local values = {false, 0, 0 / 0, 1e300, "", "a\0b", "missing/file", "file", {}, print}
        for name, call in pairs(quibaux) do
            for first = 0, name == "PingByUDPAddr" and 0 or #values do
                for rest = 0, #values do pcall(call, values[first], values[rest], values[rest]) end
            end
        end
        quibaux.SetAsyncTaskFinished()
        function onDownloadFinished() return 0 end)");
    EXPECT_TRUE(GameStarts());
    mLog.TakeErrors("");
}

TEST_F(UpdaterTest, ASecondStartTakesTheGameDownAndBootsItAgain) {
    StartUpdater("function onDownloadFinished() return 0.7 end");
    ASSERT_TRUE(GameStarts());
    Lua("Tolmen.LoadScene('Menu')");
    ASSERT_TRUE(Await([] { return !GameUpdater::mInstance; }));

    Lua("ticks = 0 Timer.EachFrame(function() ticks = ticks + 1 return true end)");
    GameUpdater::Init();
    EXPECT_FALSE(GameGlobal::IsAppStarted);
    ASSERT_TRUE(StepUntil([] { return bool(GameUpdater::mInstance); }));
    EXPECT_FALSE(SceneLoad::HasScene());
    EXPECT_EQ(mLog.Count("[HTTPWrapMgr] destroy"), 1);
    EXPECT_TRUE(GameStarts());
    EXPECT_EQ(Lua("ticks"), "0") << "timers end before the scene does, and for good";
}

// A start that finds no list of moves, or one whose moves would leave the data folder, take from anywhere but a
// download or land anywhere but in "update/", names the list and keeps it aside, carries out none of it, and loses
// nothing.
enum class BadInstall {
    MovesOutOfTheDataFolder,
    MovesFromAnAbsolutePath,
    MovesFromTheWorkingFolder,
    MovesOntoTheSave,
    MovesUpByName,
    MovesToAnAbsolutePathByName,
    MovesATwelveThousandCharacterName,
    MovesIsAnObject,
    MovesIsEmpty,
    VersionIsNoNumbers,
    VersionBreaksTheLine,
    IsNoJson,
};

class InstallListTest : public SavedPlayerTest, public testing::WithParamInterface<BadInstall> {
protected:
    // The text of the list, and a part of the reason that its line gives.
    std::pair<std::string, std::string> Arrange() {
        const std::string good = WriteInstall("9.0.0.0", "fix.welm3", test::SignedForGame(test::PackageBytes({})));
        const std::string md5 = Md5Hex(Files::ReadText(mOutside / "work/decoy/secret.welm3"));
        const auto move = [&](const Files::Path& from, const Files::Path& to) {
            return fmt::format(R"({{"version":"9.0.0.0","moves":[{{"from":"{}","to":"{}","md5":"{}"}}]}})",
                               from.string(), to.string(), md5);
        };
        // As an earlier version wrote the moves down, by their paths.
        const Files::Path downloaded = mDataDir / "vers" / (md5 + "-secret.welm3");
        Files::Replace(downloaded, Files::ReadText(mOutside / "work/decoy/secret.welm3"));
        const std::string badMove = "its move 1, from ";
        // The move is as a download leaves it, so that only `to` is wrong.
        const auto byName = [&](const std::string& to) { return move(md5 + "-" + to, to); };
        switch (GetParam()) {
            case BadInstall::MovesOutOfTheDataFolder: return {move(downloaded, mOutside / "x"), badMove};
            case BadInstall::MovesFromAnAbsolutePath:
                return {move(mOutside / "work/decoy/secret.welm3", "secret.welm3"), badMove};
            case BadInstall::MovesFromTheWorkingFolder: return {move("decoy/secret.welm3", "secret.welm3"), badMove};
            case BadInstall::MovesOntoTheSave: return {move(downloaded, BlockGameSave().ConfigUri()), badMove};
            case BadInstall::MovesUpByName:
                return {byName("../cfg/BlockGameSave.db"),
                        fmt::format(R"({}"{}-../cfg/BlockGameSave.db" to)", badMove, md5)};
            case BadInstall::MovesToAnAbsolutePathByName: return {byName((mOutside / "x").string()), badMove};
            case BadInstall::MovesATwelveThousandCharacterName: {
                // Too long for a file's name, and for a line of the log unless it is cut.
                const std::string name(12'000, 'a');
                return {byName(name),
                        fmt::format(R"x({}"{}-{}…(12,033 characters)" to "{}…(12,000 characters)", is not)x", badMove,
                                    md5, name.substr(0, 267), name.substr(0, 300))};
            }
            case BadInstall::MovesIsAnObject:
                return {R"({"version":"9.0.0.0","moves":{"a":1}})", R"(its "moves" is no list of moves)"};
            case BadInstall::MovesIsEmpty:
                return {R"({"version":"9.0.0.0","moves":[]})", R"(its "moves" is no list of moves)"};
            case BadInstall::VersionIsNoNumbers: {
                std::string list = good;
                list.replace(list.find("9.0.0.0"), 7, "abc");
                return {list, R"(its version "abc" is not four numbers with dots between)"};
            }
            case BadInstall::VersionBreaksTheLine: {
                std::string list = good;
                list.replace(list.find("9.0.0.0"), 7, R"(9.0.0.0\nis set)");
                return {list, R"(its version "9.0.0.0\nis set" is not four numbers with dots between)"};
            }
            case BadInstall::IsNoJson: return {good.substr(0, good.size() / 2), "it is not JSON: "};
        }
        return {};
    }

    // The game works in a folder of its own that holds a decoy; all of it must stay as it was.
    const TempDir mOutside;
};

TEST_P(InstallListTest, IsNamedAndKeptAsideAndNothingOfItIsCarriedOut) {
    const BlockGameSave save;
    WriteCopy(save.ConfigTmpUri(), Sealed(kProfile));
    WriteCopy(save.ConfigUri(), Sealed(kProfile));
    // Paid for, and not granted yet.
    Preferences::Set("standInPurchases", "11007 order-9 7 receipt\n");
    fs::create_directories(mOutside / "work/decoy");
    Files::Replace(mOutside / "work/decoy/secret.welm3", test::SignedForGame(test::PackageBytes({{"secret", "s"}})));
    fs::current_path(mOutside / "work");
    UpdateFirstWithoutServer();
    const auto [list, fault] = Arrange();
    const std::string path = (mDataDir / "vers/install.json").string();
    Files::Replace(path, list);
    const std::map<std::string, std::string> outside = Tree(mOutside.Path()), installed = Tree(mDataDir / "update");
    const std::string version = AssetBundleUri::currentVersion();

    StartApart([&] {
        EXPECT_EQ(
            mLog.Count(fmt::format("[updater] {} is kept as {}.damaged and not carried out: {}", path, path, fault)),
            1);
        EXPECT_EQ(mLog.Count("[updater]"), 1) << "the one line";
        // No line but that about the list names the save.
        EXPECT_EQ(mLog.Count(save.ConfigUri()), GetParam() == BadInstall::MovesOntoTheSave ? 1 : 0);
        StepSeconds(0.5);
        EXPECT_EQ(Belongings(), "1534, 6, 3, 2, true");
        EXPECT_EQ(Lua("not Profile.Add({}, 'order-9')"), "true");
        EXPECT_EQ(AssetBundleUri::currentVersion(), version);
    });
    EXPECT_FALSE(Files::Exists(path));
    const std::string aside = path + ".damaged";
    EXPECT_EQ(Files::Exists(aside) ? Files::ReadText(aside) : "(none)", list) << "it is kept aside";
    EXPECT_EQ(Tree(mDataDir / "update"), installed) << "nothing is installed";
    EXPECT_EQ(Tree(mOutside.Path()), outside) << "nothing outside the data folder is touched";

    StartApart([&] {
        EXPECT_EQ(mLog.Count("[updater]"), 0) << "nothing is told twice";
        StepSeconds(0.5);
        EXPECT_EQ(Belongings(), "1534, 6, 3, 2, true") << "nothing twice";
    });
}

INSTANTIATE_TEST_SUITE_P(Updater, InstallListTest,
                         testing::Values(BadInstall::MovesOutOfTheDataFolder, BadInstall::MovesFromAnAbsolutePath,
                                         BadInstall::MovesFromTheWorkingFolder, BadInstall::MovesOntoTheSave,
                                         BadInstall::MovesUpByName, BadInstall::MovesToAnAbsolutePathByName,
                                         BadInstall::MovesATwelveThousandCharacterName, BadInstall::MovesIsAnObject,
                                         BadInstall::MovesIsEmpty, BadInstall::VersionIsNoNumbers,
                                         BadInstall::VersionBreaksTheLine, BadInstall::IsNoJson),
                         [](const auto& info) { return EnumName(info.param); });

// A data folder spread over two disks: the cleanups of a first start (a new app version) and of a later one delete
// nothing where a link leads, and a link that they drop goes as a link.
class LinkedFolderTest : public SavedPlayerTest {
protected:
    // Names, kinds, bytes, links and times: what shows any change.
    static std::map<std::string, std::string> State(const fs::path& folder) {
        std::map<std::string, std::string> state;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const fs::path& path = entry.path();
            std::string& seen = state[path.string()];
            if (entry.is_symlink()) {
                seen = "-> " + fs::read_symlink(path).string();
                continue;
            }
            seen = fmt::format("{} ", fs::last_write_time(path).time_since_epoch().count());
            seen += entry.is_regular_file() ? Files::ReadText(path) : "(folder)";
        }
        return state;
    }

    void Fill(const fs::path& folder) const {
        for (const char* file : {"part", "1.0.0.1/tables.json", "sub/notes"}) {
            fs::create_directories((folder / file).parent_path());
            Files::Replace(folder / file, file);
        }
    }

    // Both starts, each in a process of its own; the first after a new app version. `check` learns which it is.
    void StartTwice(const std::function<void(bool isFirst)>& check) {
        UpdateFirstWithoutServer();
        Preferences::Set(GameAppVers::mPrefsAppVer, "0.1");
        StartApart([&] { check(true); });
        EXPECT_EQ(Preferences::Get(GameAppVers::mPrefsAppVer), AssetBundleUri::appVersion()) << "the purge is done";
        UpdateFirstWithoutServer();
        StartApart([&] { check(false); });
    }

    const TempDir mOutside;
};

TEST_F(LinkedFolderTest, AVersionFolderThatLinksElsewhereIsLeftAsItIs) {
    fs::create_directories(mDataDir / "update");
    fs::remove_all(mDataDir / "vers");
    Fill(mOutside / "vers");
    fs::create_directory_symlink(mOutside / "vers", mDataDir / "vers");
    const auto before = State(mOutside.Path());
    StartTwice([&](bool isFirst) {
        StepSeconds(0.5);
        const std::string line = fmt::format("{}/vers/ lies outside the data folder {} (at {}), so nothing there is",
                                             mDataDir.Path().string(), fs::canonical(mDataDir.Path()).string(),
                                             fs::canonical(mOutside / "vers").string());
        EXPECT_EQ(mLog.Count(line), isFirst ? 2 : 1) << "by the purge and by the cleanup of old versions";
    });
    EXPECT_EQ(State(mOutside.Path()), before);
    EXPECT_TRUE(fs::is_symlink(mDataDir / "vers"));
}

TEST_F(LinkedFolderTest, ALinkInTheVersionFolderGoesAsALink) {
    Fill(mOutside / "elsewhere");
    fs::create_directories(mDataDir / "vers");
    fs::create_directory_symlink(mOutside / "elsewhere", mDataDir / "vers/1.0.0.2");
    fs::create_symlink(mOutside / "elsewhere/part", mDataDir / "vers/part");
    Files::Replace(mDataDir / "vers/own", "own");
    const auto before = State(mOutside.Path());
    StartTwice([this](bool) { StepSeconds(0.5); });
    EXPECT_EQ(State(mOutside.Path()), before);
    for (const char* name : {"1.0.0.2", "part", "own"}) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(mDataDir / "vers" / name))) << name << " is cleaned all the same";
    }
}

// Writing through a link that the player made goes on: an update replaces what it replaces there, and nothing else.
TEST_F(UpdaterTest, AnUpdateFolderThatLinksElsewhereTakesTheUpdate) {
    const TempDir outside;
    LinkElsewhere("update", outside.Path());
    Files::Replace(outside / "update/fix.welm3", Edition(1));
    Files::Replace(outside / "update/notes", "the player's");
    const std::string package = Edition(2);
    Publish(Serve("fix.welm3", package));
    StartUpdater();
    ASSERT_TRUE(GameStarts());
    EXPECT_EQ(Lua("edition"), "2");
    EXPECT_EQ(AssetBundleUri::currentVersion(), kNewVersion);
    EXPECT_TRUE(Files::ReadText(outside / "update/fix.welm3") == package);
    EXPECT_EQ(Files::ReadText(outside / "update/notes"), "the player's");
    EXPECT_TRUE(fs::is_symlink(mDataDir / "update"));
}

// A move would delete its file where the link leads, so none is made; the downloads still go there, each afresh when it
// starts afresh, and the game goes on.
TEST_F(UpdaterTest, AVersionFolderThatLinksElsewhereGivesNoMoveItsFile) {
    const TempDir outside;
    LinkElsewhere("vers", outside.Path());
    // An older list, longer than the new one: a download resumed from its end would never fetch the new list.
    Files::Replace(outside / "vers/version.json", std::string(4'000, ' '));
    const std::string package = Edition(2);
    Publish(Serve("fix.welm3", package));
    StartUpdater();
    ASSERT_TRUE(GameStarts());
    EXPECT_EQ(Lua("edition"), "nil");
    EXPECT_NE(AssetBundleUri::currentVersion(), kNewVersion);
    const std::string vers = (mDataDir / "vers/").string();
    EXPECT_EQ(
        mLog.TakeErrors(fmt::format("moveFile failed, it would delete outside the data folder ({}install.json.part "
                                    "=> {}install.json)",
                                    vers, vers)),
        1);
    EXPECT_EQ(mLog.Count(fmt::format("[updater] {}install.json cannot be written, so nothing is installed", vers)), 1);
    EXPECT_EQ(mLog.Count("[updater]"), 1) << "the one line";
    EXPECT_TRUE(Files::ReadText(outside / "vers" / (Md5Hex(package) + "-fix.welm3")) == package) << "it waits there";
    EXPECT_FALSE(Files::Exists(mDataDir / "update/fix.welm3"));
}

// The move is logged once, and the next update brings what it needs.
TEST_F(UpdaterTest, AnInstalledMoveThatCannotBeMadeIsDroppedAndTheNextUpdateMendsIt) {
    const std::string unsigned_ = test::PackageBytes({{"more", "more"}}, test::Signer::Nobody);
    const std::string ready = (mDataDir / "vers" / (Md5Hex(unsigned_) + "-fix.welm3")).string();
    Files::Replace(ready, unsigned_);
    Files::Replace(mDataDir / "vers/install.json",
                   fmt::format(R"({{"version":"{}","moves":[{{"from":"{}-fix.welm3","to":"fix.welm3","md5":"{}"}}]}})",
                               kNewVersion, Md5Hex(unsigned_), Md5Hex(unsigned_)));
    mRefused["/version.json"] = 500;
    StartUpdater();
    ASSERT_TRUE(GameStarts());
    EXPECT_EQ(mLog.TakeErrors(fmt::format("moveFile failed, the signature does not verify ({} => ", ready)), 1);
    EXPECT_FALSE(Files::Exists(mDataDir / "vers/install.json"));
    EXPECT_NE(AssetBundleUri::currentVersion(), kNewVersion);

    mRefused.clear();
    Publish(Serve("fix.welm3", Edition(2)));
    ASSERT_TRUE(GameStartsAgain());
    EXPECT_EQ(mLog.Count("moveFile failed"), 1) << "told once";
    EXPECT_EQ(AssetBundleUri::currentVersion(), kNewVersion);
    EXPECT_TRUE(Files::ReadText(mDataDir / "update/fix.welm3") == Edition(2));
}

}  // namespace
}  // namespace kw
