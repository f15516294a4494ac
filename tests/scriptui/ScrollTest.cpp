/*
 * Drives scroll lists, endless pagers, drag-and-drop items and screen-fitted widgets through
 * simulated fingers, frames and Lua calls, then compares positions, shown pages and error texts.
 * The fixtures build on one another: the base fixture turns a JSON fragment into a live scene
 * under its own root and camera, and the derived ones add a list of rows, a pager or a draggable
 * item. Scenes must exist before any finger moves, and widgets need their script-side Init before
 * most other calls. Expected numbers follow from a 720 by 1280 UI and, in the scroll tests, a view
 * 400 units wide and high.
 */
#include <fmt/format.h>

#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider.h"
#include "engine/render/Texture.h"
#include "engine/ui/Panel.h"
#include "playscene/views/CameraSizer.h"
#include "scriptui/drag/DragDropItem.h"
#include "scriptui/scroll/IScrollReferenceSizer.h"
#include "scriptui/scroll/KeshUIGrid.h"
#include "scriptui/scroll/KeshUIScrollEndless.h"
#include "scriptui/scroll/KeshUIScrollObjects.h"
#include "scriptui/scroll/ScrollSurface.h"
#include "scriptui/scroll/SpringScroll.h"
#include "support/GameTest.h"
#include "support/Pixels.h"

namespace kw {
namespace {

// One window pixel is one UI pixel, so the centre of the UI is at (360, 640).
class ScrollTest : public GameTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp(), so the window size is already set
    // when SetUp() runs.
    ScrollTest() {
        mOptions.width = 720;
        mOptions.height = 1280;
    }

    // Builds these children under a UI root of their own, in front of the game's screens.
    SceneObject& Build(std::string_view children) {
        // The doubled braces are fmt escapes for single ones. The children are pasted in after the
        // Eye entry and its comma, so pass bare "name": {...} members without outer braces.
        const std::string json = fmt::format(R"({{"layer": 20, "components": {{"UiRoot": {{}}}}, "children": {{
            "Eye": {{"components": {{"Camera": {{"depth": 50, "background": "#000000"}}, "UiCamera": {{}}}}}}, {}}}}})",
                                             children);
        mRoot = MakeTemplate(json, [](std::string_view) { return Texture::White(); })->Instantiate();
        // The mask must name the same layer as the JSON above, 20, or this camera would not draw
        // what was just built.
        mRoot->GetComponentInChildren<Camera>()->cullingMask = Layers::Mask(20);
        Step();
        return *mRoot;
    }

    // A view of 400 by 400 in the middle, known to scripts as `menu`.
    SceneObject& BuildView(std::string_view viewFields, std::string_view content) {
        // viewFields is pasted inside the braces of KeshUIScrollView and may be empty, while
        // content must be a complete JSON object. Grip is 700 across and the view 400, so a finger
        // that leaves the view by up to 150 is still over the hit box.
        SceneObject& root = Build(fmt::format(R"("Menu": {{
            "components": {{"KeshSVSettings": {{"tabGo": "View/Content"}}}},
            "children": {{
                "Grip": {{"components": {{"Widget": {{"size": 700, "hitBox": true}}, "KeshUIDragScrollView": {{"draggablePanel": "../View"}}}}}},
                "View": {{"components": {{"Panel": {{"clip": [0, 0, 400, 400]}}, "KeshUIScrollView": {{{}}}}},
                         "children": {{"Content": {}}}}}}}}})",
                                              viewFields, content));
        SetGlobal("menu", root.Find("Menu"));
        return *root.Find("Menu/View/Content");
    }

    // Takes offsets from the centre with y pointing up, while window pixels count downwards: At(0,
    // -220) is pixel (360, 860).
    static Vec2 At(float x, float y) { return {360 + x, 640 - y}; }

    // Presses, and moves far enough for a drag to be recognised. That way is not passed on to the content.
    void Grab(Vec2 point) {
        // Grab(At(0, 0)) presses at pixel (300, 640) and moves 60 to the right. Tests can
        // therefore count the content's movement from the point they pass in.
        Press(point - Vec2(60, 0));
        MoveTo(point);
    }

    // A drag that has come to rest before the finger lifts.
    void DragSlowly(Vec2 offset) {
        // Ten even steps, so an offset of -250 moves 25 at a time. The second of rest before the
        // release takes away the speed that would make the content coast, and the wait afterwards
        // lets springs settle before a test reads positions.
        constexpr int kSteps = 10;
        Grab(At(0, 0));
        for (int i = 1; i <= kSteps; ++i) MoveTo(At(offset.x * i / kSteps, offset.y * i / kSteps));
        StepSeconds(1);
        Release(At(offset.x, offset.y));
        StepSeconds(1.5);
    }

    // Holds the latest root. Build() overwrites it without destroying the old scene, so tests that
    // build in a loop call DestroyNow() first.
    Ref<SceneObject> mRoot;
};

