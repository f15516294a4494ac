/*
 * Builds small scenes from JSON, drives them with touches, mouse and keys, and judges the UI
 * toolkit by screenshots, hit tests, draw statistics and a record of events. Show destroys the
 * previous scene, instantiates the new one through a resolver that reads mAssets, and steps a
 * frame; tests then reach into the scene with Find and Get. References taken that way die with the
 * next Show. EventDiary components write into one static string, which TakeEvents hands over and
 * empties, so events of different objects can be compared in the order they came. The gallery test
 * at the end runs on another fixture and loads its art from the game's resources.
 */
#include <ranges>

#include <fmt/format.h>

#include "engine/core/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/core/Utf8.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/effects/LineRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/UiCamera.h"
#include "engine/ui/text/BitmapFont.h"
#include "engine/ui/text/Label.h"
#include "engine/ui/text/TypingEffect.h"
#include "support/Pixels.h"
#include "support/ResourcesTest.h"

namespace kw {
namespace {

// Both the side of the square screen and the height of the UI root. As the two are equal, UI
// coordinates run from -100 to 100 and map to pixels without scaling, which the numbers in the
// tests rely on.
constexpr int kSide = 200;
constexpr Rgba8 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kLit(255);

std::shared_ptr<Asset> Quicksand() {
    const std::string file = Files::ReadText("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf");
    return Asset::Make("Font", "font", "{}", AsBytes(file), nullptr);
}

// "white"; "quarters", red and green over blue and white; "frame", with red corners, blue edges and a green centre.
std::shared_ptr<SpriteAtlas> MakeAtlas() {
    // The image starts out white, and the rows below cover columns 0 to 4 only. The single texel
    // of "white" at column 6 therefore has white neighbours on every side.
    Image image({8, 4}, kLit);
    const std::array rows{std::array{kRed, kGreen, kRed, kBlue, kRed}, std::array{kBlue, kLit, kBlue, kGreen, kBlue},
                          std::array{kLit, kLit, kRed, kBlue, kRed}};
    for (int y = 0; y < 3; ++y) std::ranges::copy(rows[y], &image.At(0, y));
    // A sprite's natural size is its texels divided by its density: "white" is 1 / 0.05 = 20 UI
    // pixels wide, "quarters" 2 / 0.1 = 20 and "frame" 3 / 0.1 = 30. Point filtering keeps
    // neighbouring colours from mixing when a texel is stretched.
    return SpriteAtlas::Create(Texture::FromImage(image, {.filter = FilterMode::Point}),
                               {{.name = "white", .rect = {6, 1, 1, 1}, .density = 0.05f},
                                {.name = "quarters", .rect = {0, 0, 2, 2}, .density = 0.1f},
                                {.name = "frame", .rect = {2, 0, 3, 3}, .border = Vec4(1), .density = 0.1f}});
}

// Writes down the events of its object.
class EventDiary : public Component, public WidgetEvents {
    KW_TYPE(EventDiary, Component);

public:
    // Shared by the diaries of a scene, so that the order of events between two objects can be
    // checked.
    static inline std::string entries;
    // Lets a test act in the middle of an event, for instance to change the current touch or to
    // throw.
    std::function<void(std::string_view)> onEvent;

    void OnHover(bool isOver) override { Note(isOver ? "hover" : "leave"); }
    void OnPress(bool pressed) override { Note(pressed ? "press" : "release"); }
    // Reads the touch being handled, so it may run only while the camera is delivering an event. A
    // finger shows up as its number, a mouse button as a negative one.
    void OnClick() override { Note(fmt::format("click{}", UiCamera::CurrentTouch()->id)); }
    void OnSelect(bool selected) override { Note(selected ? "select" : "deselect"); }
    void OnTooltip(bool show) override { Note(show ? "tip" : "untip"); }
    void OnScroll(float delta) override { Note(fmt::format("scroll{}", delta)); }
    void OnDragStart() override { Note("start"); }
    // Records the horizontal part alone; vertical movement leaves no trace in the diary.
    void OnDrag(Vec2 delta) override { Note(fmt::format("drag{}", delta.x)); }
    void OnDragEnd() override { Note("end"); }
    void OnDragOver() override { Note("over"); }
    void OnDragOut() override { Note("out"); }
    void Ring() { Note("ring"); }

private:
    // The entry is written before the callback runs, so an event stays on record even when the
    // callback throws.
    void Note(const std::string& event) {
        entries += fmt::format("{}{}.{}", entries.empty() ? "" : " ", Owner().Name(), event);
        if (onEvent) onEvent(event);
    }
};

KW_DEFINE_TYPE(EventDiary) {
    // Makes Ring callable by name, which is how "message": "Ring" in a control's JSON finds it.
    type.Message("Ring", &EventDiary::Ring);
}

std::string TakeEvents() {
    return std::exchange(EventDiary::entries, {});
}

// Around the pixels that are at least half as bright as white in a channel.
Rect InkOf(const Image& shot, int channel = 0) {
    // Starts inside out, with its minimum at the far corner, so that the first bright pixel sets
    // both ends. The maximum is exclusive: a lone pixel at (3, 4) gives {3, 4} to {4, 5}. A
    // picture without ink returns the inverted rectangle.
    Rect ink{Vec2(shot.Size()), Vec2(0)};
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            if (shot.At(x, y)[channel] >= 128) ink = ink.Union({Vec2(x, y), Vec2(x + 1, y + 1)});
        }
    }
    return ink;
}

// A square screen on which a UI pixel is a pixel.
class ToolkitTest : public EngineTest {
protected:
    // The constructor runs before SetUp, so the size is in place when the base class sets up.
    ToolkitTest() { mOptions.width = mOptions.height = kSide; }

    void SetUp() override {
        EngineTest::SetUp();
        // Without a UiCamera there would be nothing to cast rays or send events to the widgets.
        AddCamera().Owner().AddComponent<UiCamera>();
        mAssets = {{"a", MakeAtlas()}, {"font", Quicksand()}};
    }

    void TearDown() override {
        // The textures and the font are let go while the engine is still up, as it is the base
        // class that takes it down.
        mAssets.clear();
        EngineTest::TearDown();
        TakeEvents();  // what a test did not look at is no other test's
    }

    // Replaces what was shown by a root with these children.
    void Show(std::string_view children) {
        // The old scene goes at once, before the new one is built, so the two are never drawn or
        // hit together.
        if (mRoot) mRoot->DestroyNow();
        // The children are pasted between braces as they are: pass a list of "name": {...} pairs
        // without braces around the whole.
        const std::string json =
            fmt::format(R"({{"components": {{"UiRoot": {{"height": {}}}}}, "children": {{{}}}}})", kSide, children);
        // An asset is looked up by the part of its name before the '#', and that asset finds the
        // part after it. A test that needs an asset of its own must put it into mAssets before it
        // calls Show.
        mRoot = MakeTemplate(json, [this](std::string_view name) { return mAssets[std::string(name)]; })->Instantiate();
        // Tests may look at draw calls and frame statistics straight after Show, and those exist
        // only once a frame has run.
        Step();
    }

    // The object is named "A" and stands in the centre of the screen. The fields are the
    // component's own, without braces.
    void ShowOne(std::string_view type, std::string_view fields) {
        Show(fmt::format(R"("A": {{"components": {{"{}": {{{}}}}}}})", type, fields));
    }

    // A comma stands before the given fields, so they must not be empty.
    Label& ShowLabel(std::string_view fields) {
        ShowOne("Label", fmt::format(R"("font": "font", {})", fields));
        return Get<Label>("A");
    }

