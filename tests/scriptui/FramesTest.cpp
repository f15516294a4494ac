/*
 * Drives script-made UI frames, screen snapshots and edge-pinned layout, mostly through small Lua
 * chunks whose results are compared as text. Lua and C++ share one frame registry: a frame made
 * through FrameUI is found through BrulUI2DParent, and events sent from either side reach the same
 * handlers. Handlers report through note(), and Notes() returns what has gathered and clears it.
 * Destruction, collection and layout are deferred, so they are checked after Step or StepSeconds.
 * The default screen of 540 by 960 pixels shows 720 by 1280 UI units, 0.75 pixels to a unit.
 */
#include <filesystem>

#include "engine/core/Files.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/Widget.h"
#include "foundation/BrulUI2DParent.h"
#include "playscene/views/BoardFooter.h"
#include "scriptui/frames/LuaCSFrame.h"
#include "scriptui/layout/StretchedSticker.h"
#include "support/FrameTest.h"
#include "support/Pixels.h"

namespace kw {
namespace {

// Frames of one module, each a clickable card of 200 by 200 with an inner panel.
class FramesTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // PING is registered twice, yet a frame must hear each event once. The Show() that ends
        // OnLoad does not stick, because creation leaves a new frame hidden. onClick and onEvent
        // are hooks that a test may set later on the self table.
        AddAddon("card", R"(
            function OnLoad(self)
                self.u_face:GO_SetScript("OnClick", function()
                    note("click", self.Component:GetName())
                    if self.onClick then self.onClick() end
                end)
                self.Component:RegisterEvent("PING")
                self.Component:RegisterEvent("PING")
                self.Component:Show()
            end
            function OnEvent(self, name, ...)
                note(self.Component:GetName(), ...)
                if self.onEvent then self.onEvent() end
            end
            function OnDestroy(self)
                note("destroyed", self.Component:GetName())
            end)");
        // u_face and u_picture both point at Face. Inner is inactive, so depth and alpha changes
        // must reach inactive panels too. The position 30, 30 does not survive creation.
        AddPrefab("Card", R"({
            "layer": "UI", "position": [30, 30],
            "components": {"Panel": {"depth": 1}, "LuaCSFrame": {"m_addon": "card", "m_vars": [
                {"script": "SceneObject", "mRefName": "u_face", "mSceneObject": "Face"},
                {"script": "LazyTexture", "mRefName": "u_picture", "mSceneObject": "Face"}]}},
            "children": {
                "Face": {"components": {
                    "LazyTexture": {"material": {"texture": "white"}, "size": [200, 200], "hitBox": true}}},
                "Inner": {"active": false, "components": {"Panel": {"depth": 3, "alpha": 0.5}}}}})");
    }

    static SceneObject& Create(const std::string& name) {
        return *Eval<Ref<SceneObject>>(fmt::format("FrameUI.CreateFrame('{}', Card).sceneObject", name));
    }
};

TEST_F(FramesTest, EachNameHasOneFrameWithItsOwnSelf) {
    SceneObject& a = Create("a");
    Create("b");
    EXPECT_TRUE(BrulUI2DParent::FindFrame("a")->BeCreate);
    EXPECT_EQ(a.Parent(), BrulUI2DParent::ParentCanvas.Get());
    EXPECT_EQ(Lua("FrameUI.a == FrameUI.b, FrameUI.CreateFrame('a', Card) == FrameUI.a"), "false, true");
    EXPECT_FALSE(BrulUI2DParent::FindFrame("a")->BeCreate);
    EXPECT_EQ(Eval<Ref<SceneObject>>("FrameUI.a.u_face"), a.Find("Face"));
    EXPECT_NE(Eval<Ref<SceneObject>>("FrameUI.b.u_picture"), a.Find("Face"));

    AddPrefab("Plain", "{}");
    EXPECT_EQ(Lua("FrameUI.CreateFrame('c', Plain), FrameUI.CreateFrame('c', 7), FrameUI.c"), "nil, nil, nil");
    EXPECT_EQ(Lua("type(FrameUI.CreateFrame('', Card)), FrameUI['']"), "table, nil");
}