// Ten rows make 1000 units of content in a view of 400, so the scroll ranges from 0 to 600.
class ListTest : public ScrollTest {
protected:
    // Ten rows of 100, the first at the top of the view.
    void SetUp() override {
        ScrollTest::SetUp();
        std::string rows;
        for (int i = 0; i < 10; ++i)
            rows += fmt::format(
                R"("Row{}": {{"components": {{"TextureWidget": {{"texture": "white", "size": [300, 100]}}}}}},)", i);
        // Row0 is centred at y = 150 and so covers 100 to 200, where 200 is the view's upper edge.
        // The rows text ends in a comma, which Shadow and Off complete. These two must not
        // lengthen the content: the furthest scroll expected below is still 600.
        mContent =
            BuildView(R"("scale": [0, 1, 0])", R"({"position": [0, 150], "components": {"KeshUIScrollObjects": {}},
            "children": {)" + rows + R"("Shadow": {"tag": "HideWithIn"}, "Off": {"active": false}}})");
        Lua("list = ScrollView.GetScrollObjects(menu)");
        // These calls must raise a script error as long as Init() has not run, so this loop has to
        // stay ahead of the next Lua call.
        for (const char* call : {"ResetPosition()", "RestrainScroll(0)", "SetRestrictBounds()"}) {
            EXPECT_NE(LuaError(fmt::format("list:{}", call)), "") << call << " before Init";
        }
        Lua("list:RepositionNow() list:Init()");
    }

    // Measured from the starting height of 150: 0 is the top of the list, and scrolling towards
    // later rows makes it grow, by 100 a row.
    float Scrolled() const { return mContent->LocalPosition().y - 150; }

    Ref<SceneObject> mContent;
};

TEST_F(ListTest, FollowsTheFingerCoastsAndSpringsBack) {
    // The first handler raises an error after logging. The drag must carry on regardless and reach
    // the finish handler, with the error logged exactly once.
    Lua(R"(log = "" list.OnDragWhenStarted = function() log = log .. "started " error("careless") end
           list.OnDragWhenFinished = function() log = log .. "finished" end)");
    Grab(At(0, 0));
    // The 30 sideways is dropped because the view's scale is [0, 1, 0]. The two upward steps of 40
    // add up to the 80 expected.
    MoveTo(At(30, 40));
    MoveTo(At(30, 80));
    EXPECT_NEAR(Scrolled(), 80, 1);
    EXPECT_EQ(mContent->LocalPosition().x, 0);

    // Released straight after a move, without the rest that DragSlowly() makes, so the content
    // keeps its speed and passes 200.
    Release(At(30, 80));
    StepSeconds(2);
    EXPECT_GT(Scrolled(), 200) << "it coasts";
    EXPECT_EQ(Lua("log"), "started finished");
    EXPECT_EQ(mLog.TakeErrors("careless"), 1);

    // Clearing the handler keeps its error from being raised again by the second drag.
    Lua("list.OnDragWhenStarted = nil list:ResetPosition()");
    Grab(At(0, 0));
    // The first 20 count in full, since the content is still at its end when they begin. The next
    // 200 count half: -20 - 100 = -120.
    MoveTo(At(0, -20));
    MoveTo(At(0, -220));
    EXPECT_NEAR(Scrolled(), -120, 2) << "beyond the end it follows at half speed";
    Release(At(0, -220));
    StepSeconds(3);
    EXPECT_NEAR(Scrolled(), 0, 1);
}