    // Paths start below the root and use slashes, as in "View/Out"; "." is the root itself.
    SceneObject& Find(std::string_view path) { return *Ref(mRoot->Find(path)); }

    template <class T>
    T& Get(std::string_view path) {
        return *Ref(Find(path).GetComponent<T>());
    }

    // From UI pixels.
    static Vec2 At(float x, float y) { return {kSide / 2 + x, kSide / 2 - y}; }

    // The colours at points in UI pixels, by their initials; a dot for black.
    static std::string Colors(std::initializer_list<Vec2> points) {
        // Taking the screenshot also brings earlier changes to the screen, so callers need no Step
        // between a setter and this. One picture serves the whole list of points.
        const Image shot = Screenshot();
        std::string initials;
        for (const Vec2& point : points) {
            const glm::ivec2 at = At(point.x, point.y);
            const Rgba8 pixel = shot.At(at.x, at.y);
            // The channels form a three-bit index with red as 1, green as 2 and blue as 4. Yellow,
            // for example, is 1 + 2 = 3, the 'Y' in the string.
            initials += ".RGYBMCW"[(pixel.r > 127) | (pixel.g > 127) << 1 | (pixel.b > 127) << 2];
        }
        return initials;
    }

    // Raycast counts y upwards while pictures count it downwards, so At must not be used here: UI
    // point (0, 25) is (100, 125) for the ray but pixel (100, 75) in a screenshot. A miss gives an
    // empty string.
    static std::string HitAt(float x, float y) {
        const auto hit = UiCamera::Raycast(Vec2(x, y) + kSide / 2.f);
        return hit ? hit->object->Name() : "";
    }

    std::map<std::string, std::shared_ptr<Asset>> mAssets;
    Ref<SceneObject> mRoot;
};

// Drawing.

TEST_F(ToolkitTest, WhatIsDrawnOnTopIsWhatIsHit) {
    Show(R"("R": {"components": {"SpriteWidget": {"sprite": "a#white", "color": "#ff0000", "hitBox": true}}},
            "G": {"components": {"SpriteWidget": {"sprite": "a#white", "color": "#00ff00", "hitBox": true}}},
            "Inner": {"components": {"Panel": {"depth": -1}}, "children": {
              "B": {"components": {"SpriteWidget": {"sprite": "a#white", "color": "#0000ff", "hitBox": true, "depth": 9}}}}})");
    // The objects are named after the initials of their colours, so "GG" says that the green one
    // is both seen and hit. Drawing and hit testing must agree at every step below.
    const auto top = [&] { return Colors({{0, 0}}) + HitAt(0, 0); };
    EXPECT_EQ(top(), "GG") << "tree order";
    Get<Widget>("R").SetDepth(1);
    EXPECT_EQ(top(), "RR") << "widget depth";
    // The blue widget's depth of 9 did not help it while its panel lay at -1: panels are compared
    // first, widgets within them.
    Get<Panel>("Inner").SetDepth(0);
    EXPECT_EQ(top(), "BB") << "over the root's own panel at the same depth";
    Get<Panel>("Inner").SetDepth(1);
    EXPECT_EQ(top(), "BB") << "panel depth";
    Get<Panel>("Inner").SetSortingLayer(SortingLayer::Background);
    EXPECT_EQ(top(), "RR") << "sorting layer";
    // Red now sits in the background panel too, so green, alone in the root's panel, comes out on
    // top.
    Find("R").SetParent(&Find("Inner"));
    EXPECT_EQ(top(), "GG") << "another panel";
    Find("G").DestroyNow();
    EXPECT_EQ(top(), "BB");
    // 1100 UI pixels are 11 world units, at 100 pixels to a unit. The ray misses as well, hence a
    // dot and no name.
    Find("Inner").SetLocalPosition({0, 0, 11 * kSide / 2});
    EXPECT_EQ(top(), ".") << "beyond the far plane";
}

TEST_F(ToolkitTest, PanelsAndSpriteRenderersShareOneOrder) {
    // The white square's panel names no sorting layer itself. That it covers "Behind", despite
    // that one's order of 9, shows that it has taken "Header" from the panel above it. "Before" is
    // in the same layer with a higher order and lies over the square.
    Show(R"("Frame": {"components": {"Panel": {"sortingLayer": "Header"}}, "children": {
              "A": {"components": {"Panel": {}, "SpriteWidget": {"sprite": "a#white", "size": 80}}}}},
            "Behind": {"position": [-20, 0], "components": {"SpriteRenderer": {"sprite": "a#quarters", "sortingOrder": 9}}},
            "Before": {"position": [20, 0], "components": {
              "SpriteRenderer": {"sprite": "a#quarters", "sortingLayer": "Header", "sortingOrder": 1}}})");
    EXPECT_EQ(Colors({{-25, 5}, {15, 5}}), "WR");
}

TEST_F(ToolkitTest, PanelsHandDownAlphaAndClipping) {
    Show(R"("Outer": {"components": {"Panel": {"clip": [0, 0, 100, 100], "softness": [20, 0]}}, "children": {
              "Inner": {"position": [0, 50], "components": {"Panel": {"clip": [0, 0, 200, 100]}}, "children": {
                "A": {"components": {"SpriteWidget": {"sprite": "a#white", "size": 400, "hitBox": true}}}}}}})");
    // The outer area spans -50 to 50 both ways, the inner one -100 to 100 across and 0 to 100 up.
    // What is left is x from -50 to 50 and y from 0 to 50; each of the last three points lies 5
    // pixels beyond a different edge of it.
    EXPECT_EQ(Colors({{0, 25}, {0, 55}, {0, -5}, {55, 25}}), "W...");
    EXPECT_EQ(HitAt(0, 25) + HitAt(0, 55) + HitAt(0, -5) + HitAt(55, 25), "A");
    // Pixel (140, 75) is UI point (40, 25), 10 pixels inside the right edge, and the soft edge is
    // 20 wide.
    EXPECT_NEAR(Screenshot().At(140, 75).r, 128, 15) << "half way through the soft edge";

    Get<Panel>("Outer").SetAlpha(0.5f);
    Get<Widget>("Outer/Inner/A").SetAlpha(0.5f);
    // Panel and widget alpha multiply: 0.5 * 0.5 * 255 is about 64.
    EXPECT_NEAR(Screenshot().At(100, 75).r, 64, 2);

    Get<Panel>("Outer").SetAlpha(1);
    // Nearly invisible, at 0.008 * 255 or about 2 of 255, yet it must still take hits. Hits stop
    // when the panel's alpha is zero, and then the draw calls go too.
    Get<Widget>("Outer/Inner/A").SetAlpha(0.008f);
    EXPECT_EQ(HitAt(0, 25), "A");
    Get<Panel>("Outer").SetAlpha(0);
    Step();
    EXPECT_EQ(HitAt(0, 25), "");
    EXPECT_TRUE(DrawCall::Active().empty());
}

