/*
 * Drives the map, the prize wheel and the store through the running game, by clicks, drags, keys
 * and Lua calls, and checks what shows and what the player owns. The fixtures build on one
 * another: the common one launches to the map and reads objects by their path, the map's finds a
 * page through the slot that shows it now, and the journey extends the store's to play a first
 * visit from start to quit. Grown campaigns and the damaged store table are written before the
 * launch, so that the game starts with them. The journey runs in a child process, and the parent
 * then starts from the preferences it saved.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/standin/StandIn.h"
#include "board/Board.h"
#include "board/blocks/AbstractBlock.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/SpriteWidget.h"
#include "foundation/BrulUI2DParent.h"
#include "meta/map/LevelUiStage.h"
#include "meta/store/CoinStoreHandler.h"
#include "meta/wheel/LuckySpinHandler.h"
#include "resources/PkgBundleMgr.h"
#include "resources/tables/MBRows.h"
#include "scriptui/scroll/ScrollSurface.h"
#include "scriptui/widgets/LazyTexture.h"
#include "support/GreedyPlayer.h"
#include "support/ScreensTest.h"
#include "support/TestPackages.h"

namespace kw {
namespace {

// The map and what it leads to. A new player has 500 coins and 3 of each item.
class MetaTest : public ScreensTest {
protected:
    void LaunchToMap() {
        Launch();
        OpenMap();
    }

    // Drags from the middle of the screen by a share of its height, upwards when positive, and lets it come to rest.
    void Swipe(float share) {
        // Window coordinates grow downwards, so a positive share is subtracted. On the map a
        // negative share pulls the pages down and leads towards the cloud, and a positive one
        // leads to the harbour.
        const Vec2 middle = Vec2(mOptions.width, mOptions.height) / 2.f;
        Drag(middle, middle - Vec2(0, share * mOptions.height));
        StepSeconds(2);
    }

    static bool Shows(std::string_view path) { return Ref(BrulUI2DParent::ParentCanvas->Find(path))->IsActive(); }

    static std::string PictureOf(std::string_view path) {
        return Ref(WidgetAt(path).GetComponent<LazyTexture>())->FileUri();
    }

    // Asks the profile itself, so the answer does not depend on which screen is open.
    static int Count(std::string_view goods) { return Eval<int>(fmt::format("Profile.Count('{}')", goods)); }

    // Clear of the bars at the top and the bottom.
    bool IsInView(const SceneObject& object) const {
        // Judged by the object's one point and not by its extent. In a window 1000 pixels high, a
        // point between 100 and 870 counts as in view.
        const float share = WindowPointOf(object).y / mOptions.height;
        return share > 0.1f && share < 0.87f;
    }
};

class MapTest : public MetaTest {
protected:
    static constexpr std::string_view kPages = "MapScreen/Map/View/Pages";

    // The slot that shows the page now; the pager hands its few slots round as the map scrolls.
    static const SceneObject* SlotOf(int page) {
        // Slots that are not active are passed over, and null means that no slot shows the page.
        // The answer holds only until the map scrolls again, so callers look the slot up afresh.
        for (const SceneObject* slot : WidgetAt(kPages).Children()) {
            if (slot->IsActive() && Ref(slot->GetComponent<ScrollSurface>())->gid() == page) return slot;
        }
        return nullptr;
    }
    // A missing page is a failure that does not stop the test. Loops that wait for a page
    // therefore ask SlotOf first, which returns null without a failure.
    static std::string Page(int page) {
        const SceneObject* slot = SlotOf(page);
        if (!slot) ADD_FAILURE() << "no slot shows page " << page;
        return slot ? fmt::format("{}/{}", kPages, slot->Name()) : "";
    }
    // Places and radios count from 1, pages from 0: place 10 is RADIO-10 of page 0, and place 11
    // is RADIO-1 of page 1.
    static std::string Node(int place) {
        return fmt::format("{}/Nodes/RADIO-{}", Page((place - 1) / 10), (place - 1) % 10 + 1);
    }

    static int FullStars(int place) {
        const auto stars = WidgetAt(Node(place) + "/STAR-3").GetComponentsInChildren<SpriteWidget>();
        return static_cast<int>(std::ranges::count(stars, "BIGSTAR-01", &SpriteWidget::SpriteName));
    }

    // The campaign's, ten a page.
    static int Places() { return Eval<int>("Campaign.Count()"); }
    // Rounds up, so that a page begun counts: 40 places make 4 pages and 41 make 5.
    static int Pages() { return (Places() + kPlacesPerPage - 1) / kPlacesPerPage; }
    static constexpr int kPlacesPerPage = 10;

    // The shipped levels, again and again, until the campaign has that many places. Winning a level wins each of its
    // places.
    void GrowCampaign(int places) const {
        const std::string campaign = Files::ReadText(KITEWAVE_CAMPAIGN_SCRIPT);
        // The first closing brace at the start of a line is taken as the end of the LEVELS table;
        // adding 2 steps over the line break and the brace, so what is inserted runs right after
        // the table is made.
        const std::size_t afterLevels = campaign.find("\n}") + 2;
        WriteOverride(
            "lua/src/game/campaign.bytes",
            campaign.substr(0, afterLevels) +
                fmt::format("\nfor place = #LEVELS + 1, {} do LEVELS[place] = LEVELS[place - 40] end\n", places) +
                campaign.substr(afterLevels));
    }

    // The pages that the slots show lie one above the other, each as the scripts fill it, and they leave no sea
    // showing between the bars, however the map has been scrolled.
    void ExpectPagesInOrder() const {
        std::vector<std::pair<int, const SceneObject*>> shown;
        for (const SceneObject* slot : WidgetAt(kPages).Children()) {
            if (slot->IsActive()) shown.emplace_back(Ref(slot->GetComponent<ScrollSurface>())->gid(), slot);
        }
        // Orders the pairs by page, since the order of the children says nothing about what they
        // show after slots have been handed round.
        std::ranges::sort(shown);
        // The spacing below needs two pages. A failed ASSERT in a helper like this leaves the
        // helper only, and the calling test goes on.
        ASSERT_GE(shown.size(), 2u);
        // The lower page has the larger y in the window, so this is positive.
        const float spacing = WindowPointOf(*shown[0].second).y - WindowPointOf(*shown[1].second).y;
        const int lastPage = Pages() - 1;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const auto& [page, slot] = shown[i];
            SCOPED_TRACE(fmt::format("page {} in {}", page, slot->Name()));
            // Two slots with the same page, or a page left out between two others, both fail here.
            ASSERT_EQ(page, shown[0].first + static_cast<int>(i));
            ASSERT_LE(page, lastPage);
            EXPECT_NEAR(WindowPointOf(*slot).y, WindowPointOf(*shown[0].second).y - spacing * i, 1);
            const std::string path = fmt::format("{}/{}", kPages, slot->Name());
            EXPECT_EQ(PictureOf(path + "/BOX-1"), page % 2 == 0 ? "png/MAP-PATH-1" : "png/MAP-PATH-2");
            EXPECT_EQ(Shows(path + "/Harbour"), page == 0);
            EXPECT_EQ(Shows(path + "/Cloud"), page == lastPage);
            // The first node's label follows from the page: page 2 starts with place 21.
            EXPECT_EQ(TextOf(path + "/Nodes/RADIO-1"), std::to_string(page * kPlacesPerPage + 1));
        }
        const auto& [lowest, bottom] = shown.front();
        const auto& [highest, top] = shown.back();
        // A slot's point is taken as the middle of its page, so half a spacing further lies its
        // edge. The lowest page must reach the bottom of the window and the highest the top,
        // except where the map itself ends.
        EXPECT_TRUE(lowest == 0 || WindowPointOf(*bottom).y + spacing / 2 >= mOptions.height) << lowest;
        EXPECT_TRUE(highest == lastPage || WindowPointOf(*top).y - spacing / 2 <= 0) << highest;
    }

    static int ObjectsUnder(const SceneObject& object) {
        // The object itself is counted as well, so one without children gives 1.
        int count = 1;
        for (const SceneObject* child : object.Children()) count += ObjectsUnder(*child);
        return count;
    }

    // The first places, or all.
    void LaunchHavingWon(std::optional<int> places = std::nullopt) {
        Launch();
        // Recorded after the launch, which brings the scripts' Profile and Campaign, and before
        // the map opens, so that it opens at the level reached. The stars go round with the place:
        // place 1 gets 2, place 2 gets 3 and place 3 gets 1.
        Lua(fmt::format("for place = 1, {} do Profile.RecordWin(Campaign.Level(place), place % 3 + 1, {{}}) end",
                        places.value_or(Places())));
        OpenMap();
    }
};

TEST_F(MapTest, OpensAtTheLevelReachedAndLocksWhatLiesBeyond) {
    LaunchHavingWon(16);
    Screenshot("map");
    // Every place can be looked up without scrolling, because the shipped campaign has few enough
    // pages for all of them to have a slot.
    for (int place = 1; place <= Places(); ++place) {
        SCOPED_TRACE(place);
        EXPECT_EQ(TextOf(Node(place)), std::to_string(place));
        // With 16 places won, the 17th is open but has no stars yet, and the lock begins at the
        // 18th.
        EXPECT_EQ(Shows(Node(place) + "/Lock"), place > 17);
        ASSERT_EQ(Shows(Node(place) + "/STAR-3"), place <= 16);
        EXPECT_TRUE(place > 16 || FullStars(place) == place % 3 + 1);
    }
    // Place 17 lies on page 1, and the marker must stand exactly on its node.
    EXPECT_EQ(WindowPointOf(WidgetAt(Page(1) + "/Marker")), WindowPointOf(WidgetAt(Node(17))));
    // The first and last node of that page are both in view, so the map has opened on the page as
    // a whole.
    EXPECT_TRUE(IsInView(WidgetAt(Node(11))) && IsInView(WidgetAt(Node(20))));

    // A locked node answers with a toast and opens no dialog, while a level already won can be
    // opened again.
    ClickTo(Node(18), "Toast");
    Screenshot("map-locked");
    EXPECT_FALSE(IsOpen("StartPopup"));
    ClickTo(Node(12), "StartPopup");
    EXPECT_EQ(TextOf("StartPopup/Body/Head"), "Level 12");
}

TEST_F(MapTest, ScrollsFromTheHarbourToTheCloud) {
    LaunchToMap();
    Screenshot("map-first");
    EXPECT_TRUE(IsInView(WidgetAt(Node(1))));
    // A page for each ten places, and no empty island above the cloud.
    const auto pages = WidgetAt(kPages).Children();
    EXPECT_EQ(std::ranges::count_if(pages, &SceneObject::IsActive), Pages()) << "of " << pages.size() << " slots";
    const int lastPage = Pages() - 1;
    for (int page = 0; page <= lastPage; ++page) {
        EXPECT_EQ(PictureOf(Page(page) + "/BOX-1"), page % 2 == 0 ? "png/MAP-PATH-1" : "png/MAP-PATH-2");
        EXPECT_EQ(Shows(Page(page) + "/Cloud"), page == lastPage);
    }

    const Vec2 atHarbour = WindowPointOf(WidgetAt(Node(5)));
    Hover(atHarbour);
    Input::Post(MouseWheel{1});
    StepSeconds(1);
    // The tolerance is wide, from 30 to 170 pixels, but it fixes the direction: a notch of +1
    // moves the map down.
    EXPECT_NEAR(WindowPointOf(WidgetAt(Node(5))).y - atHarbour.y, 100, 70) << "a notch of the mouse's wheel";

    // A drag that starts on a node moves the map, and opens nothing.
    const Vec2 before = WindowPointOf(WidgetAt(Node(5)));
    // The node moves along with the finger, so the finger may well be let go on it; that must not
    // count as a click. At least 100 of the 150 pixels have to reach the map.
    Drag(before, before + Vec2(0, 150));
    EXPECT_GT(WindowPointOf(WidgetAt(Node(5))).y, before.y + 100);
    EXPECT_FALSE(IsOpen("StartPopup"));

    for (int swipe = 0; swipe <= lastPage + 1; ++swipe) {
        Swipe(-0.3f);
        Screenshot(fmt::format("map-swipe-{}", swipe));
    }
    // The cloud tops the last page, however few places lie below it.
    EXPECT_TRUE(IsInView(WidgetAt(Page(lastPage) + "/Cloud/Text")));
}

// A place that is not in the campaign is no node of the map, locked or not.
TEST_F(MapTest, TheLastPageShowsOnlyThePlacesThatThereAre) {
    // However many places the campaign has, the first level joins it until a page holds one place alone.
    const std::string campaign = Files::ReadText(KITEWAVE_CAMPAIGN_SCRIPT);
    const std::size_t afterLevels = campaign.find("\n}") + 2;
    WriteOverride("lua/src/game/campaign.bytes", campaign.substr(0, afterLevels) +
                                                     "\nrepeat LEVELS[#LEVELS + 1] = 1 until #LEVELS % 10 == 1\n" +
                                                     campaign.substr(afterLevels));
    LaunchHavingWon();
    Screenshot("map-one-place-more");
    const int places = Places();
    // The rest of the test means something only if the last page holds one place alone.
    ASSERT_EQ(places % kPlacesPerPage, 1);
    const int lastPage = Pages() - 1;
    EXPECT_TRUE(Shows(Node(places)) && !Shows(Node(places) + "/Lock"));
    // Runs through the unused nodes of the last page: with 41 places on 5 pages, these are 42 to
    // 50.
    for (int place = places + 1; place <= Pages() * kPlacesPerPage; ++place) EXPECT_FALSE(Shows(Node(place))) << place;
    EXPECT_TRUE(Shows(Page(lastPage) + "/Cloud"));
    EXPECT_FALSE(Shows(Page(lastPage - 1) + "/Cloud"));
}

TEST_F(MapTest, APageFitsTheScreenAndWithstandsBadCalls) {
    LaunchHavingWon();
    Screenshot("map-last");
    EXPECT_TRUE(IsInView(WidgetAt(Node(Places()))));
    // The window's width scaled to a height of 1280. A page 720 wide has to cover it and 4 units
    // more, so a window of 720 by 1280 gives a scale of 724 / 720, about 1.006.
    const float screenWidth = 1280.f * mOptions.width / mOptions.height;
    EXPECT_NEAR(WidgetAt(Page(0)).LocalScale().x, (screenWidth + 4) / 720, 0.003f);

    SetGlobal("page", &WidgetAt(Page(0)));
    // The stage counts its nodes from 0, so these calls change places 1 and 2. Five stars must
    // come out as three, and zero must clear the three that place 2 was won with.
    Lua("stage = page:GO_GetComponent('LevelUiStage') stage:SetItemGainStar(0, 5) stage:SetItemGainStar(1, 0)");
    EXPECT_EQ(FullStars(1), 3);
    EXPECT_EQ(FullStars(2), 0);
    // A page has the nodes 0 to 9, so 10 is the first number that has to raise an error.
    EXPECT_NE(LuaError("stage:SetItemGainStar(10, 1)"), "");
    // Without a stage both calls must pass quietly, and the second must give nil.
    EXPECT_EQ(Lua("BlockStage.SetComeSoon(nil, true) return BlockStage.GetRadioArray(nil)"), "nil");

    // The table has no row 0.
    Lua("stage:SetLinePosition(-1)");
    EXPECT_FALSE(Shows(Node(1)));
}

// Twenty pages pass through the pager's few slots, to the harbour and back, and a node keeps the place of the page that
// its slot shows now.
TEST_F(MapTest, ALongCampaignPassesThroughAFewSlots) {
    GrowCampaign(200);
    LaunchHavingWon();
    const int lastPage = Pages() - 1;
    const int slots = WidgetAt(kPages).ChildCount();
    // Only with more pages than slots does scrolling have to hand a slot on, which is what this
    // test is about.
    ASSERT_LT(slots, Pages());
    // Every place has been won, so the marker stays on the last one.
    EXPECT_EQ(WindowPointOf(WidgetAt(Page(lastPage) + "/Marker")), WindowPointOf(WidgetAt(Node(Places()))));
    EXPECT_TRUE(IsInView(WidgetAt(Node(Places()))));
    ExpectPagesInOrder();

    // SlotOf is asked first, as Node would report a failure for a page without a slot.
    for (int swipe = 0; !SlotOf(0) || !IsInView(WidgetAt(Node(1))); ++swipe) {
        ASSERT_LT(swipe, 40) << "the harbour is never reached";
        Swipe(0.4f);
        ExpectPagesInOrder();
    }
    Screenshot("map-long-harbour");

    constexpr int kMiddlePage = 9;
    std::optional<int> place;
    for (int swipe = 0; !place; ++swipe) {
        ASSERT_LT(swipe, 60) << "the middle is never reached";
        // Short swipes, against the 0.77 of the height that IsInView accepts, keep the middle page
        // from slipping by unseen between two looks.
        Swipe(-0.15f);
        ExpectPagesInOrder();
        // Takes the first of places 91 to 100 that is in view; the click below needs one clear of
        // the bars.
        for (int node = 1; SlotOf(kMiddlePage) && node <= kPlacesPerPage && !place; ++node) {
            if (IsInView(WidgetAt(Node(kMiddlePage * kPlacesPerPage + node))))
                place = kMiddlePage * kPlacesPerPage + node;
        }
    }
    EXPECT_EQ(WidgetAt(kPages).ChildCount(), slots);
    // The slot has shown other pages before, so this proves that its node acts for the place it
    // shows now and not for an earlier one.
    ClickTo(Node(*place), "StartPopup");
    EXPECT_EQ(TextOf("StartPopup/Body/Head"), fmt::format("Level {}", *place));
}

// However long the campaign, the map is built of the same objects, before and after a drag through it.
TEST_F(MapTest, AGrowingCampaignKeepsTheSameSlots) {
    LaunchToMap();
    // The count for the shipped campaign is the measure for both longer ones.
    const int shipped = ObjectsUnder(WidgetAt(kPages));
    for (const int places : {400, 4000}) {
        SCOPED_TRACE(places);
        // Turns false when the old map is destroyed. Waiting for that keeps the counts below from
        // being taken on the map made before the change.
        const Ref<SceneObject> before = &WidgetAt("MapScreen");
        // Only the count is replaced, so no levels need to exist for the new places; going home
        // builds the map again with that count.
        Lua(fmt::format("Campaign.Count = function() return {} end Flow.GoHome()", places));
        ASSERT_TRUE(StepUntil([&] { return !before && IsOpen("MapScreen"); }));
        AwaitFrame("MapScreen");
        EXPECT_EQ(ObjectsUnder(WidgetAt(kPages)), shipped);
        for (int swipe = 0; swipe < 5; ++swipe) Swipe(-0.4f);
        int highest = 0;
        for (const SceneObject* slot : WidgetAt(kPages).Children()) {
            if (slot->IsActive()) highest = std::max(highest, Ref(slot->GetComponent<ScrollSurface>())->gid());
        }
        // The map opens at the first pages, so n slots can show 0 to n - 1 without any change. A
        // page numbered n or higher proves that at least one slot has been given a new page.
        EXPECT_GE(highest, WidgetAt(kPages).ChildCount()) << "the drag handed no slot round";
        EXPECT_EQ(ObjectsUnder(WidgetAt(kPages)), shipped);
    }
}

// The pages that the few slots show leave no sea in view on the narrowest of phones, whose pages are the smallest,
// however fast or slow the map is flung or dragged, all the way to the harbour and back to the cloud.
class NarrowMapTest : public MapTest {
protected:
    // Set in the constructor, so the size is in place before any test launches the game.
    NarrowMapTest() {
        mOptions.width = 1080;
        mOptions.height = 2640;
    }

    // The rows of the screen, in pixels, that no page covers.
    int SeaInView() const {
        std::vector<std::pair<int, const SceneObject*>> shown;
        for (const SceneObject* slot : WidgetAt(kPages).Children()) {
            if (slot->IsActive()) shown.emplace_back(Ref(slot->GetComponent<ScrollSurface>())->gid(), slot);
        }
        std::ranges::sort(shown);
        // One page gives no spacing to measure with, so the whole height counts as sea and the
        // test fails.
        if (shown.size() < 2) return mOptions.height;
        const float spacing = WindowPointOf(*shown[0].second).y - WindowPointOf(*shown[1].second).y;
        const auto& [lowest, bottom] = shown.front();
        const auto& [highest, top] = shown.back();
        // What is missing between the lowest page's edge and the bottom of the window. With a
        // height of 2640, a page centred at 2000 and a spacing of 1200, the edge is at 2600 and 40
        // rows are bare. Page 0 is exempt, since the map ends there.
        const float below = lowest == 0 ? 0 : mOptions.height - (WindowPointOf(*bottom).y + spacing / 2);
        const float above = highest == Pages() - 1 ? 0 : WindowPointOf(*top).y - spacing / 2;
        // A negative value means that the page reaches past the screen, which counts as none.
        return static_cast<int>(std::max({below, above, 0.f}));
    }

    int LowestPageShown() const {
        // One past the last page, and so also the answer when no slot is active; a loop that waits
        // for page 0 then goes on.
        int lowest = Pages();
        for (const SceneObject* slot : WidgetAt(kPages).Children()) {
            if (slot->IsActive()) lowest = std::min(lowest, Ref(slot->GetComponent<ScrollSurface>())->gid());
        }
        return lowest;
    }

    // Moves a finger from the middle by a share of the screen's height in so many frames, and lets go; notes the most
    // sea seen in any frame.
    void Fling(float share, int frames, int framesAfter) {
        const Vec2 middle = Vec2(mOptions.width, mOptions.height) / 2.f, to = middle - Vec2(0, share * mOptions.height);
        Input::Post(Touch{0, TouchPhase::Began, Screen::WindowToScreenPoint(middle)});
        // Gives the touch a frame of its own before the first move.
        Step();
        // One loop moves, lets go and watches: with 3 and 5 frames, the finger moves in frames 1
        // to 3, is lifted in the 4th, and the map is watched until the 8th. `framesAfter` must be
        // at least 1, or the finger would never be lifted.
        for (int frame = 1; frame <= frames + framesAfter; ++frame) {
            if (frame <= frames) {
                const Vec2 point = Lerp(middle, to, static_cast<float>(frame) / frames);
                Input::Post(Touch{0, TouchPhase::Moved, Screen::WindowToScreenPoint(point)});
            } else if (frame == frames + 1) {
                Input::Post(Touch{0, TouchPhase::Ended, Screen::WindowToScreenPoint(to)});
            }
            Step();
            // Measured after every frame, since sea that shows only while the map is moving would
            // be gone once it has come to rest.
            mMostSea = std::max(mMostSea, SeaInView());
        }
    }

    // The worst frame of all flings in a test; it only ever grows, so one check at the end covers
    // the whole way.
    int mMostSea = 0;
};

TEST_F(NarrowMapTest, TheSlotsLeaveNoSeaInViewHoweverTheMapIsFlung) {
    GrowCampaign(400);
    LaunchHavingWon();
    ASSERT_LT(WidgetAt(kPages).ChildCount(), Pages());
    // The fixed seed makes a run repeat the same flings. With as little as one frame after letting
    // go, the next finger may also catch a map that is still moving.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> shares(0.05f, 0.45f);
    std::uniform_int_distribution<int> frames(1, 30), framesAfter(1, 120);
    for (int fling = 0; LowestPageShown() > 0; ++fling) {
        ASSERT_LT(fling, 600) << "the harbour is never reached";
        Fling(shares(random), frames(random), framesAfter(random));
    }
    // The same way back, with the share negated, until the last page has a slot.
    for (int fling = 0; !SlotOf(Pages() - 1); ++fling) {
        ASSERT_LT(fling, 600) << "the cloud is never reached";
        Fling(-shares(random), frames(random), framesAfter(random));
    }
    EXPECT_EQ(mMostSea, 0);
}

// A point of two numbers lies at z = 0, and the points keep the order of the list.
TEST(PathMarkGateTest, KeepsTheMarkedPointsInOrder) {
    const auto gate = std::static_pointer_cast<PathMarkGate>(
        Asset::Make("PathMarkGate", "gate", R"({"pointsList": [[1, 2, 3], [-4, 5]]})", {}, nullptr));
    EXPECT_EQ(gate->pointsList, (std::vector<Vec3>{{1, 2, 3}, {-4, 5, 0}}));
}

class WheelTest : public MetaTest {
protected:
    void OpenWheel() {
        // Subscribed before the wheel opens, so that no stage is missed. The prefix is cut off, so
        // KITEWAVE_LUCKYSPIN_CLAIM is noted as "CLAIM ".
        BrulUI2DParent::EventRaised().Subscribe(Owner(), [this](std::string_view name, const ScriptArgs&) {
            constexpr std::string_view kPrefix = "KITEWAVE_LUCKYSPIN_";
            if (name.starts_with(kPrefix)) mStages += fmt::format("{} ", name.substr(kPrefix.size()));
        });
        LaunchToMap();
        ClickTo("MapScreen/Bottom/Wheel", "WheelPopup");
    }

    void AwaitStage(std::string_view stage) {
        // Looks through all the stages noted so far, so a test that waits for the same stage again
        // has to empty mStages first.
        ASSERT_TRUE(StepUntil([&] { return mStages.find(stage) != std::string::npos; })) << stage;
    }

    static std::string Slot(int number) { return fmt::format("WheelPopup/Body/Stage/Wheel/Slots/coinItem-{}", number); }

    // The prize that is drawn highest on the screen.
    static std::string SlotUnderPointer() {
        // Positions in the world grow upwards, so the largest y belongs to the prize at the top.
        const auto heightOf = [](int slot) { return WidgetAt(Slot(slot) + "/GOLD").Position().y; };
        return Slot(std::ranges::max({1, 2, 3, 4, 5, 6, 7, 8}, {}, heightOf));
    }

    // The sum of everything the wheel can pay, so a test need not know which prize will come.
    static int Belongings() { return Count("coins") + Count("rocket") + Count("bomb") + Count("windball"); }
    // The first character is skipped, so a card that reads "x25" gives 25.
    static int PrizeOnCard() { return std::stoi(TextOf("WheelPopup/Body/Stage/Card/TEXT").substr(1)); }

    std::string mStages;
};

TEST(WheelOddsTest, PrizesComeByTheirWeights) {
    // The weights add up to 32, so 32000 spins give about 1000 for each unit: a prize of weight 7
    // is expected 7000 times, give or take 250.
    constexpr std::array kWeights{2, 2, 7, 3, 7, 5, 3, 3};
    Random::Global() = Random(1);
    std::array<int, kWeights.size()> counts{};
    for (int spin = 0; spin < 32000; ++spin) ++counts.at(LuckySpinHandler::GetRandomElement());
    for (std::size_t prize = 0; prize < counts.size(); ++prize) EXPECT_NEAR(counts[prize], kWeights[prize] * 1000, 250);
}

TEST_F(WheelTest, StopsOnEveryPrizeThatItAnnouncesAndPaysThat) {
    // What each prize pays, in the order of the prize numbers; prize 1, for example, is a rocket.
    constexpr std::array kGoods{"coins", "rocket", "coins", "bomb", "coins", "windball", "coins", "coins"};
    OpenWheel();
    for (int prize = 0; prize < LuckySpinHandler::MAX_COUNT; ++prize) {
        SCOPED_TRACE(prize);
        Lua("LuckySpinPopup.ClickLuckySpinState(FrameUI.WheelPopup.sceneObject)");
        // Lets the wheel turn for a different time in each round, such as 39 frames for prize 3,
        // so that it is stopped at different angles.
        Step(13 * prize);
        int seed = 0;
        // Tries seeds until the first draw is the wanted prize.
        do Random::Global() = Random(++seed);
        while (LuckySpinHandler::GetRandomElement() != prize);
        // The search has used up that draw, so the generator is set back for the spin to make it
        // again. Nothing may draw from it between here and the stop.
        Random::Global() = Random(seed);
        // The last round's CLAIM would otherwise end the wait below at once.
        mStages.clear();
        Lua("LuckySpinPopup.ClickStop(FrameUI.WheelPopup.sceneObject)");
        AwaitStage("CLAIM");
        Screenshot(fmt::format("wheel-prize-{}", prize));

        // Slots are named from 1 and prizes are numbered from 0.
        ASSERT_EQ(SlotUnderPointer(), Slot(prize + 1));
        // The prize must stand in the middle under the pointer, and not merely be the one nearest
        // to it.
        EXPECT_NEAR(WidgetAt(Slot(prize + 1) + "/GOLD").Position().x, 0, 1e-4);
        EXPECT_EQ(PictureOf("WheelPopup/Body/Stage/Card/GOLD"), PictureOf(Slot(prize + 1) + "/GOLD"));
        EXPECT_EQ(TextOf("WheelPopup/Body/Stage/Card/TEXT"), TextOf(Slot(prize + 1)));
        // Read before the click, while the prize is still unpaid and the card still shows it.
        const int expected = Count(kGoods[prize]) + PrizeOnCard();
        ClickOn("WheelPopup/Body/Claim");
        EXPECT_EQ(Count(kGoods[prize]), expected);
        AwaitStage("ONEMORE");
    }
}

TEST_F(WheelTest, PaysOnceGivesOneMoreSpinForAVideoAndThenRests) {
    OpenWheel();
    Screenshot("wheel");
    int expected = Belongings();
    ClickOn("WheelPopup/Body/Stop");
    StepSeconds(2);
    Screenshot("wheel-spinning");
    const auto lights = WidgetAt("WheelPopup/Body/Stage/Lights").GetComponentsInChildren<SpriteWidget>();
    EXPECT_EQ(std::ranges::count(lights, "LIGHT-02", &SpriteWidget::SpriteName), 4);
    PressKey(Key::Escape);
    EXPECT_EQ(mStages, "") << "there is no leaving a spinning wheel";

    AwaitStage("CLAIM");
    expected += PrizeOnCard();
    ClickOn("WheelPopup/Body/Claim");
    // A second claim straight after the button's, while the first is still being paid, must add
    // nothing to the belongings checked below.
    Lua("LuckySpinPopup.ClickClaim(FrameUI.WheelPopup.sceneObject)");
    StepSeconds(0.3);
    Screenshot("wheel-flying");
    EXPECT_GT(WidgetAt("WheelPopup/Body/Stage/Flight").ChildCount(), 0);
    AwaitStage("ONEMORE");
    Screenshot("wheel-one-more");
    // Checks the order of the stages and empties them, so that the next wait for GAINITEM cannot
    // be met by this spin.
    EXPECT_EQ(std::exchange(mStages, ""), "GAINITEM CLAIM REWARD ONEMORE ");
    EXPECT_EQ(WidgetAt("WheelPopup/Body/Stage/Flight").ChildCount(), 0);
    EXPECT_EQ(Belongings(), expected);

    // A video that is skipped earns no spin: a toast appears and the stop button stays hidden.
    StandIn::Get().settings.skipVideos = true;
    ClickTo("WheelPopup/Body/Watch", "Toast");
    EXPECT_FALSE(Shows("WheelPopup/Body/Stop"));
    StandIn::Get().settings.skipVideos = false;
    ClickOn("WheelPopup/Body/Watch");
    StepSeconds(0.5);
    ClickOn("WheelPopup/Body/Stop");
    AwaitStage("GAINITEM");
    StepSeconds(1);

    // Closing claims first.
    expected += PrizeOnCard();
    // Closed before the wheel has announced CLAIM, so the stages below go straight from GAINITEM
    // to REWARD, and the prize is still paid once.
    ClickOn("WheelPopup/Body/Head/Close");
    AwaitStage("CLOSE");
    StepSeconds(0.5);
    EXPECT_EQ(mStages, "GAINITEM REWARD CLOSE ");
    EXPECT_EQ(Belongings(), expected);

    ClickTo("MapScreen/Bottom/Wheel", "Toast");
    Screenshot("wheel-resting");
    EXPECT_FALSE(IsOpen("WheelPopup"));
    // A last spin one hour back is long enough ago for the wheel to open again.
    Lua("Profile.RecordSpin(os.time() - 3600, {})");
    ClickTo("MapScreen/Bottom/Wheel", "WheelPopup");
    // Leaving without a spin pays nothing, so the belongings stay as they were.
    ClickOn("WheelPopup/Body/Head/Close");
    StepSeconds(0.5);
    EXPECT_FALSE(IsOpen("WheelPopup"));
    EXPECT_EQ(Belongings(), expected);
}

class StoreTest : public MetaTest {
protected:
    using Layout = std::vector<std::pair<std::string, int>>;

    static std::string Row(std::string_view name) { return fmt::format("StorePopup/Body/List/Rows/{}", name); }
    static float Scrolled() { return WidgetAt("StorePopup/Body/List/Rows").LocalPosition().y; }

    // The names and heights of the rows that show, from the top down.
    static Layout ShownRows() {
        // The heights are relative to the list, which itself moves when it is scrolled, so a
        // layout reads the same at any scroll position. Rows further down have lower values, hence
        // the descending sort.
        Layout rows;
        for (const SceneObject* row : WidgetAt("StorePopup/Body/List/Rows").Children()) {
            if (row->IsActive()) rows.emplace_back(row->Name(), RoundToInt(row->LocalPosition().y));
        }
        std::ranges::sort(rows, std::greater{}, &Layout::value_type::second);
        return rows;
    }

    void OpenStore() {
        LaunchToMap();
        ClickTo("MapScreen/Bottom/Store", "StorePopup");
    }

    void Buy(std::string_view row) {
        ClickOn(Row(row) + "/Price");
        // Gives the purchase or the video time to be answered and its goods to be granted.
        StepSeconds(0.5);
    }
};

TEST_F(StoreTest, SwitchesBetweenItsLayoutsAndScrolls) {
    const Layout shortList{{"cost-pack-0", 0}, {"cost-pack-11000", -70}, {"19.99", -232},
                           {"1.99", -424},     {"29.99", -556},          {"cost-pack-92000", -678}};
    // The game shows no ads, so the store has no row 11006 to sell their removal: the coins follow the packs, clear
    // of the last one.
    const Layout fullList{{"cost-pack-0", 0},        {"cost-pack-11000", -70}, {"4.99", -232},   {"9.99", -452},
                          {"19.99", -672},           {"39.99", -892},          {"79.99", -1112}, {"1.99", -1304},
                          {"7.99", -1436},           {"14.99", -1568},         {"29.99", -1700}, {"54.99", -1832},
                          {"cost-pack-92000", -1960}};
    OpenStore();
    Screenshot("store");
    const float top = Scrolled();
    EXPECT_EQ(ShownRows(), shortList);
    EXPECT_EQ(PictureOf(Row("29.99/Buy/SCALE/GOLD")), "addons/textures/STORE-05");
    EXPECT_EQ(TextOf(Row("29.99/TEXT")), "x4200");
    EXPECT_EQ(PictureOf(Row("19.99/SCALE/PACK")), "addons/textures/STORE-PACK-03");
    EXPECT_EQ(PictureOf(Row("19.99/Item-7/GOLD")), "png/QRZ-ITEM-WINDBALL");
    EXPECT_EQ(TextOf(Row("19.99/Item-0")) + TextOf(Row("19.99/Item-7")), "x2200x4");

    ClickOn(Row("cost-pack-92000/more"));
    StepSeconds(0.3);
    Screenshot("store-more");
    EXPECT_EQ(ShownRows(), fullList);
    // More swipes than the list needs, so that it comes to rest at its end.
    for (int swipe = 0; swipe < 5; ++swipe) {
        Swipe(0.2f);
        Screenshot(fmt::format("store-swipe-{}", swipe));
    }
    // The last row has gone from -678 to -1960, so the end of the list lies 1282 further down than
    // before.
    EXPECT_NEAR(Scrolled() - top, 1960 - 678, 10);
    EXPECT_EQ(CoinStoreHandler::GetStoreItem(11006), nullptr);

    ClickOn(Row("cost-pack-92000/more"));
    StepSeconds(0.3);
    EXPECT_EQ(ShownRows(), shortList);
    // Folding the list up again must also bring the scroll back, as the short list has no content
    // at the old position.
    EXPECT_NEAR(Scrolled(), top, 2);
}

// The store's table with one more row, for as long as this lives.
class StoreRowAdded {
public:
    // The shipped rows are copied before anything is changed, because the table's view is shared
    // by the whole game.
    explicit StoreRowAdded(const MBDataStoreList& added)
        : mShipped(MBDataStoreList::view.Rows().begin(), MBDataStoreList::view.Rows().end()) {
        std::vector<MBDataStoreList> rows = mShipped;
        // Inserted before the first row with a higher id, or at the end if there is none, so that
        // rows in order of id stay in order.
        rows.insert(std::ranges::find_if(rows, [&](const auto& row) { return row.id > added.id; }), added);
        Put(rows);
    }
    // Runs however the test ends, so later tests find the shipped table again.
    ~StoreRowAdded() { Put(mShipped); }
    // A copy would put the shipped rows back at its own end, while the original still counts on
    // the added one.
    StoreRowAdded(const StoreRowAdded&) = delete;
    StoreRowAdded& operator=(const StoreRowAdded&) = delete;

private:
    static void Put(const std::vector<MBDataStoreList>& rows) {
        // Reset empties the view, so `rows` must not refer to the view's own rows; both callers
        // pass a separate vector.
        MBDataStoreList::view.Reset(rows.size());
        for (const MBDataStoreList& row : rows) MBDataStoreList::view.Add(row);
    }

    std::vector<MBDataStoreList> mShipped;
};

// The shipped table sells no removal of ads, but the store still lays that offer out when a table has it.
TEST_F(StoreTest, TheFullListMakesRoomForANoAdsOffer) {
    LaunchToMap();
    MBDataStoreList noAds;
    noAds.id = 11006;
    noAds.cost = "3.99";
    noAds.prop = "no_ads";
    // Added after the launch but before the store opens, and named so that it lasts until the end
    // of the test.
    const StoreRowAdded added(noAds);

    ClickTo("MapScreen/Bottom/Store", "StorePopup");
    ClickOn(Row("cost-pack-92000/more"));
    StepSeconds(0.3);
    // The offer takes the height -1304 where the coins began, and every row after it moves down by
    // 132: 1.99 from -1304 to -1436, and the last row from -1960 to -2092.
    const Layout fullList{{"cost-pack-0", 0}, {"cost-pack-11000", -70},  {"4.99", -232},   {"9.99", -452},
                          {"19.99", -672},    {"39.99", -892},           {"79.99", -1112}, {"3.99", -1304},
                          {"1.99", -1436},    {"7.99", -1568},           {"14.99", -1700}, {"29.99", -1832},
                          {"54.99", -1964},   {"cost-pack-92000", -2092}};
    EXPECT_EQ(ShownRows(), fullList);
}

TEST_F(StoreTest, RowsAreThoseOfTheNewestStoreAndMissingOnesTakeNoPlace) {
    LaunchToMap();
    // No store is open yet: asking for more must do no harm, and no row can be found.
    EXPECT_EQ(Lua("CookyStore.ShowMore() return CookyStore.GetStoreItem(11004)"), "nil");
    ClickTo("MapScreen/Top/Coins", "StorePopup");
    PressKey(Key::Escape);
    // Opened again right after the key that closes the first store. The row found below must
    // belong to the new store, whatever becomes of the old one.
    Lua("Flow.OpenStore()");
    AwaitFrame("StorePopup");
    EXPECT_EQ(CoinStoreHandler::GetStoreItem(11004), &WidgetAt(Row("29.99")));

    // The row is given the data of another offer, so the pictures of the items it showed before
    // have to go.
    WidgetAt(Row("19.99")).GetComponent<CoinStoreItem>()->SetData(11001);
    EXPECT_FALSE(Shows(Row("19.99/Item-0")) || Shows(Row("19.99/Item-7"))) << "that offer has no items";
    WidgetAt(Row("19.99")).DestroyNow();
    Lua("CookyStore.ShowLess(FrameUI.StorePopup.u_rows)");
    // With 19.99 destroyed, 1.99 takes its height of -232, and the rows after it move up by the
    // same 192: 29.99 from -556 to -364.
    const Layout closedUp{
        {"cost-pack-0", 0}, {"cost-pack-11000", -70}, {"1.99", -232}, {"29.99", -364}, {"cost-pack-92000", -486}};
    EXPECT_EQ(ShownRows(), closedUp);

    PressKey(Key::Escape);
    StepSeconds(0.5);
    EXPECT_EQ(Lua("CookyStore.GetStoreItem(11004)"), "nil");
}

TEST_F(StoreTest, GrantsWhatIsPaidForOrWatched) {
    OpenStore();
    Buy("19.99");
    Screenshot("store-bought");
    Buy("cost-pack-11000");
    // Refused only from here on, so the two purchases before it are granted and this one must add
    // nothing.
    StandIn::Get().settings.purchase = StandInSettings::Purchase::Refuse;
    Buy("29.99");
    EXPECT_EQ(TextOf("Toast"), "The purchase did not go through.");
    // 500 to start with, 2200 from the pack and 25 from the video: "2,725".
    EXPECT_EQ(TextOf("StorePopup/Body/Coins"), Format("{0:#,##0}", 500 + 2200 + 25));
    EXPECT_EQ(Count("hammer"), 3 + 4);
}

// A table from an update, damaged: its numbers as the host reads them, and rows that no store can sell. The store
// does not sell the removal of ads either, but that is no fault of the table.
TEST_F(StoreTest, RowsThatWouldTakeAwayOrGrantTooMuchAreLeftOut) {
    const std::string rows =
        "id\taddGold\taddItem\tcost\tdiscount\tprop\n"
        "11000\t25\t0\tfree\t\tvideo\n"
        "11001\t-200\t0\t1.99\t\tcoins\n"
        "11002\t99999999999999999999\t0\t7.99\t10%\tcoins\n"
        "11003\t1900\t0\t14.99\t20%\tshiny\n"
        "11004\t2147483647\t0\t29.99\t30%\tcoins\n"
        "11005\t9000\n"
        "11006\t0\t0\t3.99\t\tno_ads\n"
        "11012\t5\t0\t0.99\t\tcoins\n";
    std::filesystem::create_directories(mDataDir / "update");
    // Written as a signed package before the store test launches the game, so that the table is
    // read as an update's would be.
    Files::Replace(mDataDir / "update/store-fix.welm3",
                   test::SignedForGame(test::PackageBytes({{"mb/store_list", rows}})));
    OpenStore();
    for (const char* error :
         {"the row 11001, which grants -200 coins and 0 of each item, less than nothing: the store leaves it out",
          R"(the row 11003, which is of the kind "shiny", which the store does not sell)",
          R"(the row 11005, which is of the kind "", which the store does not sell)",
          "the row 11012, which has no place in the store"}) {
        EXPECT_EQ(mLog.TakeErrors(error), 1) << error;
    }
    EXPECT_TRUE(CoinStoreHandler::GetStoreItem(11006)) << "laid out, if not for sale";
    // Twenty nines wrap in 32 bits, as every whole number of a table does.
    EXPECT_EQ(Lua("Purchases.Goods(11001), Purchases.Goods(11002).coins, Purchases.Goods(11005).coins"),
              "nil, 1661992959, 9000");
    // Asking for the goods of row 11001 reports it once more, apart from the report made when the
    // store was laid out.
    EXPECT_EQ(mLog.TakeErrors("the row 11001, which grants -200 coins"), 1);

    // The first purchase already takes 500 coins past the limit, and the second starts from the
    // limit itself; the count must stop there and not wrap.
    Buy("29.99");
    Buy("29.99");
    EXPECT_EQ(Lua("Profile.Count('coins')"), "2147483647") << "no count goes past what the host's integers hold";
    // Negative amounts are answered with true but change nothing, as the two counts below show.
    EXPECT_EQ(Lua("Profile.Add({coins = -5, hammer = -1}), Profile.Spend({coins = -5})"), "true, true");
    EXPECT_EQ(Count("coins"), 2147483647);
    EXPECT_EQ(Count("hammer"), 3);
}

// A new player's first visit, by clicks alone.
class JourneyTest : public StoreTest {
protected:
    // From the start dialog to the dialog that ends the level.
    void PlayLevel(std::string_view ending) {
        ClickTo("StartPopup/Body/Play", "TutorialOverlay");
        PlayTutorial();
        // One tap a second, and at most 60, until either ending is open; waiting for `ending` then
        // tells whether it was the right one.
        for (int taps = 0; taps < 60 && !IsOpen("WinPopup") && !IsOpen("OutOfMovesPopup"); ++taps) {
            StepSeconds(1);
            const BlockSpace* cell = GreedyPlayer::ChooseTap(*LevelManager::CurrentBoard());
            // No tap is made when the player finds none or when the board is already celebrating
            // its win.
            if (cell && !LevelManager::CurrentBoard()->mInWinState) Click(WindowPointOf(cell->CurrentBlock()->Owner()));
        }
        AwaitFrame(ending);
    }

    void ShortenSecondLevel() const {
        const std::string level = PkgBundleMgr::ABLoadText("zumi-package/zumi_0002", ".json").value();
        const std::size_t start = level.find("\"maxMoves\"");
        // Replaces the text from the field's name up to the next comma, so "maxMoves": 20, becomes
        // "maxMoves": 3, and the rest of the level stays as it is. The field must be followed by a
        // comma.
        WriteOverride("zumi-package/zumi_0002.json",
                      level.substr(0, start) + "\"maxMoves\": 3" + level.substr(level.find(',', start)));
    }

    void Visit() {
        Launch();
        // Has to be done before the second level is loaded; the first one is played as shipped.
        ShortenSecondLevel();
        OpenStartDialog();
        PlayLevel("WinPopup");
        ClickTo("WinPopup/Body/Next", "StartPopup");
        PlayLevel("OutOfMovesPopup");
        ClickOn("OutOfMovesPopup/Body/GoOn");
        StepSeconds(1);
        // All three moves had been used, so the five are those that going on has bought.
        EXPECT_EQ(LevelManager::CurrentBoard()->GetMovesLeft(), 5);
        ClickTo("PlayScreen/Bottom/Pause", "PausePopup");
        ClickTo("PausePopup/Body/Leave", "MapScreen");

        ClickTo("MapScreen/Bottom/Wheel", "WheelPopup");
        ClickOn("WheelPopup/Body/Stop");
        // Long enough for the wheel to slow down and offer its prize.
        StepSeconds(9);
        ClickOn("WheelPopup/Body/Claim");
        ClickTo("WheelPopup/Body/Head/Close", "MapScreen");
        ClickTo("MapScreen/Bottom/Store", "StorePopup");
        Buy("29.99");
        ClickTo("StorePopup/Body/Head/Close", "MapScreen");

        PressKey(Key::Escape);
        AwaitFrame("QuitPopup");
        ClickOn("QuitPopup/Body/Quit");
        EXPECT_TRUE(Engine::IsQuitRequested());
    }

    static std::string Standing() {
        // Reads two labels of the map, so the map must exist when this is called. The text is
        // compared across two processes.
        return fmt::format("{} {} {} {} {}", TextOf("MapScreen/Top/Coins"), TextOf("MapScreen/Top/Stars"),
                           Count("rocket"), Count("bomb"), Count("windball"));
    }
};

TEST_F(JourneyTest, WhatIsWonAndBoughtIsThereAfterARestart) {
    const auto firstRun = [&] {
        Visit();
        Files::Replace(mDataDir / "standing.txt", Standing());
        // Failures in the child do not reach the parent by themselves, so the exit code carries
        // them, along with any logged error. _Exit runs no destructors or exit handlers: only what
        // the game has already saved can be found afterwards.
        std::_Exit(HasFailure() || mLog.TakeErrors("") > 0);
    };
    // Runs the visit in a process of its own, which makes the launch below a true restart with
    // nothing left in memory.
    ASSERT_EXIT(firstRun(), testing::ExitedWithCode(0), "");
    // The child has written the file since, so the parent opens it afresh before launching.
    Preferences::Open(mDataDir / "preferences.json");

    LaunchToMap();
    EXPECT_EQ(Standing(), Files::ReadText(mDataDir / "standing.txt"));
    // 500 to start with, less 100 for going on, plus the 4200 of the pack make 4600; whatever else
    // was won has to lie on top.
    EXPECT_GT(Count("coins"), 500 - 100 + 4200);
    // The second level was left unfinished, so it is still the next one to play.
    EXPECT_EQ(TextOf("MapScreen/Bottom/Play"), "Level 2");
    EXPECT_FALSE(Shows("MapScreen/Bottom/Wheel/Badge"));
}

}  // namespace
}  // namespace kw