TEST_F(ListTest, IsClippedAndSpringsBackUnderARestingFinger) {
    Lua("list:RestrainScroll(3)");
    Step();
    const Image screen = Screenshot();
    // Samples lie 20 units either side of the view's edges at 200 and -200. With row 3 at the top
    // the rows extend well past both edges, so black at 220 and -220 is the camera background and
    // proves the clipping.
    for (const auto& [y, color] : {std::pair{220, 0x000000}, {180, 0xffffff}, {-180, 0xffffff}, {-220, 0x000000}}) {
        EXPECT_THAT(screen.At(360, 640 - y), IsColor(color)) << y;
    }

    // -50 is 200 below the starting height of 150. SetRestrictBounds() must not move the content
    // by itself. The return to 0 happens while the finger is down, as there is no Release().
    mContent->SetLocalPosition({0, -50, 0});
    Lua("list:SetRestrictBounds()");
    EXPECT_EQ(Scrolled(), -200);
    Press(At(0, 0));
    StepSeconds(2);
    EXPECT_NEAR(Scrolled(), 0, 1);
}

TEST_F(ListTest, JumpsToRowsWithinItsBoundsAndTakesTheWheelOnlyWhenAsked) {
    // Rows 10 and -1 do not exist and leave the scroll at 300. Row 9 would need 900 but is held to
    // 600, the 1000 of content less the 400 of view.
    for (const auto& [row, scrolled] : {std::pair{3, 300}, {10, 300}, {-1, 300}, {9, 600}}) {
        Lua(fmt::format("list:RestrainScroll({})", row));
        EXPECT_NEAR(Scrolled(), scrolled, 1) << row;
    }
    KeshUIScrollView& view = *mContent->GetComponentInParent<KeshUIScrollView>();
    // Starts from the 600 left by the loop above. The factor of 0 has to come first: it must leave
    // the scroll there, so that the drop below 590 can be put down to the factor of 3.
    for (const bool wheel : {false, true}) {
        Lua(fmt::format("ScrollView.SetScrollWheelFactor(menu, {})", wheel ? 3 : 0));
        view.Scroll(0.1f);
        StepSeconds(1);
        EXPECT_EQ(Scrolled() < 590, wheel);
    }
}

TEST_F(ListTest, StepsAreFlooredAndALongFrameMovesASpringOnlyOnce) {
    KeshUIScrollView& view = *mContent->GetComponentInParent<KeshUIScrollView>();
    // The exact sum is kept and the position is its floor: -0.25, -0.125, 0.5 and 1.0 give -1, -1,
    // 0 and 1. Adding to the floored position instead would leave the third step at -1. The
    // fractions are exact in binary, so EXPECT_EQ is fit for them.
    for (const auto& [move, scrolled] : {std::pair{-0.25f, -1}, {0.125f, -1}, {0.625f, 0}, {0.5f, 1}}) {
        view.MoveRelative({0, move, 0});
        EXPECT_EQ(Scrolled(), scrolled) << move;
    }
    // From 1 the target is 101. One very long frame must land there without overshooting, and the
    // spring must then switch itself off.
    view.SpringBy({0, 100, 0});
    StepLongFrame(5);
    EXPECT_NEAR(Scrolled(), 101, 1);
    EXPECT_FALSE(view.Owner().GetComponent<SpringScroll>()->IsEnabled());
}

TEST_F(ListTest, RowsThatFitCanBeKeptStillAndDragsNeedNotBeAnnounced) {
    KeshUIScrollView& view = *mContent->GetComponentInParent<KeshUIScrollView>();
    view.disableDragIfFits = true;
    // Both handlers would write to the log, so the empty log at the end shows that neither ran
    // with smoothDragStart off, even for the drag that moved the list.
    view.smoothDragStart = false;
    Lua(R"(log = "" list.OnDragWhenStarted = function() log = log .. "started " end
           list.OnDragWhenFinished = function() log = log .. "finished" end)");
    // Three rows take 300 of the 400 available and must not move; ten take 1000 and must. The
    // layout is redone after the rows are switched, before the position is reset.
    for (const auto& [rows, moves] : {std::pair{3, false}, {10, true}}) {
        for (int i = 0; i < 10; ++i) mContent->Find(fmt::format("Row{}", i))->SetActive(i < rows);
        Lua("list:RepositionNow() list:ResetPosition()");
        Grab(At(0, 0));
        MoveTo(At(0, 100));
        EXPECT_EQ(Scrolled() > 50, moves) << rows << " rows";
        Release(At(0, 100));
        StepSeconds(2);
    }
    EXPECT_EQ(Lua("log"), "");
}

