#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/platform/Bills.h"
#include "app/scenes/LocalSave.h"
#include "board/BlockGameSave.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Files.h"
#include "foundation/Encrypt.h"
#include "support/SavedPlayerTest.h"
#include "support/TestLevel.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

class SaveFilesTest : public SavedPlayerTest {
protected:
    // The progress of the file, as its scrambled record holds it, changed: ':' becomes ';' once.
    static void Damage(const std::string& file) {
        Json data = Json::parse(Encrypt::DecryptString(Files::ReadText(file)));
        std::string progress = data["LevelSave"];
        progress[progress.find(':')] = ';';
        data["LevelSave"] = progress;
        Files::Replace(file, Encrypt::EncryptString(data.dump()));
    }

    // The profile as the game saves it, with its check, in both copies; the stand-in store has charged its seven
    // orders, and the player has been granted them.
    void WriteSavedPlayer() {
        WriteCopy(mFiles.ConfigTmpUri(), Sealed(kPlayer));
        WriteCopy(mFiles.ConfigUri(), Sealed(kPlayer));
        std::string purchases, acknowledged;
        for (int order = 1; order <= 7; ++order) {
            purchases += fmt::format("11007 player-{} 1700000000 receipt\n", order);
            acknowledged += fmt::format("player-{}\n", order);
        }
        Preferences::Set("standInPurchases", purchases);
        Preferences::Set("standInAcknowledged", acknowledged);
    }

    // Coins, boosters, the stars of levels 1 to 3, and the orders that are granted.
    static std::string Player() {
        return Lua(
            "Profile.Count('coins'), Profile.Count('hammer') + Profile.Count('yoyo') + Profile.Count('bomb'), "
            "Profile.Stars(1), Profile.Stars(2), Profile.Stars(3), "
            "(function() local n = 0 for order = 1, 7 do "
            "if not Profile.Add({}, 'player-' .. order) then n = n + 1 end end return n end)()");
    }

    // A player who has bought seven packs.
    static constexpr std::string_view kPlayer =
        R"({"goods":{"coins":19975,"yoyo":4,"raygun":1,"pinata":2,"hammer":5,"bomb":6,"rocket":0,"windball":2},)"
        R"("stars":{"1":3,"2":3,"3":1},"orders":{"player-1":true,"player-2":true,"player-3":true,"player-4":true,)"
        R"("player-5":true,"player-6":true,"player-7":true},"lastSpin":1700000000})";
    static constexpr std::string_view kBelongings = "19975, 15, 3, 3, 1, 7";

    const BlockGameSave mFiles;
};

// How one copy of the save is damaged: in its text, whose check then no longer matches, or by a game that wrote a
// wrong value with its check.
struct CopyDamage {
    const char* name;
    const char* from;
    const char* to;
    bool isSealedAgain = false;
};

std::string Name(const testing::TestParamInfo<CopyDamage>& info) {
    return info.param.name;
}

class DamagedCopyTest : public SaveFilesTest, public testing::WithParamInterface<CopyDamage> {};

