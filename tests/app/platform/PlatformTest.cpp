#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

#include "app/platform/iap.h"
#include "app/platform/nub_gameware.h"
#include "app/standin/StandIn.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "foundation/BrulUI2DParent.h"
#include "support/GameTest.h"
#include "support/LoopbackServer.h"
#include "support/SystemLocale.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

class PlatformTest : public BootTest {
protected:
    // Boots with that settings file, and waits for the stand-in's first answers.
    void Start(std::string_view settings = "{}") {
        // The settings and the subscription come before the boot, so that the boot reads the one
        // and its events reach the other. Events raised while booting stay in mEvents until the
        // first Run or Inject returns them.
        fs::create_directories(StandIn::Directory());
        Files::Replace(StandIn::Directory() / "settings.json", settings);
        BrulUI2DParent::EventRaised().Subscribe(Owner(), [this](std::string_view name, const ScriptArgs& args) {
            mEvents += name;
            // An event with two arguments becomes "IAP_RST_OK [order] [text];". An argument that
            // is not a string makes std::get throw.
            for (const ScriptArg& arg : args) mEvents += " [" + std::get<std::string>(arg.value) + "]";
            mEvents += ';';
        });
        Boot();
        Settle();
    }

    void Settle() {
        ASSERT_TRUE(StepUntil([] { return StandIn::Get().IsIdle(); }));
        Step();
    }

    // These two return the events since the last of either.
    std::string Run(std::string_view code) {
        Lua(code);
        Settle();
        return std::exchange(mEvents, "");
    }
    // Hands the line to the game as a reply of the activity. The empty script then only waits and
    // collects the events.
    std::string Inject(std::string line) {
        StandIn::Get().activity.Reply(std::move(line));
        return Run("");
    }

    // The calls since the last time.
    std::string Journal() {
        const std::string all = Files::ReadText(StandIn::Directory() / "journal.txt");
        // The exchange hands out the old end of the file and stores the new one. If 100 bytes were
        // read and the file now has 130, the last 30 are returned.
        return all.substr(std::exchange(mJournalRead, all.size()));
    }