// The clip area of 100 reaches from -50 to 50. What lies wholly beyond an edge costs the draw list nothing; what
// reaches over one, if only with a turned corner, is drawn as before.
TEST_F(ToolkitTest, AClipAreaLeavesOutWhatItHidesWhole) {
    Show(R"("View": {"components": {"Panel": {"clip": [0, 0, 100, 100]}}, "children": {
              "In": {"components": {"SpriteWidget": {"sprite": "a#white", "size": 20}}},
              "Turned": {"position": [60, 0], "rotation": 45, "components": {"SpriteWidget": {"sprite": "a#white", "size": 20}}},
              "Out": {"position": [0, 70], "scale": [1, -1], "components": {"SpriteWidget": {"sprite": "a#white", "size": 20}}}}})");
    // The turned square's half diagonal is 14.1, so its left corner reaches 60 - 14.1 = 45.9 and
    // covers x = 48. Unturned it would end exactly at the edge of 50. "Out" covers 60 to 80 and is
    // mirrored, so its upper and lower edges have changed places.
    EXPECT_EQ(Colors({{0, 0}, {48, 0}, {0, 48}}), "WW.");
    const int quads = Graphics::LastFrame().quads;
    // At 65 the corner ends at 50.9, just outside, and one quad must disappear from the frame.
    Find("View/Turned").SetLocalPosition({65, 0, 0});
    Step();
    EXPECT_EQ(Graphics::LastFrame().quads, quads - 1);
    // Now "Out" covers 45 to 65 and reaches into the area, which makes up for the quad lost above.
    Find("View/Out").SetLocalPosition({0, 55, 0});
    Step();
    EXPECT_EQ(Graphics::LastFrame().quads, quads);
    EXPECT_EQ(Colors({{0, 0}, {48, 0}, {0, 48}}), "W.W");
}

// What was found hidden is looked at again when the clip area changes, or the widget grows or is scaled along either
// axis or turned where it stands.
TEST_F(ToolkitTest, AWidgetAtRestShowsAgainWhenItsClipAreaOrItsSizeChanges) {
    Show(R"("View": {"components": {"Panel": {"clip": [0, 0, 100, 100]}}, "children": {
              "Out": {"position": [0, 70], "components": {"SpriteWidget": {"sprite": "a#white", "size": 20}}}}})");
    EXPECT_EQ(Colors({{0, 45}}), ".");
    // The count without the hidden widget. Each later check is either this number or one more, so
    // every change has to be undone before the next one is tried.
    const int quads = Graphics::LastFrame().quads;

    // The area now reaches up to 80 and the widget spans 60 to 80.
    Get<Panel>("View").SetClipArea(Rect::Around({0, 0}, {100, 160}));
    Step();
    EXPECT_EQ(Graphics::LastFrame().quads, quads + 1);
    EXPECT_EQ(Colors({{0, 75}}), "W");
    // Smaller again, and just short of the widget's lower edge at 60.
    Get<Panel>("View").SetClipArea(Rect::Around({0, 0}, {100, 118}));
    Step();
    EXPECT_EQ(Graphics::LastFrame().quads, quads);

    Get<Panel>("View").SetClipArea(Rect::Around({0, 0}, {100, 100}));
    Step();
    EXPECT_EQ(Graphics::LastFrame().quads, quads);
    // 60 high around y = 70 spans 40 to 100, so the lowest 10 pixels come into view. The scale of
    // 3 further down gives the same span by another route.
    Get<SpriteWidget>("View/Out").SetSize(20, 60);
    Step();
    EXPECT_EQ(Graphics::LastFrame().quads, quads + 1);
    EXPECT_EQ(Colors({{0, 45}}), "W");

    Get<SpriteWidget>("View/Out").SetSize(20, 20);
    Step();
    EXPECT_EQ(Graphics::LastFrame().quads, quads);
    SceneObject& out = Find("View/Out");
    out.SetLocalScale({1, 3, 1});
    Step();
    EXPECT_EQ(Graphics::LastFrame().quads, quads + 1);
    EXPECT_EQ(Colors({{0, 45}}), "W");
    out.SetLocalScale({1, 1, 1});
    Step();
    EXPECT_EQ(Graphics::LastFrame().quads, quads);
    // Wider, but still 60 to 80 in height, so it stays hidden. Only the quarter turn that follows
    // makes the 60 pixels stand upright.
    Get<SpriteWidget>("View/Out").SetSize(60, 20);
    Step();
    EXPECT_EQ(Graphics::LastFrame().quads, quads);
    out.SetLocalEulerAngles({0, 0, 90});
    Step();
    EXPECT_EQ(Graphics::LastFrame().quads, quads + 1);
    EXPECT_EQ(Colors({{0, 45}}), "W");

    // Beside the area, and widened.
    out.SetLocalEulerAngles({0, 0, 0});
    out.SetLocalPosition({70, 0, 0});
    Get<SpriteWidget>("View/Out").SetSize(20, 20);
    Step();
    EXPECT_EQ(Graphics::LastFrame().quads, quads);
    // The horizontal counterpart: 20 * 3 = 60 wide around x = 70 spans 40 to 100.
    out.SetLocalScale({3, 1, 1});
    Step();
    EXPECT_EQ(Graphics::LastFrame().quads, quads + 1);
    EXPECT_EQ(Colors({{45, 0}}), "W");
}

// The bounds of a tree come out the same, to the last bit, whether its corners climb one by one or the bounds of its
// parts are taken up at once.
TEST_F(ToolkitTest, BoundsOfATreeAreThoseOfItsCorners) {
    // Fractions that binary floats cannot hold exactly, a negative scale, a turn out of the plane
    // and a scale of zero: sums taken in a different order would differ in their last bits here.
    Show(R"("Box": {"position": [10.3, -0.7], "scale": [1.37, 0.61], "children": {
              "A": {"position": [3.1, 7.9], "scale": [-1.13, 2.7], "components": {"Widget": {"size": [33, 17]}},
                    "children": {"Deep": {"position": [-40.2, 11.1], "scale": 0.33, "components": {"Widget": {"size": 9}}}}},
              "B": {"position": [-30, 0.45], "rotation": [0, 30, 20], "components": {"Widget": {"size": 10}},
                    "children": {"Under": {"position": [5.5, 6.6], "scale": 1.7, "components": {"Widget": {"size": 7}}}}},
              "C": {"position": [0, 0], "scale": [1, 0], "components": {"Widget": {"size": 40}}}}})");
    const SceneObject& box = Find("Box");
    // The form with two arguments stands for the climb corner by corner, the one with a single
    // argument for the bounds put together from parts. The loop takes the first child in again,
    // which does not alter a union.
    Rect climbed = Widget::RelativeBounds(*box.Children().front(), box);
    for (const SceneObject* part : box.Children()) climbed = climbed.Union(Widget::RelativeBounds(*part, box));
    EXPECT_EQ(Widget::RelativeBounds(box), climbed);
}