// The damaged copy is named with its reason and kept aside; the intact one is taken, and the next save writes both
// afresh. Nothing is lost, and a Restore grants nothing a second time.
TEST_P(DamagedCopyTest, TheIntactCopyIsTakenAndTheDamagedOneIsNamedAndKeptAside) {
    const CopyDamage& damage = GetParam();
    for (const std::string& damaged : {mFiles.ConfigTmpUri(), mFiles.ConfigUri()}) {
        SCOPED_TRACE(damaged);
        fs::remove_all(mDataDir / "cfg");
        WriteSavedPlayer();
        // The text of the copy, with its check or with that of the text before the damage.
        std::string text = damage.isSealedAgain ? std::string(kPlayer) : Sealed(kPlayer);
        const std::size_t at = text.find(damage.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string_view(damage.from).size(), damage.to);
        WriteCopy(damaged, damage.isSealedAgain ? Sealed(text) : text);
        const std::string damagedBytes = Files::ReadText(damaged);

        StartApart([&] {
            EXPECT_FALSE(IsWhole(damaged));
            EXPECT_EQ(Player(), kBelongings);
            EXPECT_EQ(mLog.TakeErrors(damaged + " does not prove whole"), 1) << "the error names the copy";
            EXPECT_EQ(mLog.Count("the saved profile"), 0) << "nothing of the damaged copy is taken";
            Lua("Profile.Add({ coins = 1 })");
            BlockGameSave::GetInstance().AwaitWrites();
            EXPECT_EQ(mLog.Count(fmt::format("{} is kept as {}.damaged", damaged, damaged)), 1);
        });
        EXPECT_EQ(Files::ReadText(damaged + ".damaged"), damagedBytes);

        StartApart([&] {
            // The scripts judge them.
            EXPECT_TRUE(IsWhole(mFiles.ConfigTmpUri()));
            EXPECT_TRUE(IsWhole(mFiles.ConfigUri()));
            EXPECT_EQ(Player(), "19976, 15, 3, 3, 1, 7");
            Lua("Purchases.Restore()");
            StepSeconds(0.5);
            EXPECT_EQ(Player(), "19976, 15, 3, 3, 1, 7") << "a Restore grants no order twice";
        });
    }
}

INSTANTIATE_TEST_SUITE_P(
    , DamagedCopyTest,
    testing::Values(CopyDamage{"AKeyRenamed", R"("stars")", R"("Stars")"},
                    CopyDamage{"OrdersRenamed", R"("orders")", R"("nrders")"},
                    CopyDamage{"AnItemRenamed", R"("hammer")", R"("hammes")"},
                    CopyDamage{"ABitOfACount", "19975", "19974"}, CopyDamage{"ABitOfAStar", R"("3":1)", R"("3":3)"},
                    CopyDamage{"ADigitOfAnOrder", R"("player-3")", R"("player-2")"},
                    CopyDamage{"CoinsNoNumber", "19975", R"("abc")", true},
                    CopyDamage{"AStarTrue", R"("2":3)", R"("2":true)", true},
                    CopyDamage{"Null", R"("hammer":5)", R"("hammer":null)", true},
                    CopyDamage{"AnArray", R"("stars":{"1":3,"2":3,"3":1})", R"("stars":[3,3,1])", true},
                    CopyDamage{"NaN", R"("lastSpin")", R"("later":NaN,"lastSpin")", true},
                    CopyDamage{"Infinity", R"("lastSpin")", R"("later":[1,-Infinity],"lastSpin")", true},
                    CopyDamage{"ANegativeCount", R"("bomb":6)", R"("bomb":-6)", true},
                    CopyDamage{"ACountTooLarge", R"("bomb":6)", R"("bomb":4294967296)", true},
                    CopyDamage{"AKeyGivenTwice", R"("coins":19975)", R"("coins":19975,"coins":0)"}),
    Name);

// A game before the check wrote its saves without one: such a copy is judged by its keys and values.
TEST_F(SaveFilesTest, ACopyWithoutACheckIsJudgedByItsKeysAndValues) {
    WriteCopy(mFiles.ConfigTmpUri(), std::string(kPlayer).replace(1, 7, R"("goodz")"));
    WriteCopy(mFiles.ConfigUri(), kPlayer);
    StartApart([&] {
        EXPECT_EQ(Player(), "19975, 15, 3, 3, 1, 7");
        EXPECT_EQ(mLog.TakeErrors(mFiles.ConfigTmpUri() + " does not prove whole"), 1);
        EXPECT_EQ(mLog.Count("it lacks goods"), 1) << "the reason";
        Lua("Profile.Add({})");
    });
    // From then on with a check.
    EXPECT_THAT(ProgressOf(mFiles.ConfigUri()), testing::MatchesRegex(R"(\{.*,"check":"[0-9a-f]{8}"\})"));
    StartApart([&] { EXPECT_TRUE(IsWhole(mFiles.ConfigTmpUri()) && IsWhole(mFiles.ConfigUri())); });
}