TEST_F(ScrollTest, RowsStackByTheirHeightsAndGridsByCells) {
    // In List, b is written before a, yet sorting puts a first at 0. Grid skips the inactive
    // child, so a and b fill the first line and c starts the second; centring shifts all of them
    // by (-25, 10).
    SceneObject& root = Build(R"(
        "List": {"components": {"KeshUIScrollObjects": {"padding": 10, "sorted": true}}, "children": {
            "b": {"scale": 0.5, "components": {"Widget": {"size": 100}}}, "a": {"components": {"Widget": {"size": 100}}}, "c": {}}},
        "Grid": {"components": {"KeshUIGrid": {"maxPerLine": 2, "cellWidth": 50, "cellHeight": 20, "pivot": "Center"}},
                 "children": {"a": {}, "off": {"active": false}, "b": {}, "c": {}}},
        "Columns": {"components": {"KeshUIGrid": {"arrangement": "Vertical", "maxPerLine": 2}}, "children": {"a": {}, "b": {}, "c": {}}},
        "Snapped": {"components": {"KeshUIGrid": {"arrangement": "CellSnap", "cellHeight": 0}}, "children": {"a": {"position": [500, 7]}}},
        "Late": {})");
    auto& list = *root.Find("List")->GetComponent<KeshUIScrollObjects>();
    list.Init();
    list.RepositionNow();
    auto& columns = *root.Find("Columns")->GetComponent<KeshUIGrid>();
    // Late joins behind c, and removing the first child moves the rest up: b and c fill the first
    // column and Late opens the second at x = 200.
    columns.AddChild(*root.Find("Late"));
    EXPECT_TRUE(columns.RemoveChild(*columns.GetChild(0)));
    // Snapped/a goes from 500 to 400, a multiple of the 200-wide default cell, while the cell
    // height of 0 leaves its y of 7 untouched.
    for (const auto& [path, place] : {std::pair{"List/a", Vec2(0, 0)},
                                      {"List/b", {0, -130}},
                                      {"List/c", {0, -200}},
                                      {"Grid/a", {-25, 10}},
                                      {"Grid/b", {25, 10}},
                                      {"Grid/c", {-25, -10}},
                                      {"Columns/c", {0, -200}},
                                      {"Columns/Late", {200, 0}},
                                      {"Snapped/a", {400, 7}}}) {
        EXPECT_EQ(Vec2(root.Find(path)->LocalPosition()), place) << path;
    }
}

// Slots are the objects that exist, pages the numbers they show. A pager may have far more pages
// than slots, and the slots are reused as it scrolls.
class PagerTest : public ScrollTest {
protected:
    void BuildPager(std::string_view side, int slots, int pages) {
        // The slot prefab below names this addon. Its callbacks leave the last page they were
        // called for in the globals announced and nearest, where tests read them.
        AddAddon("page", R"(function OnScrollChanged(self) _G.announced = self.Component.GO_index end
                            function OnScrollNearest(self) _G.nearest = self.Component.GO_index end)");
        const std::string_view scale = side == "Horizontal" ? "[1, 0, 0]" : "[0, 1, 0]";
        // The spacing of 400 equals the size of the view, so one page fills it.
        mPager =
            BuildView(fmt::format(R"("side": "ScrollLoop", "scale": {})", scale),
                      fmt::format(R"({{"components": {{"KeshUIScrollEndless": {{"PagedSide": "{}", "mRealSpacing": 400,
                               "PrefabSurf": {{"components": {{"ScrollSurface": {{"m_addon": "page"}}, "Widget": {{"size": 400}}}}}}}}}}}})",
                                  side))
                .GetComponent<KeshUIScrollEndless>();
        Lua("pager = ScrollView.GetScrollEndless(menu)");
        // The first two calls fail because Init() has not run, and Init(0) because a pager needs
        // at least one slot.
        for (const char* call : {"RestrainScroll(1)", "SetLockOnDragMove(true)", "Init(0)"}) {
            EXPECT_NE(LuaError(fmt::format("pager:{}", call)), "") << call;
        }
        // The number of slots is fixed first, then the number of pages. The page given to
        // OnDragingPage is kept in the global snapped, which stays nil until the first call.
        Lua(fmt::format("pager:Init({}) pager:SetCapacity({}) pager.OnDragingPage = function(page) snapped = page end",
                        slots, pages));
    }

    std::string ShownPages() const {
        std::vector<int> pages;
        // Slots not in use are inactive and are left out. Sorting makes the result independent of
        // which slot shows which page.
        for (const auto& slot : mPager->GetTab()) {
            if (slot->Owner().IsActive()) pages.push_back(slot->gid());
        }
        std::ranges::sort(pages);
        return fmt::format("{}", fmt::join(pages, " "));
    }

    int PageInView() const {
        // Looks for an active slot within 3 units of its parent's origin, which allows for a
        // spring that has almost settled. While the view rests between two pages the result is -1.
        for (const auto& slot : mPager->GetTab()) {
            if (slot->Owner().IsActive() && glm::length(slot->Owner().LocalPosition()) < 3) return slot->gid();
        }
        return -1;
    }

    Ref<KeshUIScrollEndless> mPager;
};