TEST_F(FramesTest, AChildStartsAtItsParentsOriginOnItsLayer) {
    SceneObject& parent = Place("parent", R"({"position": [50, 60], "scale": 2})");
    SceneObject& model = Place("model", R"({"position": [30, 40], "rotation": [0, 0, 45], "scale": 3})");
    model.SetLayerOfTree(Layers::kDefault);

    // The copy drops the model's own placement: position 30, 40, the 45-degree turn and scale 3
    // all become the identity, and the Default layer gives way to the UI layer.
    const SceneObject* child = BrulUI2DParent::AddChild(&parent, &model);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->Parent(), &parent);
    EXPECT_EQ(child->LocalPosition(), Vec3(0));
    EXPECT_EQ(child->LocalRotation(), Quat(1, 0, 0, 0));
    EXPECT_EQ(child->LocalScale(), Vec3(1));
    EXPECT_EQ(child->Layer(), Layers::kUi);
    EXPECT_EQ(BrulUI2DParent::AddChild(&parent, nullptr), nullptr);
    EXPECT_EQ(BrulUI2DParent::AddChild(nullptr, &model)->Parent(), nullptr);

    SceneObject& card = *Eval<Ref<SceneObject>>("Card");
    EXPECT_EQ(BrulUI2DParent::GetOrCreateFrame("held", &card, &parent)->Owner().Parent(), &parent);
}

TEST_F(FramesTest, ANewFrameIsHiddenUntilItIsShown) {
    SceneObject& frame = Create("a");
    const Panel& inner = *frame.Find("Inner")->GetComponent<Panel>();
    EXPECT_EQ(Lua("FrameUI.a.Component:IsShown()"), "false");
    // A hidden frame is parked at 11 * 640 = 7040 in z and its panels have alpha 0, so a tap on
    // its spot goes unheard. Show(2) brings it to 2 * 640 = 1280 and resets x and y, which
    // discards the 5, 5 set just before.
    EXPECT_EQ(frame.LocalPosition(), Vec3(0, 0, 11 * 640));
    EXPECT_EQ(inner.Alpha(), 0);
    Tap(At(0, 0));
    EXPECT_EQ(Notes(), "");

    Lua("FrameUI.a.sceneObject:GO_SetPosition(5, 5) FrameUI.a.Component:Show(2)");
    EXPECT_EQ(frame.LocalPosition(), Vec3(0, 0, 1280));
    // Hiding has to remember the prefab's alpha, since showing restores it, in steps of 1/255: 0.5
    // * 255 = 127.5 becomes 128.
    EXPECT_FLOAT_EQ(inner.Alpha(), 128 / 255.f);
    Tap(At(0, 0));
    EXPECT_EQ(Notes(), "click a");
}

TEST_F(FramesTest, TheHigherStratumDrawsOverAndTakesTheClicks) {
    const Panel& inner = *Create("dialog").Find("Inner")->GetComponent<Panel>();
    Create("high");
    EXPECT_EQ(Lua("FrameUI.high.Component:GetFrameStrata()"), "0");
    Lua(R"(
        FrameUI.dialog.u_picture:SetTextureColor({r = 1, g = 0, b = 0})
        FrameUI.dialog.Component:SetFrameStrata("DIALOG")
        FrameUI.dialog.Component:SetFrameLevel(20)
        FrameUI.dialog.Component:Show()
        FrameUI.high.Component:SetFrameStrata("HIGH")
        FrameUI.high.Component:Show())");
    // The nested panel's depth adds up its own 3, the frame level 20 and 500 for the DIALOG
    // stratum, so nested panels keep their order within the frame.
    EXPECT_EQ(inner.Depth(), 523);
    Tap(At(0, 0));
    EXPECT_EQ(Notes(), "click dialog");
    EXPECT_THAT(Screenshot().At(270, 480), IsColor(0xff0000));

    EXPECT_NE(LuaError("FrameUI.dialog.Component:SetFrameStrata('low')"), "");
    EXPECT_EQ(Lua("FrameUI.dialog.Component:GetFrameStrata(), FrameUI.dialog.Component:GetFrameLevel()"), "DIALOG, 20");

    Lua("FrameUI.dialog.Component:Hide()");
    Tap(At(0, 0));
    EXPECT_EQ(Notes(), "click high");
    EXPECT_THAT(Screenshot().At(270, 480), IsColor(0xffffff));
}