    // Returns the status reports since the last time, each as "slot=status/reward".
    static std::string Reports() { return Lua("local all = reports reports = {} return unpack(all)"); }
    void InstallAds() {
        Lua(R"(
            reports = {}
            Tolmen.AdMobInstall(function(...) reports[#reports + 1] = ("%d=%d/%d"):format(...) end)
            Tolmen.AdMobReset("app", "banner", "inters", "video", 0))");
        // Reading the journal here also uses up the lines so far, so a test's next Journal starts
        // after the installation.
        EXPECT_TRUE(Journal().ends_with("AdmobInit(\"app\", 3)\n"));
    }

    static StandInSettings& Settings() { return StandIn::Get().settings; }
    fs::path Bill(const std::string& name) const { return mDataDir / "bill" / name; }

    std::string mEvents;
    std::size_t mJournalRead = 0;
};

TEST_F(PlatformTest, TheBootStartsTheServicesInOrderAndQuitReleasesAnalytics) {
    Start();
    EXPECT_EQ(Journal(), fmt::format(R"(init_google("iap_apple", "CallbackFromPlugin")
GetUniquePsuedoID()
CheckForConsent()
Analytics.CheckDependencies()
Analytics.SetCollectionEnabled(1)
Analytics.SetUserProperty("sign_up_method", "Android")
Analytics.SetUserId("{}")
Analytics.SetIdleTimeout(1800)
Social.Init()
Social.ActivateApp()
)",
                                     Lua("Tolmen.GetDeviceID()")));
    EXPECT_EQ(Run("assert(Tolmen.CONST.GetIsEEA() == 0)"), "");
    mEngine.reset();
    EXPECT_EQ(Journal(), "Analytics.Release()\n");
}

// The analytics and social settings take effect, although the other two entries are each reported
// as an error.
TEST_F(PlatformTest, ServicesThatDoNotStartStayOff) {
    Start(R"({"analytics": "unavailableOther", "socialStarts": false, "npa": "many", "typo": 1})");
    EXPECT_EQ(mLog.TakeErrors("settings.json"), 2);
    EXPECT_EQ(mLog.TakeErrors("Could not resolve all Firebase dependencies: UnavailableOther"), 1);
    EXPECT_EQ(mLog.Count("Failed to Initialize the Facebook SDK"), 1);
    // The login is still answered, with an empty user, so a script that waits for the event goes
    // on.
    EXPECT_EQ(Run("Tolmen.FBLogin()"), "FB_LOGIN [];");

    // Drops the boot's calls, so that the empty journal below speaks for the two events alone.
    Journal();
    Lua("Tolmen.Firebase_LogEvent('Adward', '{}') Tolmen.FirebaseEventLevelUp(1, '')");
    EXPECT_EQ(mLog.Count("GoogleFirebaseMgr not init ."), 2);
    EXPECT_EQ(Journal(), "");
}

TEST_F(PlatformTest, AnalyticsEventsKeepTheOrderOfTheirParameters) {
    Start();
    Journal();
    // "z" stays ahead of "a", and values arrive as text, the list as "[true]". An array in place
    // of an object logs no event, and only the torn text is an error. The level is a string
    // because 9007199254740993 is 2^53 + 1, which a double would round to ...992.
    Lua(R"(
        Tolmen.Firebase_LogEvent("CoinAdward", '{"z": "text", "a": 1.5, "list": [true]}')
        Tolmen.Firebase_LogEvent("plain", "{}")
        Tolmen.Firebase_LogEvent("array", "[1]")
        Tolmen.Firebase_LogEvent("torn", "{")
        Tolmen.FirebaseEventLevelUp("9007199254740993", "kite"))");
    EXPECT_EQ(Journal(), R"(Analytics.LogEvent("CoinAdward", "z", "text", "a", "1.5", "list", "[true]")
FB_logAdImpressionEvent("CoinAdward")
Analytics.LogEvent("plain")
Analytics.LogEvent("level_up", "level", 9007199254740993, "character", "kite")
FB_logAchieveLevelEvent("9007199254740993")
)");
    EXPECT_EQ(mLog.TakeErrors("Bad json str: "), 1);
}

TEST_F(PlatformTest, ConsentAndTestModeShapeTheAdRequests) {
    Start(R"({"eea": true, "testRewardId": "sample"})");
    // This event was raised during the boot.
    EXPECT_EQ(Run("assert(Tolmen.CONST.GetIsEEA() == 1)"), "KITEWAVE_FLUSH_EEA;");
    InstallAds();
    // Test mode is switched on between the two requests. The first uses "inters" with 0, the
    // second swaps "video" for "sample" with 1, and the last reset turns "app" into "test-app".
    Run(R"(
        Tolmen.AdMobRequestInterstitial()
        Tolmen.OpenGDPR()
        Tolmen.CONST.SetTestADS(1)
        Tolmen.AdMobRequestRewardBasedVideo()
        Tolmen.AdMobReset("app", "", "", "", 1))");
    EXPECT_EQ(Journal(), R"(cmd_google("npa", "")
AdmobRequestInters("inters", 0)
ShowGDPR()
cmd_google("npa", "")
AdmobRequestReward("sample", 1)
AdmobInit("test-app", 3)
)");
}

TEST_F(PlatformTest, ABannerShowsClosesAndShowsAgain) {
    Start(R"({"clickAds": true})");
    InstallAds();
    // The second round shows that closing brings the banner back to its first state. Two requests
    // in a row give one click event, and slot 0 goes to status 2 and back to 0.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Run("Tolmen.AdMobRequestBanner() Tolmen.AdMobRequestBanner()"), "ADMOB_BANNER_ADCLICK;");
        EXPECT_TRUE(Journal().ends_with("AdmobRequestBanner(\"banner\", 0)\nAdmobShowBanner()\n"));
        Run("Tolmen.AdMobCloseBanner()");
        EXPECT_EQ(Journal(), "AdmobCloseBanner()\nAdmobCloseBanner()\n");
        EXPECT_EQ(Reports(), "0=2/0, 0=0/0");
    }
}