TEST_F(PagerTest, ThirtyPagesPassThroughFiveSlotsBothWaysAndSnap) {
    // 250 is more than half the spacing of 400, so each drag should snap one page on. Dragging
    // left or up leads to higher pages.
    for (const auto& [side, forward] : {std::pair{"Horizontal", Vec2(-250, 0)}, {"Vertical", {0, 250}}}) {
        BuildPager(side, 5, 30);
        // Raising the reached page to 30 lets snapping go past the five slots; the next test
        // leaves this out.
        Lua("pager:SetCenterOnChild(true) pager:SetDragReachedPage(30) pager:SetCenterOnIndex(0)");
        for (int page = 1; page < 30; ++page) {
            DragSlowly(forward);
            ASSERT_EQ(PageInView(), page) << side;
        }
        EXPECT_EQ(Lua("snapped, nearest, announced"), "29, 29, 29");
        // Page 29 is the last of 30, so a further drag has to fall back to it.
        DragSlowly(forward);
        EXPECT_EQ(PageInView(), 29);
        for (int page = 28; page >= 0; --page) {
            DragSlowly(-forward);
            ASSERT_EQ(PageInView(), page) << side;
        }
        // 50 is far less than half a page. The view returns to page 0, and the callback reports -1
        // rather than a page number.
        DragSlowly(forward / 5.f);
        EXPECT_EQ(Lua("snapped"), "-1") << "a short drag springs back";
        EXPECT_EQ(PageInView(), 0);
        mRoot->DestroyNow();
    }
}

TEST_F(PagerTest, AtFirstSlotsAnnounceNothingAndSnappingStopsAtTheirNumber) {
    // Filling the slots for the first time must not call OnScrollChanged; an explicit ResetItem()
    // on the slot of page 1 does.
    BuildPager("Horizontal", 5, 30);
    Step();
    EXPECT_EQ(Lua("announced"), "nil");
    Lua("pager:GetTab()[1]:ResetItem()");
    Step();
    EXPECT_EQ(Lua("announced"), "1");

    // Starting at page 4, the first drag reaches page 5, equal to the number of slots. The second
    // is refused and reports -1, although 30 pages exist.
    Lua("pager:SetCenterOnChild(true) pager:SetCenterOnIndex(4)");
    DragSlowly({-250, 0});
    DragSlowly({-250, 0});
    EXPECT_EQ(PageInView(), 5);
    EXPECT_EQ(Lua("snapped"), "-1");
}

TEST_F(PagerTest, PagesThatRunUpwardsAreRecycledButNeverSnap) {
    BuildPager("VerticalBottom", 7, 12);
    Lua("pager:SetCenterOnChild(true)");
    // Ten drags of 320 cover 3200, which is 8 pages of 400, so the nearest page is 8 on the way
    // out and 0 after the way back. snapped is still nil because OnDragingPage was never called.
    for (const auto& [direction, page] : {std::pair{-1, 8}, {1, 0}}) {
        for (int drag = 0; drag < 10; ++drag) DragSlowly({0, 320 * direction});
        EXPECT_EQ(Lua("nearest, snapped"), fmt::format("{}, nil", page));
    }
    EXPECT_EQ(ShownPages(), "0 1 2 3 4 5 6");
}

TEST_F(ScrollTest, TheSpacingOfPagesFollowsTheScreen) {
    using enum KeshUIScrollEndless::Side;
    const SceneObject& root = Build(
        R"("Sizer": {"components": {"IScrollReferenceSizer": {"ReferenceWidth": 800, "ReferenceHeight": 1000}}})");
    // The sizer is reached through this static pointer. The loop changes just its design height,
    // so Calculate() has to work from the current value on every call.
    CameraSizer::main = root.Find("Sizer")->AddComponent<CameraSizer>();
    CameraSizer::main->mDesignWidth = 196;
    struct Case {
        KeshUIScrollEndless::Side side;
        int screenHeight, spacing;
    };
    // Vertical yields the full reference height of 1000 and VerticalBottom a quarter of it.
    // Horizontal shrinks from 400 to 200 as the design height grows.
    for (const auto& [side, screenHeight, spacing] :
         {Case{Vertical, 496, 1000}, {VerticalBottom, 496, 250}, {Horizontal, 496, 400}, {Horizontal, 1996, 200}}) {
        CameraSizer::main->mDesignHeight = screenHeight;
        EXPECT_EQ(root.GetComponentInChildren<IScrollReferenceSizer>()->Calculate(side), spacing);
    }
}