TEST_F(FramesTest, FramesHiddenForOver15SecondsAreCollectedOldestFirst) {
    Create("shown");
    Lua("FrameUI.shown.Component:Show()");
    Create("old");
    // The 2 seconds set the two frames apart. After 14.9 seconds old is still there; at 16.8 it
    // has gone, while young stands at 14.8. The last 20 seconds take young as well, but shown does
    // not age because it is visible.
    StepSeconds(2);
    Create("young");
    StepSeconds(12.9);
    EXPECT_EQ(Notes(), "");

    StepSeconds(1.9);
    EXPECT_EQ(Notes(), "destroyed old");
    EXPECT_EQ(Lua("FrameUI.old"), "nil");
    StepSeconds(20);
    EXPECT_EQ(Notes(), "destroyed young");
    BrulUI2DParent::CallOnEvent("PING");
    EXPECT_EQ(Notes(), "shown");
}

TEST_F(FramesTest, EventsReachTheSubscribersOfThatMomentInOrder) {
    for (const char* name : {"c", "a", "b"}) Create(name);
    Lua(R"(FrameUI.c.onEvent = function()
        FrameUI.a.Component:UnregisterEvent("PING")
        FrameUI.DestroyFrame("b")
        error("broken handler")
    end)");
    // The receivers are fixed when the event is sent: a and b still hear it, although c's handler
    // has unregistered the one, destroyed the other and then failed. The failure is logged once
    // and holds up no later receiver.
    BrulUI2DParent::CallOnEvent("PING", {7});
    EXPECT_EQ(Notes(), "c 7 a 7 b 7");
    EXPECT_EQ(mLog.TakeErrors("broken handler"), 1);

    Lua("FrameUI.c.onEvent = nil FrameUI.SendUIEvent('PING') FrameUI.SendUIEvent('UNHEARD')");
    EXPECT_EQ(Notes(), "c");
    BrulUI2DParent::Clear();
    BrulUI2DParent::CallOnEvent("PING");
    EXPECT_EQ(Notes(), "");
}

TEST_F(FramesTest, ADestroyedFrameMakesWayAtOnceHoweverItIsDestroyed) {
    for (const char* destroy : {
             "FrameUI.DestroyFrame('a')",
             "FrameUI.a.sceneObject:GO_DestroySelf()",
             "FrameUI.a.sceneObject.GO_parent = holder holder:GO_DestroySelf()",
         }) {
        SCOPED_TRACE(destroy);
        Place("holder", "{}");
        // From the second round on, Create returns the frame left by the round before, because a
        // name that is taken yields its existing frame.
        const Ref<SceneObject> first = Create("a");
        Lua(destroy);
        // The old object still exists here and its OnDestroy has not run, but it hears no event
        // and its name is free. Otherwise Create would hand back the dying frame.
        BrulUI2DParent::CallOnEvent("PING");
        EXPECT_EQ(Notes(), "");

        const Ref<SceneObject> second = Create("a");
        // Step completes the destruction. The late cleanup of the first frame must not remove the
        // entry under 'a', which by now belongs to the second.
        Step();
        EXPECT_FALSE(first);
        EXPECT_EQ(Notes(), "destroyed a");
        ASSERT_TRUE(second);
        EXPECT_EQ(Eval<Ref<SceneObject>>("FrameUI.a.sceneObject"), second);
    }
}

