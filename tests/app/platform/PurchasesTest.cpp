#include <cstdlib>
#include <filesystem>

#include "app/standin/StandIn.h"
#include "board/BlockGameSave.h"
#include "engine/core/Preferences.h"
#include "foundation/BrulUI2DParent.h"
#include "foundation/GameGlobal.h"
#include "support/ScreensTest.h"

namespace kw {
namespace {

// The game's scripts for purchases and videos. A new player has 500 coins and 3 of each item.
class PurchasesTest : public ScreensTest {
protected:
    // Returns the coins, the hammers and what `onEnd` was told.
    std::string Run(std::string_view code) {
        Lua("told = {} function onEnd(value) told[#told + 1] = tostring(value) end");
        Lua(code);
        StepSeconds(0.5);
        return Lua("Profile.Count('coins'), Profile.Count('hammer'), unpack(told)");
    }

    int BillCount() const {
        return static_cast<int>(std::ranges::distance(std::filesystem::directory_iterator(mDataDir / "bill")));
    }

    // An earlier run of the game, in a process of its own, which `arrange` makes die during a purchase.
    void BuyInARunThatDies(const std::function<void()>& arrange) {
        const auto run = [&] {
            Launch();
            arrange();
            Run("Purchases.Buy(11007)");
        };
        ASSERT_EXIT(run(), testing::ExitedWithCode(kKilled), "");
        ASSERT_EQ(BillCount(), 1);
        Preferences::Open(mDataDir / "preferences.json");
    }

    void ExpectOneGrantAfterARestart() {
        Launch();
        EXPECT_EQ(Run(""), "800, 4");
        EXPECT_EQ(BillCount(), 0);
        EXPECT_EQ(Run("Purchases.Restore(onEnd)"), "800, 4, nil");
        EXPECT_EQ(Run("Purchases.Buy(11007, onEnd)"), "1100, 5, true") << "a new order has a new id";
    }

    static constexpr int kKilled = 9;
};

TEST_F(PurchasesTest, APurchaseKilledBeforeTheGrantIsGrantedOnce) {
    BuyInARunThatDies([this] {
        BrulUI2DParent::EventRaised().Subscribe(Owner(), [](std::string_view name, const ScriptArgs&) {
            if (name == "IAP_RST_OK") std::_Exit(kKilled);
        });
    });
    EXPECT_EQ(SavedProfile().find("800"), std::string::npos);
    ExpectOneGrantAfterARestart();
}

TEST_F(PurchasesTest, APurchaseKilledBeforeItsBillIsDeletedIsGrantedOnce) {
    BuyInARunThatDies([] {
        // Deleting a bill waits for the save of its goods.
        lua_register(LuaToAddonMgr::m_L, "die", [](lua_State*) -> int {
            BlockGameSave::GetInstance().AwaitWrites();
            std::_Exit(kKilled);
        });
        Lua("Tolmen.DeleteBill = die");
    });
    EXPECT_NE(SavedProfile().find("\"coins\":800"), std::string::npos);
    ExpectOneGrantAfterARestart();
}

TEST_F(PurchasesTest, ABillStaysUntilItsGoodsAreSaved) {
    Launch();
    const std::string obstacle = BlockGameSave::GetInstance().ConfigTmpUri();
    std::filesystem::remove(obstacle);
    std::filesystem::create_directories(obstacle);
    EXPECT_EQ(Run("Purchases.Buy(11007, onEnd)"), "800, 4, true");
    EXPECT_GT(mLog.TakeErrors("BlockGameSave error"), 0);
    EXPECT_EQ(BillCount(), 1);

    std::filesystem::remove(obstacle);
    EXPECT_EQ(Run("Tolmen.CheckBill()"), "800, 4");
    EXPECT_EQ(BillCount(), 0);
    EXPECT_NE(SavedProfile().find("\"coins\":800"), std::string::npos);
}

TEST_F(PurchasesTest, OnlyAnAnsweredPurchaseOfAKnownOfferGrants) {
    Launch();
    EXPECT_EQ(Run("Purchases.Buy(11007, onEnd)"), "800, 4, true");
    // The game shows no ads and sells no removal of them any more.
    for (const char* offer : {"99", "11006"}) EXPECT_EQ(Run(fmt::format("Purchases.Buy({}, onEnd)", offer)), "800, 4");
    EXPECT_EQ(BillCount(), 2);

    StandIn::Get().settings.purchase = StandInSettings::Purchase::Refuse;
    EXPECT_EQ(Run("Purchases.Buy(11001, onEnd)"), "800, 4, false");
    StandIn::Get().settings.purchase = StandInSettings::Purchase::Silence;
    EXPECT_EQ(Run("Purchases.Buy(11001, onEnd)"), "800, 4");

    StandIn::Get().activity.Reply("buy_rst 11001 no/bill 7 receipt");
    EXPECT_EQ(Run(""), "1000, 4, true");
    EXPECT_EQ(mLog.TakeErrors("bad bill name"), 1);
}

TEST_F(PurchasesTest, AWatchedVideoPaysOnceAndASkippedOneNothing) {
    Launch();
    EXPECT_EQ(Run("assert(Videos.ShowForCoins(onEnd) and not Videos.ShowForCoins(onEnd))"), "525, 3, true");
    StandIn::Get().activity.Reply("admob_reward onRewardedVideoAdClosed");
    EXPECT_EQ(Run(""), "525, 3");

    StandIn::Get().settings.skipVideos = true;
    StandIn::Get().settings.adsLoad = false;
    EXPECT_EQ(Run("assert(Videos.ShowForCoins(onEnd))"), "525, 3, false");
    EXPECT_EQ(Lua("Videos.IsReady()"), "false");

    StandIn::Get().settings.adsLoad = true;
    Lua("Flow.GoHome()");
    EXPECT_TRUE(StepUntil([] { return Eval<bool>("Videos.IsReady()"); }));
}

}  // namespace
}  // namespace kw