TEST_F(PagerTest, JumpsChooseAWindowOfExistingPages) {
    BuildPager("VerticalBottom", 4, 10);
    // The expected windows start two pages before the target, held between 0 and 6: page 5 starts
    // at 3, page 9 at 6 instead of 7, and page 1 at 0.
    for (const auto& [page, shown] : {std::pair{9, "6 7 8 9"}, {1, "0 1 2 3"}, {5, "3 4 5 6"}}) {
        mPager->RestrainScroll(page);
        EXPECT_EQ(ShownPages(), shown);
        EXPECT_EQ(PageInView(), page);
    }
    // With fewer pages than slots the fourth slot must be inactive, not show a page 3.
    mPager->SetCapacity(3);
    mPager->RestrainScroll(2);
    EXPECT_EQ(ShownPages(), "0 1 2");
}

TEST_F(PagerTest, LocksHoldTheFirstPageOrTheWholeView) {
    BuildPager("Horizontal", 3, 10);
    // The first lock is tried by dragging right, away from the later pages, the second by dragging
    // left towards page 1. The check comes before Release(), so a spring back afterwards cannot
    // hide a movement.
    for (const auto& [lock, direction] : {std::pair{"SetLockOnScroll", 1}, {"SetLockOnDragMove", -1}}) {
        Lua(fmt::format("pager:{}(true)", lock));
        Grab(At(0, 0));
        MoveTo(At(100 * direction, 0));
        EXPECT_EQ(PageInView(), 0) << lock;
        Release(At(100 * direction, 0));
    }
}

// A script may keep a pager, a list or a slot beyond its object's life.
TEST_F(ScrollTest, ScriptsAreToldOfScrollWidgetsThatAreGone) {
    BuildView("", R"({"components": {"KeshUIScrollObjects": {}, "KeshUIScrollEndless": {"mRealSpacing": 400,
        "PrefabSurf": {"components": {"ScrollSurface": {}}}}}})");
    Lua(R"(pager = ScrollView.GetScrollEndless(menu) list = ScrollView.GetScrollObjects(menu)
           list:Init() pager:Init(2) slot = pager:GetTab()[1])");
    mRoot->Find("Menu/View/Content")->DestroyNow();
    // The texts are compared exactly, and the names in them may differ from those a script uses:
    // slot.GO_index is reported as ScrollSurface.gid, and list:ConstrainOffset() as
    // ScrollObjects.ConstraitOffset. Assigning nil to a handler must fail just like assigning a
    // function.
    const std::pair<const char*, const char*> cases[] = {
        {"pager.OnDragingPage = print", "invalid arguments to method: KeshUIScrollEndless.OnDragingPage"},
        {"pager.OnDragWhenFinished = print", "invalid arguments to method: ScrollEndless.OnDragWhenFinished"},
        {"pager.OnDragWhenStarted = nil", "invalid arguments to method: ScrollEndless.OnDragWhenStarted"},
        {"list:ConstrainOffset()", "invalid arguments to method: ScrollObjects.ConstraitOffset"},
        {"list.OnDragWithinBounds = print", "invalid arguments to method: ScrollObjects.OnDragWithinBounds"},
        {"list.OnDragWhenFinished = print", "invalid arguments to method: ScrollObjects.OnDragWhenFinished"},
        {"list.OnDragWhenStarted = print", "invalid arguments to method: ScrollObjects.OnDragWhenStarted"},
        {"slot:ResetItem()", "invalid arguments to method: ScrollSurface.ResetItem"},
        {"return slot.GO_index", "invalid arguments to method: ScrollSurface.gid"},
    };
    for (const auto& [code, error] : cases) EXPECT_EQ(LuaError(code), error) << code;
    // These must answer quietly instead of raising an error. The menu itself still exists but its
    // content is gone, and Grip never had scroll objects.
    EXPECT_EQ(Lua("slot:GetIsNearest(), ScrollView.GetScrollEndless(menu), "
                  "ScrollView.GetScrollObjects(menu:GO_Find('Grip'))"),
              "false, nil, nil");
}