TEST_F(SaveFilesTest, ASaveOfAnEarlierGameReadsAsBefore) {
    WriteProfile(kProfile);
    StartApart([&] {
        EXPECT_EQ(Belongings(), "1234, 5, 3, 2, true");
        Lua("Profile.Add({ coins = 1 })");
    });
    StartApart([&] {
        EXPECT_TRUE(IsWhole(mFiles.ConfigTmpUri()));
        EXPECT_EQ(Belongings(), "1235, 5, 3, 2, true");
    });
}

// Of two that prove whole, the twin is the later.
TEST_F(SaveFilesTest, WhenBothProveWholeTheTwinWins) {
    std::string later(kPlayer);
    later.replace(later.find("19975"), 5, "20000");
    WriteCopy(mFiles.ConfigTmpUri(), Sealed(later));
    WriteCopy(mFiles.ConfigUri(), Sealed(kPlayer));
    StartApart([&] { EXPECT_EQ(Player(), "20000, 15, 3, 3, 1, 7"); });
}

// When neither proves whole, the one with fewer faults is taken, and what is sound of it is kept.
TEST_F(SaveFilesTest, WhenNeitherProvesWholeTheBetterOneIsMended) {
    std::string twin(kPlayer), main(kPlayer);
    twin.replace(twin.find("19975"), 5, R"("abc")");
    twin.replace(twin.find(R"("2":3)"), 5, R"("2":true)");
    main.replace(main.find(R"("bomb":6)"), 8, R"("bomb":-6)");
    WriteCopy(mFiles.ConfigTmpUri(), Sealed(twin));
    WriteCopy(mFiles.ConfigUri(), Sealed(main));
    StartApart([&] {
        EXPECT_EQ(Player(), "19975, 9, 3, 3, 1, 7");
        EXPECT_EQ(mLog.TakeErrors(mFiles.ConfigTmpUri() + " does not prove whole (2 faults)"), 1);
        EXPECT_EQ(mLog.TakeErrors(mFiles.ConfigUri() + " does not prove whole (1 fault)"), 1);
        EXPECT_EQ(mLog.Count(fmt::format("the saved profile {} holds goods.bomb = -6, which is taken as 0",
                                         mFiles.ConfigUri())),
                  1);
        Lua("Profile.Add({})");
        BlockGameSave::GetInstance().AwaitWrites();
    });
    EXPECT_TRUE(fs::exists(mFiles.ConfigTmpUri() + ".damaged"));
    EXPECT_TRUE(fs::exists(mFiles.ConfigUri() + ".damaged"));
    StartApart([&] { EXPECT_EQ(Player(), "19975, 9, 3, 3, 1, 7"); });
}

// A twin that cannot be written does not keep the other copy from being written, nor a purchase from being kept.
TEST_F(SaveFilesTest, ACopyThatCannotBeWrittenDoesNotStopTheOther) {
    WriteSavedPlayer();
    fs::remove(mFiles.ConfigTmpUri());
    fs::create_directories(fs::path(mFiles.ConfigTmpUri()) / "in the way");
    StartApart([&] {
        EXPECT_EQ(Player(), kBelongings);
        Lua("told = {} Purchases.Buy(11007, function(...) told = { ... } end)");
        StepSeconds(0.5);
        EXPECT_EQ(Lua("unpack(told)"), "true, false");
        EXPECT_GT(mLog.TakeErrors(mFiles.ConfigTmpUri()), 0) << "the error names the copy";
    });
    StartApart([&] { EXPECT_EQ(Player(), "20275, 18, 3, 3, 1, 7"); });
}