TEST_F(FramesTest, AFrameMayBeDestroyedFromItsClickMidTweenAndMidDrag) {
    // The tweens and the update callback are still running when the handler destroys their
    // targets, and the steps afterwards let any leftover one act.
    const char* setUp = R"(
        local self = FrameUI.CreateFrame("a", Card)
        self.Component:Show()
        self.u_face:GO_TweenUIShakeSwing()
        self.u_face:GO_TweenUIRotate(1)
        self.sceneObject:GO_TweenUICrossFade(0.5, 10)
        self.u_face.GO_onUpdate = function() end
        self.onClick = function() FrameUI.DestroyFrame("a") end)";
    Lua(setUp);
    Tap(At(0, 0));
    Step(5);
    EXPECT_EQ(Notes(), "click a destroyed a");

    Lua(setUp);
    Lua("FrameUI.a.u_face:GO_SetScript('OnDrag', FrameUI.a.onClick)");
    Drag(At(0, 0), At(300, 0));
    Step(5);
    EXPECT_EQ(Notes(), "destroyed a");
}

TEST_F(FramesTest, MisuseIsAScriptError) {
    Create("a");
    Lua("frame, face = FrameUI.a.Component, FrameUI.a.u_face");
    // Each entry pairs a chunk with part of the message it must raise. Calling with a dot instead
    // of a colon is what lets a chunk pass a wrong self, such as nil.
    const std::pair<const char*, const char*> cases[] = {
        {"FrameUI.CreateFrame('x')", R"(Usage: CreateFrame("name", "prefab"))"},
        {"frame:Hide(1)", "Usage: Hide()"},
        {"frame.SetFrameLevel(face, 1)", "invalid arguments to method: Frame:SetFrameLevel"},
        {"frame.GetName(nil)", "invalid self to method: LuaToScriptObject:GetName"},
        {"face:GO_SetScript('OnClick', 1)", "Lua callback type must be LuaFunction!"},
        {"face:GO_SetScript('onclick', print)", "onclick"},
        {"face:GO_AddChild('NoSuchTemplate')", "invalid arguments to method: GO_AddChild"},
        {"face:GO_TweenPosition({x = 0, y = 0}, 1, 'Wobbly')", "Wobbly"},
        {"face.GO_GetFontString(nil)", "Cann't find text arguments: Component:GetFontString"},
        {"FrameUI.a.u_picture:SetVisible(1)", "invalid arguments to method: Component:SetVisible"},
        {"FrameUI.a.u_picture:SetDrawDepth(1, 'Nobody')", "exception"},
        {"TextureGraphic.SetTexture(face, '')", "invalid arguments to method TextureGraphic:SetTexture"},
        {"CheckButton.Enable(face, 1)", R"(Usage: Enable("void"))"},
        {"face:GO_GetChild(-1)", "exception"},
        {"face:GO_GetUITexture(-1)", "exception"},
        {"face.GO_GetPosition(nil)", "exception"},
        {"face.GO_TweenUIRotate(nil, 1)", "exception"},
        {"face.GO_parent = face", "exception"},
    };
    for (const auto& [code, error] : cases) EXPECT_THAT(LuaError(code), testing::HasSubstr(error)) << code;
    mLog.TakeErrors("NoSuchTemplate");

    // This comes last because nothing in the test puts the camera back. Without it Hide raises an
    // error, while WorldToScreenPoint returns no value at all: select('#') counts 0, where a nil
    // would count as 1.
    BrulUI2DParent::ParentCamera = nullptr;
    EXPECT_THAT(LuaError("frame:Hide()"), testing::HasSubstr("no UI camera"));
    EXPECT_EQ(Lua("select('#', FrameUI.WorldToScreenPoint({x = 0, y = 0}))"), "0");
}