class DragDropTest : public ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        // Root's scale of 2 would show up in the item's place if moving it between parents did not
        // preserve its world position. Basket covers y from -500 to -300, outside the panel's 200.
        Build(R"("Root": {"scale": 2, "components": {"DragDropRoot": {}}},
                 "Basket": {"position": [0, -400], "components": {"Widget": {"size": 200, "hitBox": true}}},
                 "Home": {"components": {"Panel": {"clip": [0, 0, 400, 400]}}, "children": {
                     "Item": {"position": [10, 20], "components": {"Widget": {"size": 160, "hitBox": true}, "DragDropItem": {}}}}})");
        mItem = mRoot->GetComponentInChildren<DragDropItem>();
    }

    // Measured from the scene root, so the result is comparable whether the item hangs under Home
    // or Root. Rounding allows exact comparison.
    Vec2 Place() const { return glm::round(Vec2(mRoot->InverseTransformPoint(mItem->Owner().Position()))); }

    // Turns false once the item is destroyed, which the mid-drag test relies on.
    Ref<DragDropItem> mItem;
};

TEST_F(DragDropTest, ADropIsReportedAndTheItemReturnsReadyForMore) {
    std::string report;
    mItem->onDragDropRelease = [&](SceneObject& item, SceneObject& surface) {
        report += item.Path() + " on " + surface.Name();
    };
    mItem->RecycleStation();
    // The second round shows that the item can be dragged again, and the report emptied by
    // std::exchange that a drop is reported once.
    for (int round = 0; round < 2; ++round) {
        // The item covers x from -70 to 90, so both fingers press on it. The first 60 of movement
        // starts the drag; from (10, 0) to (10, -400) the item then goes from (10, 20) to (10,
        // -380).
        Press(At(-50, 0));
        Press(At(0, 0), 1);
        MoveTo(At(10, 0));
        Release(At(0, 0), 1);
        MoveTo(At(10, -400));
        EXPECT_EQ(Place(), Vec2(10, -380)) << "another finger does not end the drag";
        Release(At(10, -400));
        // The path in the report shows that the item is under Root while the callback runs; by the
        // next check it is back under Home.
        EXPECT_EQ(std::exchange(report, ""), "/Test/Root/Item on Basket");
        EXPECT_EQ(mItem->Owner().Path(), "/Test/Home/Item");
        EXPECT_EQ(Place(), Vec2(10, 20));
    }
}

TEST_F(DragDropTest, AnItemCanStayOrMoveItsStationWithinThePanel) {
    mItem->StayWhenRelease = true;
    Grab(At(10, 0));
    MoveTo(At(10, 500));
    Release(At(10, 500));
    EXPECT_TRUE(mItem->Staying());
    mItem->RecycleStation();
    EXPECT_EQ(Place(), Vec2(10, 20));

    // The finger moves by (30, 500), which would put the item at (40, 520). The panel reaches to
    // 200 and the item is 80 from centre to edge, so y stops at 120. Losing focus ends the drag
    // here in place of a release.
    mItem->StayDragFree = true;
    Grab(At(10, 0));
    MoveTo(At(40, 500));
    Screen::ReportFocus(false);
    EXPECT_EQ(Place(), Vec2(40, 120));
    EXPECT_TRUE(mItem->interactable());
}

TEST_F(DragDropTest, AnItemWhoseHomeIsDestroyedInMidDragGoesWithIt) {
    Grab(At(10, 0));
    // During the drag the item hangs under Root, so destroying Home does not take it along as a
    // child. It must still disappear, and the later move and release must cope with that.
    mRoot->Find("Home")->Destroy();
    MoveTo(At(10, -400));
    Release(At(10, -400));
    EXPECT_FALSE(mItem);
}