TEST_F(SaveFilesTest, OneDamagedCopyLosesNothingAndIsNamed) {
    const BlockGameSave files;
    for (const std::string& damaged : {files.ConfigTmpUri(), files.ConfigUri()}) {
        SCOPED_TRACE(damaged);
        WriteProfile(kProfile);
        Damage(damaged);
        ASSERT_FALSE(IsReadable(damaged));

        StartApart([&] {
            EXPECT_EQ(Belongings(), "1234, 5, 3, 2, true");
            EXPECT_EQ(mLog.TakeErrors(damaged), 1) << "the error names the damaged file";
            Lua("Profile.Add({ coins = 1 })");
        });
        EXPECT_TRUE(IsReadable(files.ConfigTmpUri()));
        EXPECT_TRUE(IsReadable(files.ConfigUri()));

        StartApart([&] {
            EXPECT_EQ(Belongings(), "1235, 5, 3, 2, true");
            EXPECT_EQ(mLog.Count("holds no progress"), 0);
        });
        fs::remove(damaged + ".damaged");
    }
}

TEST_F(SaveFilesTest, WhenNoCopyCanBeReadTheyAreKeptAsideAndANewPlayerStarts) {
    const BlockGameSave files;
    WriteProfile(kProfile);
    const std::string twin = files.ConfigTmpUri(), main = files.ConfigUri();
    Damage(twin);
    Damage(main);
    const std::string twinBytes = Files::ReadText(twin), mainBytes = Files::ReadText(main);
    Files::Replace(main + ".damaged", "an older one");

    Launch();
    EXPECT_EQ(Lua("Profile.Count('coins'), Profile.Stars(1)"), "500, 0");
    EXPECT_EQ(mLog.Count(fmt::format("({})", twin)), 1) << "the error names the copy that was tried";
    EXPECT_EQ(mLog.TakeErrors("the saved profile cannot be read, and a new one starts"), 1);

    // Until the first save they stay as they are.
    EXPECT_EQ(Files::ReadText(twin), twinBytes);
    Lua("Profile.Add({ coins = 1 })");
    BlockGameSave::GetInstance().AwaitWrites();
    EXPECT_EQ(mLog.Count(fmt::format("{} is kept as {}.damaged", twin, twin)), 1);
    EXPECT_EQ(mLog.Count(fmt::format("{} is kept as {}.damaged2", main, main)), 1) << "an older one stays too";
    EXPECT_EQ(Files::ReadText(twin + ".damaged"), twinBytes);
    EXPECT_EQ(Files::ReadText(main + ".damaged2"), mainBytes);
    EXPECT_EQ(Files::ReadText(main + ".damaged"), "an older one");
    EXPECT_TRUE(IsReadable(main));
}

// An empty record holds no progress, and nothing that is worth keeping.
TEST_F(SaveFilesTest, AnEmptySaveIsNotKeptAside) {
    const BlockGameSave files;
    WriteProfile("");
    Launch();
    Lua("Profile.Add({ coins = 1 })");
    BlockGameSave::GetInstance().AwaitWrites();
    EXPECT_FALSE(fs::exists(files.ConfigTmpUri() + ".damaged"));
    EXPECT_FALSE(fs::exists(files.ConfigUri() + ".damaged"));
    EXPECT_TRUE(IsReadable(files.ConfigUri()));
}

TEST_F(SaveFilesTest, UnsoundValuesAreLoggedAndMended) {
    WriteProfile(
        R"({"goods":{"coins":"abc","hammer":-4,"yoyo":2.5,"raygun":1e400},"stars":{"1":9,"2":"x"},"orders":[],)"
        R"("lastSpin":"soon","later":[1,NaN],"kept":{"for":"later"}})");
    Launch();
    EXPECT_EQ(Lua("Profile.Count('coins'), Profile.Count('hammer'), Profile.Count('yoyo'), Profile.Count('raygun'), "
                  "Profile.Stars(1), Profile.Stars(2), Profile.LastSpin()"),
              "0, 0, 2, 2147483647, 3, 0, 0");
    for (const std::string_view value :
         {"goods.coins = abc", "goods.hammer = -4", "goods.yoyo = 2.5", "goods.raygun = inf", "stars.1 = 9",
          "stars.2 = x", "lastSpin = soon", "later = a number that is not finite, which is dropped"}) {
        EXPECT_EQ(mLog.Count(value), 1) << value;
    }
    // A number that is not finite never blocks a save; a key of a later game is kept.
    Lua("Profile.Add({ coins = 1 })");
    EXPECT_NE(SavedProfile().find(R"("coins":1)"), std::string::npos);
    EXPECT_NE(SavedProfile().find(R"("kept":{"for":"later"})"), std::string::npos);
    EXPECT_EQ(SavedProfile().find("NaN"), std::string::npos);
}