// Bounds measured once are kept for each part until something under it changes. After each change they must be those
// that a fresh walk over every corner finds.
TEST_F(ToolkitTest, KeptBoundsFollowEveryChangeUnderTheTree) {
    Show(R"("Box": {"children": {
              "Slots": {"children": {
                "A": {"position": [-30, 0], "children": {
                  "Icon": {"position": [4, 5], "components": {"SpriteWidget": {"sprite": "a#white"}}},
                  "Pin": {"position": [-2, 30], "components": {"Widget": {"size": 6}}}}},
                "B": {"position": [30, 0], "children": {
                  "Deep": {"children": {"Mark": {"position": [1.5, -3.25], "components": {"Widget": {"size": 7}}}}}}},
                "Off": {"active": false, "position": [300, 0], "components": {"Widget": {"size": 5}}}}}}})");
    SceneObject& box = Find("Box");
    // Measures from scratch for comparison. It is called after each change, so it sees the
    // children as they are then.
    const auto walked = [&box] {
        Rect rect = Widget::RelativeBounds(*box.Children().front(), box);
        for (const SceneObject* part : box.Children()) rect = rect.Union(Widget::RelativeBounds(*part, box));
        return rect;
    };
    // The changes build on one another and must keep their order. By the time "Off" moves under
    // "A", for example, that part is scaled by 2, so keeping its local x of 300 puts its centre at
    // -30 + 2 * 300 = 570.
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"a picture changes", [&] { Get<SpriteWidget>("Box/Slots/A/Icon").SetSpriteName("frame"); }},
        {"a widget is disabled", [&] { Get<Widget>("Box/Slots/A/Pin").SetEnabled(false); }},
        {"a slot moves", [&] { Find("Box/Slots/B").SetLocalPosition(Vec3(55.5f, -8, 0)); }},
        {"a deep part moves", [&] { Find("Box/Slots/B/Deep/Mark").SetLocalPosition(Vec3(90, 41, 0)); }},
        {"a part is scaled", [&] { Find("Box/Slots/A").SetLocalScale(Vec3(2, 0.5f, 1)); }},
        {"a part turns", [&] { Find("Box/Slots/B/Deep").SetLocalEulerAngles(Vec3(0, 0, 30)); }},
        {"a bare widget is added", [&] { Find("Box/Slots/B/Deep").AddComponent<Widget>(); }},
        {"a part comes on", [&] { Find("Box/Slots/Off").SetActive(true); }},
        {"a part goes off", [&] { Find("Box/Slots/B").SetActive(false); }},
        {"a widget is resized", [&] { Get<Widget>("Box/Slots/Off").SetSize(120, 3); }},
        {"a part moves elsewhere",
         [&] { Find("Box/Slots/Off").SetParent(&Find("Box/Slots/A"), Keep::LocalPlacement); }},
        {"a widget is added", [&] { Find("Box/Slots/A").AddComponent<Widget>().SetSize(200, 200); }},
        {"a widget goes", [&] { Get<Widget>("Box/Slots/A").DestroyNow(); }},
        {"a part is destroyed", [&] { Find("Box/Slots/A/Icon").DestroyNow(); }},
    };
    for (const auto& [name, change] : changes) {
        // Needed twice over: this makes sure that bounds are kept before the change, so that stale
        // ones would be noticed, and it proves that the change mattered. A new entry whose effect
        // is swallowed by a larger part fails the second expectation.
        const Rect before = Widget::RelativeBounds(box);
        change();
        EXPECT_EQ(Widget::RelativeBounds(box), walked()) << name;
        EXPECT_NE(Widget::RelativeBounds(box), before) << name;
    }
}

TEST_F(ToolkitTest, TheConstrainOffsetPullsSmallContentInAndLargeContentOver) {
    ShowOne("Panel", R"("clip": [0, 0, 120, 100], "softness": [10, 0])");
    const Panel& panel = Get<Panel>("A");
    // Softness narrows the area to -50 to 50 across; it is -50 to 50 in height anyway. This
    // content covers 0 to 20 and needs no move.
    EXPECT_EQ(panel.ConstrainOffset(Rect::Around({10, 10}, {20, 20})), Vec2(0, 0));
    // It covers 50 to 70 across and -80 to -60 in height, so it moves by 50 - 70 = -20 and by -50
    // + 80 = 30.
    EXPECT_EQ(panel.ConstrainOffset(Rect::Around({60, -70}, {20, 20})), Vec2(-20, 30));
    // Larger than the area both ways: -60 to 140 across already covers it, but -280 to 20 in
    // height leaves a gap below the top edge, closed by moving up 30.
    EXPECT_EQ(panel.ConstrainOffset(Rect::Around({40, -130}, {200, 300})), Vec2(0, 30));
}