TEST_F(FramesTest, TheModuleKeepsANameStackAndConvertsPoints) {
    Lua("for _, name in ipairs({'a', '', 'b'}) do FrameUI.PushFrameStack(name) end FrameUI.PushFrameStack(nil)");
    EXPECT_EQ(Lua("FrameUI.PopFrameStack(), FrameUI.PopFrameStack(), FrameUI.PopFrameStack()"), "b, a, nil");
    EXPECT_EQ(Eval<Vec2>("FrameUI.WorldToScreenPoint({x = 0, y = 0.5})"), Vec2(270, 720));
    EXPECT_EQ(Eval<Vec2>("FrameUI.ScreenToWorldPoint({x = 270, y = 720})"), Vec2(0, 0.5f));

    Create("a");
    Lua("FrameUI.a.Component:Show() FrameUI.a.onClick = function() note(FrameUI.GetTouchPos().y) end");
    // Tap measures y from the top and GetTouchPos from the bottom: 960 - 470 = 490. Outside a
    // touch it returns no values.
    Tap({270, 470});
    EXPECT_EQ(Notes(), "click a 490");
    EXPECT_EQ(Lua("select('#', FrameUI.GetTouchPos())"), "0");
}

// A red square of 200 on a panel of its own, with a blue strip over its left half.
class SnapshotTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        Place("square", R"({"components": {"Panel": {"depth": 1}}, "children": {"Face": {"components": {
            "TextureWidget": {"texture": "white", "size": [200, 200], "color": "#ff0000"}}}}})");
        Place("strip", R"({"position": [-50, 0], "components": {
            "Panel": {"depth": 2}, "TextureWidget": {"texture": "white", "size": [100, 600], "color": "#0000ff"}}})");
        SetGlobal("dir", mDir.string());
    }

    Image Saved(const char* name) const { return Image::Decode(Files::Read(mDir / name)); }

    // Built from a base class member, which is initialised first. SetUp does not create the
    // folder, so saving has to.
    const std::filesystem::path mDir = mDataDir.Path() / "shots";
};

TEST_F(SnapshotTest, SavesWhatCoversTheObjectOrTheObjectAlone) {
    // 200 units at 0.75 pixels each make 150. The probes lie on either side of the middle at 75,
    // one in the strip and one in the bare half.
    EXPECT_EQ(Lua("FrameUI.ScreenSnapshot(square, dir .. '/all.png')"), "150, 150");
    EXPECT_THAT(Saved("all.png").At(20, 75), IsColor(0x0000ff));
    EXPECT_THAT(Saved("all.png").At(130, 75), IsColor(0xff0000));

    // The last argument leaves out whatever else covers the object, so the left half is red now.
    // The capital extension still selects JPEG, and that lossy format needs the tolerance of 4.
    Lua("FrameUI.ScreenSnapshot(square:GO_Find('Face'), dir .. '/alone.JPG', false, true)");
    EXPECT_EQ(Files::ReadText(mDir / "alone.JPG").substr(0, 2), "\xff\xd8");
    EXPECT_THAT(Saved("alone.JPG").At(20, 75), IsColor(0xff0000, 4));
    EXPECT_EQ(BrulUI2DParent::GetCamera()->cullingMask, Camera::kEverything);
    EXPECT_EQ(Eval<Ref<SceneObject>>("square")->Layer(), Layers::kUi);

    // Turned by 45 degrees, the square leaves the corners of its bounding box empty, and with the
    // third argument set they stay transparent.
    Lua("square:GO_RotateDegree(45) FrameUI.ScreenSnapshot(square, dir .. '/clear.png', true, true)");
    EXPECT_EQ(Saved("clear.png").At(2, 2).a, 0);
}

TEST_F(SnapshotTest, IsCutToTheScreenAndReportsWhatItCannotDo) {
    // At x = 360 the square spans 260 to 460, but the screen ends at 360. The 100 units left are
    // 75 pixels.
    EXPECT_EQ(Lua("square:GO_SetPosition(360, 0) return FrameUI.ScreenSnapshot(square, dir .. '/a.png')"), "75, 150");
    EXPECT_THAT(LuaError("FrameUI.ScreenSnapshot(square, dir .. '/a.png/b.png')"),
                testing::HasSubstr("fail save file " + (mDir / "a.png/b.png").string() + " : "));
    mLog.TakeErrors("a.png");

    // A fifth argument, even nil, makes the call return nothing, and so does an object wholly off
    // screen. Neither writes a file, and the camera and layer must be as before on these paths
    // too.
    EXPECT_EQ(Lua("FrameUI.ScreenSnapshot(square, dir .. '/b.png', false, false, nil)"), "");
    EXPECT_EQ(Lua("square:GO_SetPosition(900, 0) return FrameUI.ScreenSnapshot(square, dir .. '/b.png', true, true)"),
              "");
    EXPECT_FALSE(Files::Exists(mDir / "b.png"));
    EXPECT_EQ(BrulUI2DParent::GetCamera()->cullingMask, Camera::kEverything);
    EXPECT_EQ(Eval<Ref<SceneObject>>("square")->Layer(), Layers::kUi);
}