TEST_F(PlatformTest, FullScreenAdsReportTheirStatusAndReward) {
    Start();
    InstallAds();
    Run("Tolmen.AdMobRequestInterstitial() Tolmen.AdMobRequestRewardBasedVideo()");
    EXPECT_EQ(Run("Tolmen.AdMobShowInterstitial()"), "SCENE_VIDEOMUSIC_VERBOSE;ADMOB_INTERS_CLOSED;");
    EXPECT_EQ(Run("Tolmen.AdMobShowRewardBasedVideo()"), "SCENE_VIDEOMUSIC_VERBOSE;ADMOB_REWARD_GET;");
    Run("Tolmen.AdMobSetStatus(2, 7) Tolmen.AdMobSetStatus(1, 0)");
    // Slot 1 is the interstitial and slot 2 the reward video. Both reach status 2 when loaded, and
    // "2=7/5" is the status set by the script beside a reward of 5.
    EXPECT_EQ(Reports(), "1=2/0, 2=2/0, 1=0/0, 2=7/5");

    // A skipped video earns nothing, so ADMOB_REWARD_GET is absent from the events.
    Settings().skipVideos = Settings().clickAds = true;
    EXPECT_EQ(Run("Tolmen.AdMobClearReward() Tolmen.AdMobShowRewardBasedVideo()"),
              "ADMOB_REWARD_ADCLICK;SCENE_VIDEOMUSIC_VERBOSE;");
    Settings().adsLoad = false;
    Run("Tolmen.AdMobRequestRewardBasedVideo()");
    EXPECT_EQ(Reports(), "2=0/0");
    EXPECT_EQ(mLog.Count("HandleRewardBasedVideoFailedToLoad event received with message: no ad is available"), 1);

    // Slots run from 0 to 2.
    EXPECT_NE(LuaError("Tolmen.AdMobSetStatus(3, 1)"), "");
    // The callback removes itself and forces a garbage collection while it runs. It must survive
    // until it returns, and the second status change finds no callback, which leaves one report.
    Run(R"(
        Tolmen.AdMobInstall(function(slot) Tolmen.AdMobInstall() collectgarbage() reports[#reports + 1] = slot end)
        Tolmen.AdMobSetStatus(0, 1)
        Tolmen.AdMobSetStatus(1, 1))");
    EXPECT_EQ(Reports(), "0");
}

TEST_F(PlatformTest, LoginAndSharingLogEachOutcome) {
    Start();
    // Lua is used in place of Run, which would wait until the login is over and miss the pause
    // that it puts on game time.
    Lua("Tolmen.FBLogin()");
    EXPECT_TRUE(StepUntil([] { return Time::Scale() == 0; }));
    EXPECT_EQ(Run(""), "FB_LOGIN [local-player];");
    EXPECT_EQ(Time::Scale(), 1);
    Settings().userId = "";
    EXPECT_EQ(Run("Tolmen.FBLogin()"), "FB_LOGIN [];");
    Settings().loginStatus = StandInSettings::LoginStatus::Error;
    Run("Tolmen.FBLogin()");
    for (const char* line : {"FB Login Success: local-player", "FB Login Failure: ", "FB Login Error: the status"}) {
        EXPECT_EQ(mLog.Count(line), 1) << line;
    }

    using enum StandInSettings::Share;
    // The order matters: "FB share ok." also matches the line with the post's id, and "FB share
    // fail: " the one with a reason. Each shorter text has to be counted before the longer line is
    // logged.
    for (const auto& [outcome, line] : {std::pair(PostedWithoutId, "FB share ok."),
                                        {Posted, "FB share ok. local-post"},
                                        {Cancelled, "FB share fail: "},
                                        {Error, "FB share fail: the link was rejected"}}) {
        Settings().share = outcome;
        Inject("share_rst 2");
        EXPECT_EQ(mLog.Count(line), 1) << line;
    }
    Journal();
    Inject("share_rst 1");
    Lua("Tolmen.MyShare()");
    EXPECT_EQ(Journal(), "ShareText(\"Share Kitewave with a friend\", \"https://kitewave.example/play\")\n");
}

TEST_F(PlatformTest, ALinkReachesTheBrowserOnlyWhenAllowedAndAsOneArgument) {
    const fs::path browser = mDataDir / "xdg-open";
    // A fake browser that logs how many arguments it got and the first of them.
    Files::Replace(browser, "#!/bin/sh\necho \"$# $1\" >> \"$0.log\"\n");
    fs::permissions(browser, fs::perms::owner_all);
    ::setenv("PATH", mDataDir.Path().c_str(), 1);
    Start();
    Journal();
    Lua("Tolmen.OpenUrl('https://a.example') Tolmen.OpenUrl('') Tolmen.OpenUrl({})");
    EXPECT_EQ(Journal(), "OpenUrl(\"https://a.example\")\n");
    EXPECT_EQ(mLog.TakeErrors("openUrl parameters error"), 1);

    Settings().openLinks = true;
    // The space, the semicolon and the $(x) would split or change the link if a shell read it. The
    // leading 1 in the log proves a single argument.
    Lua("Tolmen.OpenUrl('https://b.example/$(x); y')");
    const fs::path log = mDataDir / "xdg-open.log";
    // The browser is a process of its own, so its log may appear late or be empty at first.
    EXPECT_TRUE(
        PollUntil([&] { return Files::Exists(log) && Files::ReadText(log) == "1 https://b.example/$(x); y\n"; }));
}

TEST_F(PlatformTest, DeviceFactsAndTheGalleryComeFromTheActivity) {
    const SystemLocale locale;
    for (const char* variable : {"LANG", "LC_ALL"}) SystemLocale::Set(variable, "zh_CN.UTF-8");
    Start();
    EXPECT_EQ(Lua("Tolmen.GetIMEI(), Tolmen.GetLang()"), "3-" + iap::device_id + ", cht");
    Settings().advertisingId = "ad";
    Settings().isCN = 1;
    // With an advertising id the result changes its prefix from 3 to 1 and no longer uses the
    // device id.
    EXPECT_EQ(Lua("Tolmen.GetIMEI(), Tolmen.GetLang()"), "1-ad, zh");

    const std::string image = mDataDir / "shot.png";
    Files::Replace(image, "");
    SetGlobal("image", image);
    Journal();
    // The second path names no file, so it gives false and leaves no call in the journal.
    EXPECT_EQ(Lua("Tolmen.Game_iOSSaveImg2Photo(image), Tolmen.Game_iOSSaveImg2Photo(image .. 'x')"), "true, false");
    EXPECT_EQ(Journal(), "save_into_gallery(\"" + image + "\")\n");
}

TEST_F(PlatformTest, MalformedRepliesAreLoggedAndDropped) {
    Start();
    // No ads are installed yet, so the reply finds no object to go to.
    Inject("admob_reward onRewardedVideoAdClosed");
    EXPECT_EQ(mLog.Count("admob_reward notfoundobj"), 1);
    InstallAds();
    for (const char* line : {"buy_rst", "buy_err", "eea", "uuid", "admob_banner", "admob_inters onAdFailedToLoad",
                             "admob_reward onRewarded coins", "admob_reward onRewarded coins many"}) {
        EXPECT_EQ(Inject(line), "") << line;
        EXPECT_EQ(mLog.TakeErrors("CallbackFromPlugin"), 1) << line;
    }

    Files::Replace(StandIn::Directory() / "inbox.txt",
                   "uuid new\nuuid null\nlang\nadmob_inters onRewarded\nBUY_RST a b\n");
    // The unknown line is the last in the inbox, so its log entry shows that the lines before it
    // were handled. Names are case-sensitive, and "uuid null" does not replace the id "new".
    ASSERT_TRUE(StepUntil([this] { return mLog.Count("unknown rst:") > 0; }));
    EXPECT_EQ(mLog.Count("unknown rst:BUY_RST a b"), 1);
    EXPECT_EQ(mLog.Count("admob_inters unknown onRewarded"), 1);
    EXPECT_EQ(Lua("Tolmen.GetDeviceID()"), "new");
}

TEST_F(PlatformTest, RepliesFromOtherThreadsAreHandledOneAFrameOutsideTheLock) {
    Start();
    BrulUI2DParent::EventRaised().Subscribe(Owner(), [](std::string_view name, const ScriptArgs&) {
        // Queues a reply from inside the handling of another, which could not work if the queue's
        // lock were still held.
        if (name == "IAP_RST_ERR") iap::instance->MsgIn("buy_restore");
    });
    std::thread([&bridge = *iap::instance] {
        bridge.MsgIn("buy_err no money");
        bridge.MsgIn("head");
    }).join();
    // The first frame handles buy_err, whose handler puts buy_restore behind "head". The second
    // frame drops "head" with an error, so buy_restore waits for the third.
    Step(2);
    EXPECT_EQ(mEvents, "IAP_RST_ERR [no money];");
    EXPECT_EQ(mLog.TakeErrors("asyncQueue dequeue err:"), 1);
    Step();
    EXPECT_EQ(mEvents, "IAP_RST_ERR [no money];IAP_RST_RECOVER;");
}

TEST_F(PlatformTest, ABillIsStoredInCipherAndAnnouncedUntilItIsDeleted) {
    Start();
    // The second word of the purchase, "order", names the bill and becomes the event's first
    // argument.
    EXPECT_EQ(Inject("buy_rst item order 7 secret receipt"), "IAP_RST_OK [order] [item order 7 secret receipt];");
    EXPECT_EQ(Files::ReadText(Bill("order")).find("secret"), std::string::npos);
    EXPECT_EQ(mLog.Count("secret"), 0);

    Files::Replace(Bill("empty"), "");
    // The copy decodes well but names "order", not its own file, which counts as damage. So do the
    // empty file and the bill with too few fields.
    fs::copy_file(Bill("order"), Bill("misnamed"));
    nub_gameware::WriteFile("bill/short", "item short 7", false, true);
    // Opening this link works but reading from its start fails. Such a bill is reported at each
    // check and stays in place, as a read error does not prove damage.
    fs::create_symlink("/proc/self/mem", Bill("unreadable"));
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Run("Tolmen.CheckBill()"), "IAP_RST_RESTORE [order] [item order 7 secret receipt];");
        EXPECT_EQ(mLog.TakeErrors("unreadable"), 1);
        // Kept aside, where no check reads them again.
        EXPECT_EQ(mLog.TakeErrors(" is damaged"), round == 0 ? 3 : 0);
    }
    EXPECT_EQ(mLog.Count(Bill("misnamed").string() + " is kept as " + Bill("misnamed.damaged").string()), 1);
    EXPECT_EQ(Lua("select('#', Tolmen.DeleteBill('order'))"), "0") << "it answers nothing";
    std::vector<fs::path> left(fs::directory_iterator(Bill("")), fs::directory_iterator{});
    // A directory is listed in no fixed order.
    std::ranges::sort(left);
    EXPECT_EQ(left, (std::vector{Bill("empty.damaged"), Bill("misnamed.damaged"), Bill("short.damaged"),
                                 Bill("unreadable")}));
}