TEST_F(ToolkitTest, DrawTypes) {
    struct Case {
        // Begins with the value of "sprite", which the format string below leaves open, and may go
        // on with further fields.
        const char* fields;
        const char* colors;
    };
    // The corners clockwise from the top left, two points on the top edge and one above the middle.
    for (const auto& [fields, colors] : {
             // The widget spans -40 to 40. Filling 0.3 of it shows 24 pixels, up to x = -16 or
             // down to y = 16. The clockwise 0.4 is 144 degrees from the top, which takes in the
             // lower right corner at 135 but not the lower left one at 225.
             Case{R"("a#quarters")", "RGWBRGG"},
             {R"("a#quarters", "flip": "Horizontally")", "GRBWGRR"},
             {R"("a#quarters", "flip": "Both")", "WBRGWBB"},
             {R"("a#quarters", "type": "Tiled")", "RGWBGGW"},
             {R"("a#quarters", "type": "Filled", "fillAmount": 0.3)", "R..BR.."},
             {R"("a#quarters", "type": "Filled", "fillAmount": 0.3, "fillDirection": "Down")", "RG..RG."},
             {R"("a#quarters", "type": "Filled", "fillAmount": 0.4, "fillDirection": "Clockwise")", ".GW..GG"},
             {R"("a#frame")", "RRRRBBG"},
             {R"("a#frame", "type": "Simple")", "RRRRRBG"},
             {R"("a#frame", "type": "Advanced", "edges": "Tile", "centre": "Hide")", "RRRRBB."},
         }) {
        ShowOne("SpriteWidget", fmt::format(R"("size": 80, "sprite": {})", fields));
        // The last three points tell the types apart. A frame with fixed corners of 10 pixels is
        // blue at x = -25, while a plainly stretched one is still red there, its corners being 80
        // / 3 = 26.7 wide. Tiles are 20 wide, so (11, 5) falls into the lower right quarter of
        // one, which is white.
        EXPECT_EQ(Colors({{-35, 35}, {35, 35}, {35, -35}, {-35, -35}, {-25, 35}, {11, 35}, {11, 5}}), colors) << fields;
    }
}

TEST_F(ToolkitTest, SizesAndBounds) {
    Show(R"("Box": {"position": [10, 0], "scale": 2, "children": {
              "A": {"components": {"SpriteWidget": {"sprite": "a#quarters", "pivot": "TopLeft"}}},
              "B": {"position": [-30, 0], "components": {"TextureWidget": {"size": 10, "hitBox": true}}},
              "Off": {"active": false, "components": {"Widget": {"size": 500}}}}})");
    // "A" hangs from its top left corner and covers 0 to 20 by -20 to 0; "B" covers -35 to -25 by
    // -5 to 5. The inactive widget of 500 does not count. The box's own scale and position come in
    // with the next line: 2 * -35 + 10 = -60.
    EXPECT_EQ(Widget::RelativeBounds(Find("Box")), (Rect{{-35, -20}, {20, 5}}));
    EXPECT_EQ(Widget::RelativeBounds(Find("Box"), *mRoot), (Rect{{-60, -40}, {50, 10}}));
    // World units: the right edge of 50 UI pixels divided by 100.
    EXPECT_NEAR(Widget::AbsoluteBounds(Find("Box")).max.x, 0.5f, 1e-5f);

    auto& widget = Get<TextureWidget>("Box/B");
    widget.SetTexture(Texture::FromImage(Image({101, 51}, kLit)));
    widget.MakePixelPerfect();
    // Odd sizes are rounded up to even ones, 101 by 51 to 102 by 52. The aspect lock then works
    // from the rounded size: half the height gives half the width.
    EXPECT_EQ(widget.Size(), Vec2(102, 52));
    widget.SetAspectLock(AspectLock::BasedOnHeight);
    widget.SetHeight(26);
    EXPECT_EQ(widget.Size(), Vec2(51, 26));
    // The collider made for "hitBox" has to follow the widget's size, or hits would no longer
    // match the picture.
    EXPECT_EQ(Get<BoxCollider>("Box/B").size, Vec2(51, 26));

    EXPECT_THROW(ShowOne("SpriteWidget", R"("sprite": "a#nothing")"), DataError);
}

TEST_F(ToolkitTest, ATextureKeepsItsAspectAndTakesAShader) {
    mAssets["wide"] = Texture::FromImage(Image({20, 10}, kGreen));
    ShowOne("TextureWidget", R"("texture": "wide", "size": 100, "fixedAspect": true)");
    // Twice as wide as high, the picture fills the 100 pixels across and only 50 in height,
    // centred.
    EXPECT_EQ(InkOf(Screenshot(), 1), (Rect{{50, 75}, {150, 125}}));

    Get<Widget>("A").SetShader(Shader::Find(Shader::kGrey));
    const Rgba8 pixel = Screenshot().At(100, 100);
    // Equal channels show that the colour is gone; the lower limit rules out a black pixel, which
    // would pass as grey.
    EXPECT_TRUE(pixel.r > 50 && pixel.r == pixel.g && pixel.g == pixel.b);
}

// Makes its sprites anew once their texture has been destroyed.
class OnDemandAtlas : public Asset {
public:
    std::shared_ptr<Asset> FindPart(std::string_view part) override {
        // Runs whenever a sprite is looked up by name, so a widget that asks again after its
        // texture was destroyed receives a sprite from a new atlas.
        if (!loaded || loaded->GetTexture()->IsExpired()) loaded = MakeAtlas();
        return loaded->FindPart(part);
    }

    std::shared_ptr<SpriteAtlas> loaded;
};

TEST_F(ToolkitTest, AHiddenWidgetsTextureCanBeUnloadedAndComesBack) {
    const auto atlas = std::make_shared<OnDemandAtlas>();
    mAssets["lazy"] = atlas;
    ShowOne("SpriteWidget", R"("sprite": "lazy#white")");
    // Keeping the old texture object alive also keeps its address from being reused, so the
    // comparison at the end cannot mistake a new texture for it.
    const std::shared_ptr<Texture> first = atlas->loaded->GetTexture();
    EXPECT_TRUE(DrawCall::CheckActiveTexture(first.get()));

    const int drawIndex = DrawCall::drawIndex;
    Get<Panel>(".").SetAlpha(0);
    Step();
    // Hiding the last widget must rebuild the draw calls. While one still referred to the texture,
    // unloading it would pull it from under the renderer.
    EXPECT_NE(DrawCall::drawIndex, drawIndex);
    EXPECT_FALSE(DrawCall::CheckActiveTexture(first.get()));

    // The texture counts as expired from here on, although the pointer above still holds the
    // object.
    AssetStore::Destroy(*first);
    Get<Panel>(".").SetAlpha(1);
    EXPECT_EQ(Colors({{0, 0}}), "W");
    EXPECT_NE(atlas->loaded->GetTexture(), first);
}

TEST_F(ToolkitTest, ARenderCallbackGetsADrawCallAndAMaterialOfItsOwn) {
    Show(R"("A": {"position": [-20, 0], "components": {"SpriteWidget": {"sprite": "a#white"}}},
            "B": {"position": [20, 0], "components": {"SpriteWidget": {"sprite": "a#white"}}})");
    const auto shared = std::make_shared<Material>(Shader::Find(Shader::kFill));
    shared->SetFloat("_Fill", 1);
    Widget &a = Get<Widget>("A"), &b = Get<Widget>("B");
    a.SetMaterial(shared);
    b.SetMaterial(shared);
    Step();
    // The starting point: same material and same atlas mean one shared draw call, which the
    // callback then has to split.
    EXPECT_EQ(a.GetDrawCall(), b.GetDrawCall());

    // The callback changes the material it is given. If that were still the shared one, the left
    // square would vanish along with the right.
    b.AddRenderCallback(nullptr, [](Material& material) { material.SetFloat("_Fill", 0); });
    EXPECT_EQ(Colors({{-20, 0}, {20, 0}}), "W.");
    // The queues must be more than one apart, which leaves room for something to be drawn between
    // the two.
    EXPECT_GT(b.GetDrawCall()->renderQueue - 1, a.GetDrawCall()->renderQueue);
}

// Text.

TEST_F(ToolkitTest, CapitalsAreCentredKernedAndAligned) {
    Label& label = ShowLabel(R"("text": "HH", "fontSize": 60)");
    const Rect centred = InkOf(Screenshot());
    EXPECT_LE(glm::distance(centred.Centre(), At(0, 0)), 0.5f);
    // The capitals' height is 0.7 of the font size: 0.7 * 60 = 42.
    EXPECT_NEAR(centred.Size().y, 42, 1);

    // Measures without stepping a frame: Size must already reflect a text that was just set.
    const auto widthOf = [&](std::string_view text) {
        label.SetText(text);
        return label.Size().x;
    };
    EXPECT_LT(widthOf("AV"), widthOf("A") + widthOf("V") - 3);
    const float tight = widthOf("HHH");
    label.SetSpacing({5, 0});
    // Three letters have two gaps, so a spacing of 5 adds 10.
    EXPECT_NEAR(widthOf("HHH"), tight + 10, 0.01f);

    // This replaces the scene, so "label" and the lambda above must not be used any more.
    ShowLabel(R"("text": "HH", "fontSize": 60, "size": 160, "align": "TopRight")");
    const Rect aligned = InkOf(Screenshot());
    // The label's box covers pixels 20 to 180 both ways. The ink ends 4 pixels short of the right
    // edge and starts 9 below the top one.
    EXPECT_NEAR(aligned.max.x, 176, 1);
    EXPECT_NEAR(aligned.min.y, 29, 1);
}

TEST_F(ToolkitTest, TextWrapsAndShrinks) {
    struct Case {
        const char* fields;
        const char* lines;
        bool shrunk;
    };
    for (const auto& [fields, lines, shrunk] : {
             // A height of zero sets no limit, so text wraps and an overlong word is broken. With
             // a height or a line limit, the text shrinks when it would not fit otherwise or a
             // word would have to be broken. A final line break opens an empty last line.
             Case{R"("text": "one two three")", "one two three|", false},
             {R"("text": "one two three", "size": [90, 0])", "one two |three|", false},
             {R"("text": "one\n\ntwo\n")", "one\n|\n|two\n||", false},
             {R"("text": "mmmmmm", "size": [80, 0])", "mmmm|mm|", false},
             {R"("text": "mmmmmm", "size": [80, 100])", "mmmmmm|", true},
             {R"("text": "one two three", "size": [90, 20])", "one two three|", true},
             {R"("text": "one two three", "size": [90, 0], "maxLines": 1)", "one two three|", true},
             {R"("text": "größe über", "size": [70, 50])", "größe |über|", false},
         }) {
        Label& label = ShowLabel(fmt::format(R"("fontSize": 20, {})", fields));
        const TextLayout& layout = label.Layout();
        std::string found;
        for (const TextLayout::Line& line : layout.Lines()) {
            // A line's end is exclusive and takes in the space or line break that closed it.
            // Characters are code points, hence the conversion back to UTF-8.
            for (std::size_t i = line.begin; i < line.end; ++i) Utf8::Append(found, layout.Characters()[i].code);
            found += '|';
        }
        EXPECT_EQ(found, lines) << fields;
        EXPECT_EQ(layout.FontSize() < 20, shrunk) << fields;
        // Shrinking stops somewhere, and the text must still fit the width by then.
        EXPECT_GE(layout.FontSize(), 13) << fields;
        EXPECT_LE(layout.Size().x, label.Size().x) << fields;
    }
}

TEST_F(ToolkitTest, OutlinesSurroundAndShadowsFall) {
    // Face, outline and shadow each get a primary colour, so that each can be measured in a
    // channel of its own from one picture.
    Label& label =
        ShowLabel(R"("text": "jO", "fontSize": 80, "color": "#00ff00", "outline": {"width": 4, "color": "#ff0000"},
                                "shadow": {"offset": [0, -6], "color": "#0000ff"})");
    Image shot = Screenshot();
    const Rect face = InkOf(shot, 1), outline = InkOf(shot, 0);
    EXPECT_LE(glm::distance(outline.min, face.min - 4.f), 1);
    EXPECT_LE(glm::distance(outline.max, face.max + 4.f), 1);
    // The shadow falls from the outlined shape, not from the bare face. An offset of -6 is
    // downwards in the UI and therefore +6 in the picture.
    EXPECT_EQ(InkOf(shot, 2).max.y, outline.max.y + 6);

    const auto material = std::make_shared<Material>(Shader::Find(Shader::kTextOutline));
    material->SetColor("_OutlineColor", {1, 0, 0, 1});
    material->SetFloat("_OutlineWidth", 8);
    label.SetMaterial(material);
    // The material's width of 8 takes the place of the label's 4.
    EXPECT_NEAR(InkOf(Screenshot(), 0).max.x, face.max.x + 8, 1);
}

TEST_F(ToolkitTest, TextStaysSharpInALargerWindowAndAtALargerScale) {
    // Counts pixels of the middle row that are neither dark nor fully lit. A glyph enlarged from a
    // small bitmap would have broad grey edges.
    const auto blurredPixelsAcross = [&] {
        Step(2);
        const Image shot = Screenshot();
        const Rgba8* row = &shot.At(0, shot.Height() / 2);
        // Guards the count below, since an empty row would have no blurred pixels either.
        EXPECT_EQ(row[shot.Width() / 2].r, 255);
        return std::count_if(row, row + shot.Width(), [](Rgba8 pixel) { return pixel.r > 16 && pixel.r < 240; });
    };
    ShowLabel(R"("text": "I", "fontSize": 12)");
    // Size 12 at scale 8 has to look like text of 96 pixels.
    Find("A").SetLocalScale(Vec3(8));
    EXPECT_LE(blurredPixelsAcross(), 4) << "two for each edge";

    ShowLabel(R"("text": "I", "fontSize": 12)");
    // The root keeps its height of 200 units, so a window of 1200 pixels shows them six times as
    // large. The lambda takes its measures from the picture for that reason.
    Screen::ReportWindowSize(glm::ivec2(6 * kSide));
    EXPECT_LE(blurredPixelsAcross(), 4) << "two for each edge";
}

TEST_F(ToolkitTest, LabelsSurviveAFullGlyphSheet) {
    // "Huge" stands far above the screen: its glyphs need room in the sheet but do not show up in
    // the pictures.
    Show(R"("Old": {"position": [-50, 0], "components": {"Label": {"font": "font", "text": "H", "color": "#00ff00"}}},
            "Huge": {"position": [0, 900], "components": {"Label": {"font": "font", "fontSize": 250}}})");
    const Rect before = InkOf(Screenshot(), 1);
    Label& huge = Get<Label>("Huge");
    huge.SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    Step();
    // Checks the premise: the large text has really outgrown the sheet that "Old" still draws
    // from. Otherwise the next line would prove nothing.
    ASSERT_NE(huge.GetDrawCall()->texture, Get<Label>("Old").GetDrawCall()->texture);
    EXPECT_EQ(InkOf(Screenshot(), 1), before);

    huge.SetText("A");
    Find("Huge").SetLocalPosition({});
    // The new sheet has to work as well. Only red is measured, so the green "H" does not disturb
    // the result.
    EXPECT_NEAR(InkOf(Screenshot()).Size().y, 178, 2);
}

TEST_F(ToolkitTest, ABitmapFontSetsSprites) {
    ShowOne("BitmapFontHolder", R"("font": {"size": 20, "glyphs": {"1": "a#white", "×": "a#quarters"}})");
    // Added in code because the font is held by a component of the same scene and is set from
    // there.
    Label& label = Find("A").AddComponent<Label>();
    label.SetFont(Get<BitmapFontHolder>("A").font);
    label.SetFontSize(40);
    label.SetText("×1");
    // The font's size is 20, so text of size 40 doubles its sprites to 40 pixels: "×" covers -40
    // to 0 and "1" covers 0 to 40. The last two points lie outside the glyphs.
    EXPECT_EQ(Colors({{-30, 10}, {-10, 10}, {-30, -10}, {20, 0}, {45, 0}, {20, 25}}), "RGBW..");
}

// Counts how often it is measured and drawn from.
class CountingFont : public Typeface {
public:
    float Advance(char32_t) override { return ++calls, 1; }
    float CapHeight() override { return 1; }
    Glyph GetGlyph(char32_t, int, int) override { return ++calls, Glyph{{Vec2(0), Vec2(1)}, {}}; }
    std::shared_ptr<Texture> GetTexture() override { return Texture::White(); }

    // Advance and GetGlyph raise it through the comma operator before they return. CapHeight and
    // GetTexture may be called freely without being counted.
    int calls = 0;
};

TEST_F(ToolkitTest, MovingAndFadingLayNothingOutAgainAndLabelsBatchWithSprites) {
    Show(R"("A": {"components": {"Label": {"font": "font", "text": "One", "fontSize": 20}}},
            "B": {"components": {"SpriteWidget": {"sprite": "a#frame"}}},
            "C": {"components": {"Label": {"font": "font", "text": "Two", "outline": {"width": 2}}}},
            "D": {"components": {"Label": {"text": "Three"}}})");
    EXPECT_EQ(Graphics::LastFrame().drawCalls, 2) << "two fonts and an atlas, two textures to a call";

    const auto font = std::make_shared<CountingFont>();
    Label& label = Get<Label>("D");
    label.SetFont(font);
    Step(2);
    // Taken after the new font has been laid out and drawn; from here on neither number may move.
    const int calls = font->calls, drawIndex = DrawCall::drawIndex;
    EXPECT_GT(calls, 0);
    // Starts at 1 so that 1 / frame is defined. The alpha falls to 1/9 but not to zero, which
    // would hide the label and change the draw calls.
    for (int frame = 1; frame < 10; ++frame) {
        Find("D").SetLocalPosition(Vec3(frame, 0, 0));
        Find("D").SetLocalScale(Vec3(frame + 1));
        label.SetAlpha(1.f / frame);
        // Setting the text it already has must not cause a new layout.
        label.SetText("Three");
        Step();
    }
    EXPECT_EQ(font->calls, calls);
    EXPECT_EQ(DrawCall::drawIndex, drawIndex);
}

TEST_F(ToolkitTest, TypingRevealsTheTextInPlace) {
    Label& label = ShowLabel(R"("text": "HHHH")");
    const Rect whole = InkOf(Screenshot());
    auto& typing = Find("A").AddComponent<TypingEffect>();
    typing.SetCharsPerSecond(4);
    // 0.6 seconds at 4 characters a second reveal two of the four letters. As the text keeps its
    // final place, those end in the middle of the screen.
    StepSeconds(0.6);
    const Rect half = InkOf(Screenshot());
    EXPECT_TRUE(typing.IsTyping());
    EXPECT_EQ(half.min, whole.min);
    EXPECT_NEAR(half.max.x, kSide / 2, 3);

    // 1.1 seconds in total, past the full second that four letters take.
    StepSeconds(0.5);
    EXPECT_FALSE(typing.IsTyping());
    typing.ResetToBeginning();
    typing.Finish();
    EXPECT_EQ(InkOf(Screenshot()), whole);
    typing.ClearEffect();
    EXPECT_EQ(label.Text(), "");
}

TEST_F(ToolkitTest, AScaleTweenStartsOverWhenItIsShownAgain) {
    ShowOne("ScaleTween", R"("from": 1, "to": 3, "seconds": 1, "ease": "Linear", "repeat": "PingPong")");
    StepSeconds(1.25);
    // One second up to 3, then a quarter of the way back: 3 - 0.25 * 2 = 2.5.
    EXPECT_NEAR(Find("A").LocalScale().x, 2.5f, 0.05f);
    Find("A").SetActive(false);
    Find("A").SetActive(true);
    StepSeconds(0.25);
    // 1 + 0.25 * 2 = 1.5 after a fresh start; had the tween gone on from 1.25 seconds, it would be
    // at 2.
    EXPECT_NEAR(Find("A").LocalScale().x, 1.5f, 0.05f);
}

// Events.

constexpr std::string_view kTwoBoxes = R"(
    "A": {"position": [-40, 0], "components": {"Widget": {"size": 60, "hitBox": true}, "EventDiary": {}}},
    "B": {"position": [40, 0], "components": {"Widget": {"size": 60, "hitBox": true}, "EventDiary": {}}})";

TEST_F(ToolkitTest, APressSelectsAndAPressOnNothingDeselects) {
    Show(kTwoBoxes);
    Press(At(-40, 10));
    EXPECT_EQ(UiCamera::Selected(), &Find("A"));
    // World units again: 10 UI pixels above the centre are 0.1.
    EXPECT_NEAR(UiCamera::LastHitPoint().y, 0.1f, 0.01f);
    Release(At(-40, 10));
    // Selection comes before the press. A touch is current only while its events are delivered,
    // hence the null afterwards.
    EXPECT_EQ(TakeEvents(), "A.select A.press A.release A.click0");
    EXPECT_EQ(UiCamera::CurrentTouch(), nullptr);

    Press(At(0, 80));
    EXPECT_EQ(UiCamera::Selected(), nullptr);
    // Let go over "B", which hears nothing, because the press did not begin there.
    Release(At(40, 0));
    EXPECT_EQ(TakeEvents(), "A.deselect");
}

TEST_F(ToolkitTest, ADragOutlivesItsCollider) {
    Show(kTwoBoxes);
    Press(At(-40, 0));
    // Three pixels are too little to start a drag. Once it starts, the first delta holds the whole
    // way since the press: 20, not 17.
    MoveTo(At(-37, 0));
    EXPECT_EQ(TakeEvents(), "A.select A.press");
    MoveTo(At(-20, 0));
    EXPECT_EQ(TakeEvents(), "A.start A.over A.drag20");

    // The drag must stay with "A" although rays no longer hit it. The second finger, on empty
    // ground, takes away the selection but leaves the first one's drag alone.
    Get<BoxCollider>("A").SetEnabled(false);
    Press(At(0, 80), 1);
    MoveTo(At(40, 0));
    EXPECT_EQ(UiCamera::FindTouch(0)->totalDelta, Vec2(80, 0));
    EXPECT_EQ(TakeEvents(), "A.deselect A.out B.over A.drag60");
    Release(At(40, 0));
    // The object dragged over is left first, then the drag ends, then comes the release. There is
    // no click, as the finger is no longer over "A".
    EXPECT_EQ(TakeEvents(), "B.out A.end A.release");
}

TEST_F(ToolkitTest, TheClickNotificationDecidesWhetherADragClicks) {
    using enum ClickNotification;
    Show(kTwoBoxes);
    // The box reaches from -70 to -10, so even 40 pixels from -60 end inside it, and the mode
    // alone decides. The second case also relies on 15 pixels being enough to start a drag, since
    // the mode is set on the first drag event.
    for (const auto& [mode, travel, clicks] : {std::tuple(Always, 40.f, true),
                                               {None, 15.f, false},
                                               {BasedOnDelta, 15.f, true},
                                               {BasedOnDelta, 40.f, false}}) {
        Get<EventDiary>("A").onEvent = [mode = mode](std::string_view event) {
            if (event.starts_with("drag")) UiCamera::CurrentTouch()->clickNotification = mode;
        };
        Drag(At(-60, 0), At(-60 + travel, 0));
        EXPECT_EQ(TakeEvents().ends_with("click0"), clicks) << EnumName(mode) << travel;
    }
}

TEST_F(ToolkitTest, TheMouseHoversScrollsAndHasThreeButtons) {
    Show(kTwoBoxes);
    Hover(At(-40, 0));
    EXPECT_TRUE(UiCamera::IsHighlighted(Find("A")));
    // Two notches down arrive as -0.2, a tenth for each notch.
    Input::Post(MouseWheel{-2});
    // Long enough at rest for the tooltip to appear. It is taken away only after the pointer has
    // left "A" and entered "B".
    StepSeconds(1.1);
    Hover(At(40, 0));
    EXPECT_EQ(TakeEvents(), "A.hover A.scroll-0.2 A.tip A.leave B.hover A.untip");

    for (const int button : {0, 1, 2}) {
        Click(At(40, 0), button);
        // Mouse buttons have the numbers -1, -2 and -3. Only the ending is compared, since the
        // first click brings a selection with it.
        EXPECT_TRUE(TakeEvents().ends_with(fmt::format("B.press B.release B.click{}", -1 - button)));
    }

    // A finger elsewhere also ends the mouse's hover over "B".
    Tap(At(0, 80));
    Step();
    EXPECT_EQ(TakeEvents(), "B.leave B.deselect");
}

TEST_F(ToolkitTest, HandlersMayFailOrDestroyTheirObject) {
    Show(kTwoBoxes);
    int clicks = 0;
    Get<EventDiary>("A").onEvent = [](std::string_view event) {
        if (event == "click0") throw std::runtime_error("broken handler");
    };
    // Sits on the same object as the failing diary and must still receive the click; the error is
    // logged once.
    Find("A").AddComponent<EventListener>().slots.onClick = [&](SceneObject&) { ++clicks; };
    Tap(At(-40, 0));
    EXPECT_EQ(mLog.TakeErrors("broken handler"), 1);
    EXPECT_EQ(clicks, 1);

    // The object vanishes in the middle of its own drag. The rest of the drag has to cope with
    // that, clear the selection and not click "A", where it ends.
    Find("B").AddComponent<EventListener>().slots.onDragStart = [](SceneObject& object) { object.DestroyNow(); };
    Drag(At(40, 0), At(-40, 0));
    EXPECT_FALSE(mRoot->Find("B"));
    EXPECT_EQ(UiCamera::Selected(), nullptr);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ToolkitTest, CallbacksRunInOrderOnceEach) {
    Show(kTwoBoxes);
    Callbacks list;
    // The last argument makes the entry run once: "B" rings in the first run only.
    list.Add(Get<EventDiary>("B"), &EventDiary::Ring, true);
    list.Add(std::make_shared<Callback>([] { throw std::runtime_error("broken entry"); }));
    list.Add(Get<EventDiary>("A"), &EventDiary::Ring);
    // Added a second time on purpose; "A" still rings once per run.
    list.Add(Get<EventDiary>("A"), &EventDiary::Ring);
    list.Run();
    list.Run();
    Find("A").DestroyNow();
    list.Run();
    // First run B and A, second run A alone, third run nobody, as "A" has been destroyed. The
    // throwing entry in between fails all three times without holding up the ones after it.
    EXPECT_EQ(TakeEvents(), "B.ring A.ring A.ring");
    EXPECT_EQ(mLog.TakeErrors("broken entry"), 3);

    list.Remove(*list.Find<Callback>());
    EXPECT_EQ(list.Find<Callback>(), nullptr);
}

// Controls.

TEST_F(ToolkitTest, ButtonsAndToggles) {
    Show(R"("Bell": {"components": {"EventDiary": {}}},
            "Button": {"position": [-40, 0], "components": {
              "SpriteWidget": {"sprite": "a#white", "hitBox": true},
              "Button": {"pressedTint": "#ff0000", "onClick": [{"target": "../Bell", "message": "Ring"}]}}},
            "Toggle": {"position": [40, 0], "components": {
              "BoxCollider": {"size": 20},
              "Toggle": {"on": "On", "off": "Off", "onChange": [{"target": "../Bell", "message": "Ring"}]}},
              "children": {"On": {"components": {"SpriteWidget": {"sprite": "a#white", "color": "#00ff00"}}},
                           "Off": {"components": {"SpriteWidget": {"sprite": "a#white", "color": "#0000ff"}}}}})");
    Press(At(-40, 0));
    EXPECT_EQ(Colors({{-40, 0}, {40, 0}}), "RB");
    Release(At(-40, 0));
    EXPECT_EQ(TakeEvents(), "Bell.ring");
    // Pressed on one control and released on the other, this clicks neither. The button ignores
    // the second mouse button as well.
    Drag(At(-40, 0), At(40, 0));
    Click(At(-40, 0), 1);
    EXPECT_EQ(TakeEvents(), "");

    Click(At(40, 0));
    // The click has switched it on already; setting the same value again must not ring a second
    // time.
    Get<Toggle>("Toggle").SetValue(true);
    EXPECT_EQ(TakeEvents(), "Bell.ring");
    EXPECT_EQ(Colors({{-40, 0}, {40, 0}}), "WG");

    // "." is the button's own object, which has no component that knows "Ring", so the mistake
    // shows up on loading and not at the first click.
    EXPECT_THROW(ShowOne("Button", R"("onClick": [{"target": ".", "message": "Ring"}])"), DataError);
}

TEST_F(ToolkitTest, ASliderFollowsThePointer) {
    Show(R"("A": {"components": {"BoxCollider": {"size": [120, 40]}, "Slider": {"fill": "Fill", "thumb": "Thumb"}},
              "children": {"Fill": {"components": {"SpriteWidget": {"sprite": "a#frame", "size": [100, 40]}}},
                           "Thumb": {"position": [0, 7]}}})");
    EXPECT_EQ(Colors({{-45, 0}}), ".");
    auto& slider = Get<Slider>("A");
    Press(At(25, 0));
    // The value is measured along the fill's 100 pixels, not the collider's 120: (25 + 50) / 100 =
    // 0.75. The thumb follows sideways and keeps its height of 7.
    EXPECT_NEAR(slider.Value(), 0.75f, 0.01f);
    EXPECT_LE(glm::distance(Find("A/Thumb").LocalPosition(), Vec3(25, 7, 0)), 1);
    // The fill is made narrower and not cut off: its blue right edge is found at the pointer,
    // where a cropped frame would show green.
    EXPECT_EQ(Colors({{-45, 0}, {0, 0}, {25, 0}, {35, 0}}), "BGB.");
    // Beyond the collider in both directions: the drag still counts, and the value is held at 1.
    MoveTo(At(95, 80));
    EXPECT_EQ(slider.Value(), 1);
}

TEST_F(ToolkitTest, AnInputFieldIsEditedWhileItIsSelected) {
    Show(R"("A": {"components": {"Label": {"font": "font", "size": [150, 40], "hitBox": true},
                                 "InputField": {"limit": 5, "placeholder": "Hint"}}, "children": {"Hint": {}}})");
    auto& input = Get<InputField>("A");
    // Not selected yet, so the typing goes nowhere and the hint stays.
    TypeText("lost");
    EXPECT_TRUE(Find("A/Hint").IsActive());

    Click(At(0, 0));
    EXPECT_FALSE(Find("A/Hint").IsActive());
    EXPECT_NEAR(InkOf(Screenshot()).Centre().x, kSide / 2, 1) << "the caret";
    TypeText("aß\t€cdef");
    // The tab is dropped, and the limit of 5 counts characters, not bytes, so "e" and "f" find no
    // room.
    EXPECT_EQ(input.Value(), "aß€cd");
    // Two steps left put the caret after "€", which Backspace removes. At the start Backspace has
    // nothing to delete. One step right, Delete takes "ß" and leaves "acd" with the caret after
    // "a", where "é" goes in.
    for (const Key key : {Key::Left, Key::Left, Key::Backspace, Key::Home, Key::Backspace, Key::Right, Key::Delete}) {
        PressKey(key);
    }
    TypeText("é");
    // Return ends the editing and the selection, so the "z" is lost.
    PressKey(Key::Return);
    TypeText("z");
    EXPECT_EQ(input.Value(), "aécd");
    EXPECT_EQ(input.GetLabel()->Text(), "aécd");
    EXPECT_EQ(UiCamera::Selected(), nullptr);
}

// Every widget in the game's own art: the screenshot to look at after a change.
TEST_F(ResourcesTest, EveryWidgetAndRendererShowsInTheGallery) {
    AddCamera();
    const std::string json = Files::ReadText(BuildDir() / "tests/Gallery.json");
    const std::shared_ptr<Asset> font = Quicksand();
    // The font is the one name served by the test; everything else comes from the game's bundles.
    const AssetResolver findAsset = [&](std::string_view name) {
        return name == "font" ? font : PkgBundleMgr::Load(name);
    };
    const SceneObject& gallery = MakeTemplate(json, findAsset)->Instantiate();
    const SceneObject& bitmap = *gallery.Find("Bitmap");
    bitmap.GetComponent<Label>()->SetFont(bitmap.GetComponent<BitmapFontHolder>()->font);
    gallery.Find("Line")->GetComponent<LineRenderer>()->SetPoints(std::array{Vec3(0, -0.96, 0), Vec3(0.5, -0.96, 0)});
    // The move lasts as long as the second stepped below, so the object is travelling right up to
    // the screenshot.
    Tweens::LocalMove(*gallery.Find("Trail"), {-20, -615, 0}, 1);
    StepSeconds(1);

    Image shot = Screenshot("gallery");
    // An exact count, so it has to be adjusted when the gallery gains an exhibit that needs a draw
    // call or when batching changes.
    EXPECT_EQ(Graphics::LastFrame().drawCalls, 11);
    // Exhibits are switched off one after another from the last, since later children are drawn
    // over earlier ones. Each must change the picture by its absence; one that draws nothing fails
    // under its own name.
    for (SceneObject* exhibit : gallery.Children() | std::views::reverse) {
        exhibit->SetActive(false);
        // Keeps the previous picture for comparison while the new one takes its place for the next
        // round.
        const Image before = std::exchange(shot, Screenshot());
        EXPECT_FALSE(std::ranges::equal(before.Pixels(), shot.Pixels())) << exhibit->Name();
    }
}

}  // namespace
}  // namespace kw