class StickerTest : public FrameTest {
protected:
    static SceneObject& PlaceMenu() {
        SceneObject& menu = Place("menu", R"({"components": {"StretchedSticker": {}}, "children": {
            "Photo": {"position": [7, 7], "components": {
                "PhotoTack": {"widgetContainer": "..", "tackPosition": "../Marker", "tackingInt": "Vertical"}}},
            "Top": {"components": {"DelegateSticker": {"widgetContainer": "..", "side": "Top"}}},
            "Marker": {"components": {"DelegateSticker": {"widgetContainer": "..", "side": "BottomRight",
                                                          "borderPadding": [-10, 20], "applySafeArea": false}}},
            "Corner": {"components": {"DelegateSticker": {"widgetContainer": "..", "side": "BottomLeft"}}},
            "Shade": {"components": {"ResizeBoxSticker": {"widgetContainer": "..", "autoResizeBoxCollider": true},
                                     "Widget": {"pivot": "Left", "hitBox": true}}}}})");
        return menu;
    }
};

TEST_F(StickerTest, OneMenuFitsAPhoneAndATablet) {
    struct Case {
        glm::ivec2 screen;
        float width, cell, zoom;
    };
    // Either screen is 1280 units high and the width follows its shape: 1280 * 1080 / 1920 = 720
    // and 1280 * 1536 / 2048 = 960.
    for (const auto& [screen, width, cell, zoom] :
         {Case{{1080, 1920}, 720, 68, 1.072f}, {{1536, 2048}, 960, 52, 0.82f}}) {
        Screen::SetResolution(screen.x, screen.y);
        const SceneObject& menu = PlaceMenu();
        EXPECT_EQ(StretchedSticker::Of(&menu)->RawSize(), Vec2(2, 2));
        Step();
        EXPECT_EQ(menu.Find("Top")->LocalPosition(), Vec3(0, 640, 0));
        // Padding is added to the corner: on the phone 360 - 10 = 350 across and -640 + 20 = -620
        // down. Marker ends up inactive, yet Photo takes its height from it and keeps its own x of
        // 7.
        EXPECT_EQ(menu.Find("Marker")->LocalPosition(), Vec3(width / 2 - 10, -620, 0));
        EXPECT_FALSE(menu.Find("Marker")->IsActive());
        EXPECT_NEAR(menu.Find("Photo")->LocalPosition().y, -620, 0.01);
        EXPECT_EQ(menu.Find("Photo")->LocalPosition().x, 7);

        const SceneObject& shade = *menu.Find("Shade");
        // The box is 8 larger than the screen each way, 728 by 1288 on the phone. With the pivot
        // at the left, the collider's centre lies half the width to the right, at 364.
        EXPECT_EQ(shade.GetComponent<Widget>()->Size(), Vec2(width + 8, 1288));
        EXPECT_EQ(shade.GetComponent<BoxCollider>()->size, Vec2(width + 8, 1288));
        EXPECT_EQ(shade.GetComponent<BoxCollider>()->centre.x, width / 2 + 4);

        BrulUI2DParent::AdaptUIPortrait(*BrulUI2DParent::GetUIRoot());
        EXPECT_EQ(BoardFooter::PixelF, cell);
        EXPECT_EQ(BoardFooter::zoomTree, zoom);
        EXPECT_FLOAT_EQ(BoardFooter::Pix2InvScrHeight, 1 / 640.f);
    }
}