TEST_F(PlatformTest, APurchaseWhoseBillCannotBeWrittenIsStillAnnounced) {
    Start();
    // This is the file that the name "../save" would reach from the bill folder.
    Files::Replace(mDataDir / "save", "kept");
    // An empty first argument tells the script that no bill was stored.
    EXPECT_EQ(Inject("buy_rst only three fields"), "IAP_RST_OK [] [only three fields];");
    using namespace std::string_literals;
    for (const std::string& name : {"../save"s, ".."s, "."s, ""s, "a\0b"s}) {
        EXPECT_EQ(Inject("buy_rst item " + name + " 7 r"), "IAP_RST_OK [] [item " + name + " 7 r];");
        SetGlobal("name", name);
        Lua("Tolmen.DeleteBill(name)");
        // One error comes from storing the bill and one from deleting it.
        EXPECT_EQ(mLog.TakeErrors("bad bill name"), 2) << name;
    }
    EXPECT_EQ(Files::ReadText(mDataDir / "save"), "kept");

    int calls = 0;
    // The probe runs inside the file replacement and makes its third call fail. The bill folder
    // must be empty at each call, so whatever is half written has to lie elsewhere.
    Files::SetReplaceProbe([&] {
        EXPECT_TRUE(fs::is_empty(Bill(""))) << "a torn bill could be left behind";
        if (++calls == 3) throw std::runtime_error("disk full");
    });
    EXPECT_EQ(Inject("buy_rst item order 7 r"), "IAP_RST_OK [] [item order 7 r];");
    EXPECT_EQ(mLog.TakeErrors("disk full"), 1);
    // The probe refers to the local `calls`, so it must not outlive this test.
    Files::SetReplaceProbe(nullptr);
}

}  // namespace
}  // namespace kw