TEST_F(ScrollTest, FramesAndPicturesAreFittedBetweenTheirMarkers) {
    // The markers at (500, 300) and (-300, -100) span 800 by 400 around (100, 100), which gives
    // the view's clip size and position. For Photo they span 299 by 700: the scales are 2.99 and
    // 3.5, and PortraitFitShort takes the larger, so 100 by 200 becomes 350 by 700.
    SceneObject& root = Build(R"("Screen": {"components": {"StretchedSticker": {}}},
        "Menu": {"components": {
            "KeshSVSettings": {"tabGo": "View/Content", "TabBarIn": "Bar", "TopSticker": "View", "dragInst": "Grip"},
            "ConstraintSticker": {"widgetContainer": "../Screen", "kTopPosition": "Top", "kBottomPosition": "Bottom", "kConstraint": "Horizontal"}},
          "children": {"Top": {"position": [500, 300]}, "Bottom": {"position": [-300, -100]},
            "Bar": {"components": {"Widget": {}}}, "Grip": {"components": {"BoxCollider": {}}},
            "View": {"components": {"Panel": {}, "KeshUIScrollView": {}}, "children": {"Content": {}}}}},
        "Photo": {"components": {"Widget": {"size": [100, 200]},
            "PhotoFill": {"Container": "../Screen", "topPosition": "Top", "bottomPosition": "Bottom", "scalingInt": "PortraitFitShort"}},
          "children": {"Top": {"position": [299, 700]}, "Bottom": {}}})");
    EXPECT_EQ(root.Find("Menu/View")->GetComponent<Panel>()->ClipArea().Size(), Vec2(800, 400));
    EXPECT_EQ(root.Find("Menu/View")->LocalPosition(), Vec3(100, 100, 0));
    EXPECT_EQ(root.Find("Menu/View/Content")->LocalPosition().x, -295);
    EXPECT_EQ(root.Find("Menu/Bar")->LocalPosition().x, -103);
    EXPECT_EQ(root.Find("Menu/Grip")->GetComponent<BoxCollider>()->size, Vec2(800, 420));
    EXPECT_FALSE(root.Find("Menu/Top")->IsActive());
    EXPECT_EQ(root.Find("Photo")->GetComponent<Widget>()->Size(), Vec2(350, 700));
}

// A top side keeps clear of the lower inset, or of the upper one where the lower is next to nothing.
TEST_F(ScrollTest, PinnedObjectsTakeTheVerticalInsetsCrosswise) {
    struct Case {
        Vec4 insets;  // left, bottom, right, top
        Vec3 top, corner;
    };
    // For Top, x is half the difference of the side insets, (72 - 36) / 2 = 18, and y is 640 - 128
    // = 512, or 640 - 64 = 576 once the lower inset is tiny. Corner lies at -360 + 72 = -288 and,
    // using the upper inset, at -640 + 64 = -576.
    for (const auto& [insets, top, corner] : {Case{{0.1f, 0.1f, 0.05f, 0.05f}, {18, 512, 0}, {-288, -576, 0}},
                                              {{0.1f, 0.001f, 0.05f, 0.05f}, {18, 576, 0}, {-288, -576, 0}}}) {
        Screen::ReportInsets(insets);
        const SceneObject& root = Build(R"("Screen": {"components": {"StretchedSticker": {}}},
            "Top": {"components": {"DelegateSticker": {"widgetContainer": "../Screen", "side": "Top"}}},
            "Corner": {"components": {
                "DelegateSticker": {"widgetContainer": "../Screen", "side": "BottomLeft", "borderPadding": [-0.5, 0]}}})");
        EXPECT_EQ(root.Find("Top")->LocalPosition(), top) << insets.y;
        EXPECT_EQ(root.Find("Corner")->LocalPosition(), corner) << insets.y;
        mRoot->DestroyNow();
    }
}

TEST_F(ScrollTest, PicturesDropOnTabletsUprightOrLying) {
    struct Case {
        int width, height;
        float y;
    };
    // Screens of 4:3 lower the picture by 128 in either orientation, while 16:9 leaves it at 0.
    for (const auto& [width, height, y] : {Case{960, 1280, -128}, {720, 1280, 0}, {1280, 960, -128}, {1280, 720, 0}}) {
        Screen::SetResolution(width, height);
        const SceneObject& root = Build(R"("Screen": {"components": {"StretchedSticker": {}}},
            "Photo": {"components": {"Widget": {"size": [100, 200]},
                "PhotoFill": {"Container": "../Screen", "topPosition": "Top", "bottomPosition": "Bottom", "scalingInt": "PortraitFit"}},
              "children": {"Top": {"position": [300, 700]}, "Bottom": {}}})");
        EXPECT_EQ(root.Find("Photo")->LocalPosition().y, y) << width << " by " << height;
        // The markers span 300 by 700, so the scales are 3 and 3.5. PortraitFit takes the smaller,
        // which keeps the whole picture inside at 300 by 600.
        EXPECT_EQ(root.Find("Photo")->GetComponent<Widget>()->Size(), Vec2(300, 600));
        mRoot->DestroyNow();
    }
}

}  // namespace
}  // namespace kw