TEST_F(StickerTest, AScrollFrameFillsTheSpaceBetweenPinnedMarkers) {
    for (const auto& [screen, width] : {std::pair{glm::ivec2(1080, 1920), 720}, {{1536, 2048}, 960}}) {
        Screen::SetResolution(screen.x, screen.y);
        const SceneObject& menu = Place("menu", R"({"components": {
            "StretchedSticker": {}, "KeshSVSettings": {"tabGo": "View/Content", "TopSticker": "View"},
            "ConstraintSticker": {"widgetContainer": ".", "kTopPosition": "Top", "kBottomPosition": "Bottom", "kConstraint": "Vertical"}},
          "children": {
            "Top": {"components": {"DelegateSticker": {"widgetContainer": "..", "side": "TopRight", "borderPadding": [0, -100]}}},
            "Bottom": {"components": {"DelegateSticker": {"widgetContainer": "..", "side": "BottomLeft", "borderPadding": [0, 200]}}},
            "View": {"components": {"Panel": {}, "KeshUIScrollView": {}}, "children": {"Content": {}}}}})");
        Step();
        // The markers sit at 640 - 100 = 540 and -640 + 200 = -440, which leaves a height of 980
        // centred on 50. The content starts at (980 - 210) / 2 = 385.
        EXPECT_EQ(menu.Find("View")->GetComponent<Panel>()->ClipArea().Size(), Vec2(width, 980));
        EXPECT_EQ(menu.Find("View")->LocalPosition(), Vec3(0, 50, 0));
        EXPECT_EQ(menu.Find("View/Content")->LocalPosition(), Vec3(0, (980 - 210) / 2, 0));
    }
}

TEST_F(StickerTest, VerticalInsetsApplyCrosswise) {
    struct Case {
        float lower, upper, top, bottom;
    };
    // Insets are fractions of the screen. The lower one pushes the top edge down, 640 - 32 = 608,
    // and the upper one pushes the bottom edge up, -640 + 64 = -576. When the lower one is a mere
    // 1.5 units, the upper one counts for both edges: 640 - 64 = 576.
    for (const auto& [lower, upper, top, bottom] : {Case{32, 64, 608, -576}, {1.5f, 64, 576, -576}}) {
        Screen::ReportInsets({0.05f, lower / 1280, 0, upper / 1280});
        const SceneObject& menu = PlaceMenu();
        Step();
        // The left inset is 0.05 * 720 = 36 units, so the corner moves to -360 + 36 = -324 and the
        // middle of the top edge by half as much, to 18. Marker opts out of the safe area.
        EXPECT_EQ(menu.Find("Top")->LocalPosition(), Vec3(18, top, 0));
        EXPECT_EQ(menu.Find("Corner")->LocalPosition(), Vec3(-324, bottom, 0));
        EXPECT_EQ(menu.Find("Marker")->LocalPosition().y, -620);
    }
}

TEST_F(StickerTest, AResizeIsMeasuredOnlyWithRunOnlyOnceAndMovesNoOneShotFollower) {
    const SceneObject& menu = PlaceMenu();
    const SceneObject& other = Place("other", R"({"components": {"StretchedSticker": {"runOnlyOnce": false}}})");
    Step();
    // The widening from 720 to 960 units is measured by the sticker left at its default, not by
    // the one with runOnlyOnce set to false. Corner has already run, so it keeps the -360 of the
    // old width.
    Screen::SetResolution(1536, 2048);
    Step();
    EXPECT_EQ(StretchedSticker::Of(&menu)->RawSize().x, 960);
    EXPECT_EQ(StretchedSticker::Of(&other)->RawSize().x, 720);
    EXPECT_EQ(menu.Find("Corner")->LocalPosition().x, -360);

    // One that comes late fits at once.
    EXPECT_EQ(menu.Find("Corner")->Clone(menu.Find(".")).LocalPosition().x, -480);
}

}  // namespace
}  // namespace kw