// A non-finite number in the save, and a purchase that waits in its bill.
TEST_F(SaveFilesTest, AnInfiniteNumberCostsNoPurchase) {
    WriteProfile(R"({"goods":{"coins":1e400},"stars":{"1":3},"orders":{}})");
    Bills::AddBill("11007 order-9 7 receipt");
    StartApart([&] {
        EXPECT_EQ(Lua("Profile.Count('hammer'), Profile.Stars(1)"), "1, 3");
        EXPECT_EQ(mLog.Count("goods.coins = inf"), 1);
    });
    EXPECT_FALSE(fs::exists(mDataDir / "bill/order-9"));

    Launch();
    EXPECT_EQ(Lua("Profile.Count('hammer'), Profile.Stars(1), not Profile.Add({}, 'order-9')"), "1, 3, true");
    EXPECT_EQ(Lua("Profile.Count('coins') > 2e9"), "true");
}

TEST_F(SaveFilesTest, ASaveThatCannotBeEncodedKeepsTheBillAndGrantsNothing) {
    Launch();
    Lua("encode = Json.Encode Json.Encode = function() return nil, 'Cannot serialise number: must not be NaN or Inf' "
        "end");
    Lua("told = {} Purchases.Buy(11007, function(isGranted) told[#told + 1] = isGranted end)");
    StepSeconds(0.5);
    EXPECT_EQ(mLog.TakeErrors("the profile cannot be saved"), 1);
    EXPECT_EQ(Lua("Profile.Count('coins'), Profile.Count('hammer'), unpack(told)"), "500, 3, false");
    ASSERT_EQ(std::ranges::distance(fs::directory_iterator(mDataDir / "bill")), 1) << "the bill stays";

    Lua("Json.Encode = encode Tolmen.CheckBill()");
    StepSeconds(0.5);
    EXPECT_EQ(Lua("Profile.Count('coins'), Profile.Count('hammer')"), "800, 4");
    EXPECT_EQ(std::ranges::distance(fs::directory_iterator(mDataDir / "bill")), 0);
    EXPECT_NE(SavedProfile().find(R"("coins":800)"), std::string::npos);

    // Nor does any other change stay in memory only.
    Lua("Json.Encode = function() return nil, 'no' end Profile.RecordSpin(0 / 0, { coins = 5 }) Json.Encode = encode");
    EXPECT_EQ(mLog.TakeErrors("the profile cannot be saved"), 1);
    EXPECT_EQ(Lua("Profile.Count('coins'), Profile.LastSpin()"), "800, 0");
}

TEST_F(SaveFilesTest, ALevelThatCannotBeReadLeadsBackToTheMap) {
    WriteOverride("zumi-package/zumi_0001.json", "{ not a level");
    Launch();
    OpenStartDialog();
    ClickOn("StartPopup/Body/Play");
    ASSERT_TRUE(StepUntil([] { return IsOpen("PlayScreen"); }));
    AwaitFrame("MapScreen");
    EXPECT_FALSE(IsOpen("PlayScreen"));
    EXPECT_EQ(LevelManager::CurrentBoard(), nullptr);
    EXPECT_GE(mLog.Count("(zumi-package/zumi_0001.json)"), 1) << "the error names the file";
    EXPECT_GE(mLog.TakeErrors("Package Exception, "), 1);
}

}  // namespace
}  // namespace kw
