/*
 * Checks what Lua can do to scene objects: change the tree, take input, run tweens and popups, and
 * drive labels, sliders and textures. Chunks act on globals named after the placed objects, and
 * the C++ side then reads the same objects. Handlers leave traces with note(), which Notes()
 * returns and clears. One Step is a sixtieth of a second, the basis of the frame counts and tween
 * positions below. Globals and object state carry over between the chunks of a test, so the order
 * of its statements matters.
 */
#include <algorithm>
#include <vector>

#include "app/scenes/GameResident.h"
#include "engine/animation/Animator.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "engine/ui/DrawCall.h"
#include "engine/ui/Panel.h"
#include "engine/ui/text/Label.h"
#include "foundation/AudioSourceMgr.h"
#include "resources/PkgBundleMgr.h"
#include "scriptui/widgets/DigitalRoll.h"
#include "scriptui/widgets/HttpTexture.h"
#include "scriptui/widgets/JellyButton.h"
#include "scriptui/widgets/LazyTexture.h"
#include "support/FrameTest.h"
#include "support/SystemLocale.h"

namespace kw {
namespace {

using SceneObjectScriptTest = FrameTest;

TEST_F(SceneObjectScriptTest, ScriptsWalkPlaceAndChangeTheTree) {
    SceneObject& tree = Place("tree", R"({"position": [1, 2, 3], "children": {
        "A": {"components": {"Widget": {"size": [100, 10], "hitBox": true}}},
        "B": {"children": {"C": {"components": {"SpriteWidget": {"size": [300, 10]}}}}}}})");
    // The cases share one tree, so each starts from what the earlier ones left. Children count
    // from 0: with two of them, GO_GetChild(2) gives nil. GO_WorldPointToLocal rounds up, 10.2 to
    // 11 and -3.7 to -3; without the second argument it also converts, and at the scale of 2 set
    // above 0.101 * 640 / 2 = 32.32 becomes 33. GO_DestroyChild comes late because it takes away
    // A, which earlier cases use.
    const std::pair<const char*, const char*> cases[] = {
        {"tree:GO_SetPosition(10, 20) return tree:GO_GetPosition()", "10, 20, 3"},
        {"tree:GO_SetScale(2, 2) return tree:GO_GetScale()", "2, 2, 1"},
        {"tree.GO_childCount, tree:GO_GetChild(2), tree:GO_Find('B/Z'), tree.GO_self", "2, nil, nil, nil"},
        {"tree:GO_GetUITexture(1), tree:GO_GetUITexture(2), type(tree:GO_GetUITexture('B/C'))", "nil, nil, userdata"},
        {"type(tree:GO_GetComponent('Widget', 0)), tree:GO_GetComponent('Widget')", "userdata, nil"},
        {"local before = tree.GO_index tree.GO_index = 4 return before, tree.GO_index", "0, 4"},
        {"tree:GO_Find('A').GO_depth = 5 return tree:GO_Find('A').GO_depth, tree.GO_depth", "5, nil"},
        {"tree:GO_Find('A'):GO_SetUIDocking(7) return math.floor(tree:GO_Find('A'):GO_GetPosition() + 0.5)", "-43"},
        {"tree.GO_worldPoint = {x = 0, y = 0, z = 9} return tree.GO_worldPoint.z", "0"},
        {"local p = tree:GO_WorldPointToLocal({x = 10.2, y = -3.7}, 1) return p.x, p.y", "11, -3"},
        {"local p = tree:GO_WorldPointToLocal({x = 0.101, y = 0}) return p.x", "33"},
        {"tree:GO_DestroyChild(-1) tree:GO_DestroyChild(0) return tree.GO_childCount", "1"},
        {"tree:GO_AddChild('addons/cookies/GoldShape'):GO_DestroySelf() return tree.GO_childCount", "1"},
        {"tree.GO_parent = nil tree.GO_active = false return tree.GO_parent, tree.GO_active", "nil, false"},
    };
    for (const auto& [code, result] : cases) EXPECT_EQ(Lua(code), result) << code;
    EXPECT_FALSE(tree.IsActive());
}

TEST_F(SceneObjectScriptTest, HandlersHearThePointerAndMayReplaceThemselves) {
    Place("box", R"({"components": {"Widget": {"size": [400, 400], "hitBox": true}}})");
    // GO_RemoveScript with a function installs that function as the handler. On the first click it
    // replaces itself and forces a collection while still running, so the old function must stay
    // alive until it returns. A release arrives as OnPointerDown with false, not as OnPointerUp.
    Lua(R"(
        for _, name in ipairs({"OnPointerDown", "OnPointerUp", "OnSelect", "OnDragStart", "OnDragStop"}) do
            box:GO_SetScript(name, function(_, ...) note(name, ...) end)
        end
        box:GO_RemoveScript("OnClick", function()
            box:GO_SetScript("OnClick", function() note("second") end)
            collectgarbage()
            note("first")
        end))");
    Tap(At(0, 0));
    EXPECT_EQ(Notes(), "OnSelect true OnPointerDown true OnPointerDown false first");
    Tap(At(0, 0));
    EXPECT_EQ(Notes(), "OnPointerDown true OnPointerDown false second");

    Lua("x, y = 0, 0 box:GO_SetScript('OnDrag', function(_, dx, dy) x, y = x + dx, y + dy end)");
    // Screen y runs down here and script y runs up, so going from 480 to 380 adds 100. The steps
    // add up to the whole way, with nothing lost before the drag is recognised, and no click
    // follows.
    Drag({270, 480}, {530, 380});
    EXPECT_EQ(Notes(), "OnPointerDown true OnDragStart OnDragStop OnPointerDown false");
    EXPECT_EQ(Lua("x, y"), "260, 100");

    Lua("box:GO_SetScript('OnTooltip', function(_, show) note(show) end)");
    Hover(At(0, 0));
    StepSeconds(2);
    EXPECT_EQ(Notes(), "true");

    // The first callback replaces itself from inside its own call and the second clears the slot,
    // so five frames bring just one call of each.
    Lua("box.GO_onUpdate = function() box.GO_onUpdate = function() box.GO_onUpdate = nil note(2) end note(1) end");
    Step(5);
    EXPECT_EQ(Notes(), "1 2");
}

TEST_F(SceneObjectScriptTest, ADraggedItemReportsItsDropAndObeysTheScript) {
    Place("root", R"({"components": {"DragDropRoot": {}}})");
    Place("surface", R"({"position": [200, 0], "components": {"Widget": {"size": [100, 100], "hitBox": true}}})");
    const SceneObject& object = Place("object", R"({"components": {"Widget": {"size": [100, 100], "hitBox": true}}})");
    Lua(R"(
        surface.GO_index = 9
        object:GO_SetScript("OnDragDropStart", function() note("start") end)
        item = object:GO_GetComponent("DragDropItem")
        item:SetScript("OnDragDropRelease", function(_, target) note("drop", target.GO_index) end)
        item.StayWhenRelease = true)");
    Drag(At(0, 0), At(200, 0));
    EXPECT_EQ(Notes(), "start drop 9");
    EXPECT_EQ(Lua("item.Staying"), "true");

    EXPECT_EQ(Lua("item:RecycleStation() return item.Staying, item.StayWhenRelease, item.interactable"),
              "false, false, true");
    EXPECT_EQ(object.LocalPosition(), Vec3(0));
    // SnapToStation moves the station as well as the item, so the recycling after it leaves the
    // item at 200, where the earlier one took it back to 0.
    Lua("item:SnapToStation(surface.GO_worldPoint) item:RecycleStation() item.interactable = false");
    EXPECT_NEAR(object.LocalPosition().x, 200, 0.01);
    Drag(At(200, 0), At(0, 0));
    EXPECT_EQ(Notes(), "");
}

// It runs before the creation callbacks of what lies under the frame.
TEST_F(SceneObjectScriptTest, OnLoadMayAlreadyLockAndAnimateItsWidgets) {
    // These settings reach components that have not had their own creation callbacks yet, and
    // those callbacks must not overwrite them with defaults. child becomes a global so that later
    // chunks can use it.
    AddAddon("early", R"(
        function OnLoad(self)
            local function child(name) return self.sceneObject:GO_Find(name) end
            child("Item"):GO_GetComponent("DragDropItem").interactable = false
            child("Pudding"):GO_TweenUIPudding(true, true)
            child("Bob"):GO_TweenUIUpDown(true, 0.25)
            child("Actor"):GO_PlayAnimation("walk", 2)
            _G.child = child
        end)");
    const SceneObject& frame = Place("frame", R"({"components": {"LuaCSFrame": {"m_addon": "early"}}, "children": {
        "Item": {"components": {"Widget": {"hitBox": true}, "DragDropItem": {}}},
        "Pudding": {"scale": 2, "components": {"AnimatePudding": {"kTargetScale": 3}}},
        "Bob": {"position": [5, 5], "components": {"AnimateUpDown": {"offset": [0, 40]}}},
        "Actor": {"components": {"Animator": {"controller": {"states": {
            "rest": {}, "walk": {"tracks": {"x": [[0, 0], [1, 100, "Linear"]]}}}}}}}}})");
    EXPECT_EQ(Lua("child('Item'):GO_GetComponent('DragDropItem').interactable"), "false");
    // Bob covers his offset of 40 from y = 5 in the quarter second given, and at speed 2 the walk
    // is half done, at 50 of 100.
    StepSeconds(0.25);
    EXPECT_GT(frame.Find("Pudding")->LocalScale().x, 2);
    EXPECT_NEAR(frame.Find("Bob")->LocalPosition().y, 45, 1);
    EXPECT_NEAR(frame.Find("Actor")->LocalPosition().x, 50, 4);

    // Stopping brings back the scale and position held before the animation, here 2 and 5, 5. Bob
    // has no Animator, so asking him to play a state logs one error.
    Lua("child('Pudding'):GO_TweenUIPudding(false) child('Bob'):GO_TweenUIUpDown(false) "
        "child('Bob'):GO_PlayAnimation('walk')");
    Step(5);
    EXPECT_EQ(frame.Find("Pudding")->LocalScale(), Vec3(2));
    EXPECT_EQ(frame.Find("Bob")->LocalPosition(), Vec3(5, 5, 0));
    EXPECT_EQ(mLog.TakeErrors("GO_PlayAnimation err.not find Animator"), 1);
}

class ScriptTweenTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        mBox = Place("box", R"({"components": {"Panel": {"alpha": 0.25}}})");
        Lua("function at(x, y) return {x = x, y = y, z = 0} end");
    }

    float Angle() const { return mBox->LocalEulerAngles().z; }
    // The remainder keeps the turn between -180 and 180, so going from 350 to 10 counts as 20 and
    // not as -340. Turns of more than half a circle cannot be measured this way.
    float TurnIn(double seconds) {
        const float before = Angle();
        StepSeconds(seconds);
        return std::remainder(Angle() - before, 360.f);
    }

    Ref<SceneObject> mBox;
};

TEST_F(ScriptTweenTest, MovesSnapReplaceEachOtherAndMayGoBySpeed) {
    // The move replaces the shake started just before it, hence the angle of 0. With the last
    // argument true, 50 is a speed in units a second: after 1.05 seconds the box is near 52.5, and
    // it stands on whole units on the way.
    Lua("box:GO_TweenUIShakePunch() box:GO_TweenPosition(at(100, 0), 50, 'linear', true)");
    StepSeconds(1.05);
    EXPECT_NEAR(mBox->LocalPosition().x, 52, 1);
    EXPECT_EQ(glm::round(mBox->LocalPosition()), mBox->LocalPosition());
    EXPECT_EQ(Angle(), 0);

    // The path is a curve. A straight one would cross y = 25 at x = 50, 40 units from the point
    // 10, 25 that this one nearly touches. The 125 frames last just over the 2 seconds.
    Lua("box:GO_SetPosition(0, 0) box:GO_TweenCoinPosition(at(100, 50), 2)");
    float nearest = 1000;
    for (int frame = 0; frame < 125; ++frame) {
        Step();
        nearest = std::min(nearest, glm::distance(mBox->LocalPosition(), Vec3(10, 25, 0)));
    }
    EXPECT_LT(nearest, 1.5f);
    EXPECT_EQ(mBox->LocalPosition(), Vec3(100, 50, 0));
}

TEST_F(ScriptTweenTest, APopAlwaysReturnsToTheRestingScale) {
    Lua("box:GO_TweenUIPopScale(2)");
    StepSeconds(0.25);
    EXPECT_EQ(mBox->LocalScale(), Vec3(2));
    // The second pop begins while the box is at 2. It must remember the resting scale of 1, not
    // take the scale it finds, or the kill would leave the box enlarged.
    Lua("box:GO_TweenUIPopScale()");
    StepSeconds(0.25);
    EXPECT_EQ(mBox->LocalScale(), Vec3(1.2f));
    Lua("box:GO_TweenUIKill(true)");
    EXPECT_EQ(mBox->LocalScale(), Vec3(1));
}

TEST_F(ScriptTweenTest, APunchInMidPunchStillEndsWhereItBegan) {
    // The second punch starts with the box already more than 10 units off. It has to return to the
    // origin of the first, otherwise the offsets would pile up.
    for (int punch = 0; punch < 2; ++punch) {
        Lua("box:GO_TweenUIPunch(at(40, 0), 0.5, 2)");
        StepSeconds(0.2);
        EXPECT_GT(mBox->LocalPosition().x, 10);
    }
    StepSeconds(1);
    EXPECT_EQ(mBox->LocalPosition(), Vec3(0));
}

TEST_F(ScriptTweenTest, ACrossFadeAndAScaleLeaveEachOtherAlone) {
    const Panel& panel = *mBox->GetComponent<Panel>();
    // The 2 is the time of a full fade from 0 to 1, so alpha gains 0.5 a second: 0.25 + 0.75 * 0.5
    // = 0.625.
    Lua("box:GO_TweenUIScale(at(0, 0), at(3, 3), 1) box:GO_TweenUICrossFade(1, 2)");
    StepSeconds(0.75);
    EXPECT_NEAR(panel.Alpha(), 0.625, 0.02);
    StepSeconds(0.3);
    EXPECT_EQ(mBox->LocalScale().x, 3);
    // The kill stops the scaling at its starting 0 but not the cross fade, which goes on from
    // about 0.78 to 1. GO_TweenUIFade does stop, as the 0.5 at the end shows.
    Lua("box:GO_TweenUIScale(at(0, 0), at(1, 1), 1) box:GO_TweenUIKill()");
    StepSeconds(0.5);
    EXPECT_EQ(panel.Alpha(), 1);
    EXPECT_EQ(mBox->LocalScale().x, 0);

    Lua("box:GO_TweenUIFade(0, 1, 1, 'Linear')");
    StepSeconds(0.5);
    Lua("box:GO_TweenUIKill()");
    StepSeconds(1);
    EXPECT_NEAR(panel.Alpha(), 0.5, 0.02);
}

TEST_F(ScriptTweenTest, ShakesGoOnUntilTheyAreKilled) {
    Lua("box:GO_TweenUIShakePunch()");
    StepSeconds(2.4);
    EXPECT_NEAR(Angle(), 5, 0.2);
    EXPECT_NEAR(mBox->LocalPosition().y, 0.19, 0.01);
    Lua("box:GO_TweenUIKill()");
    EXPECT_EQ(TurnIn(0.2), 0);
}

TEST_F(ScriptTweenTest, TheSpinnerTurnsTwoStepsAFrameForEachPlay) {
    struct Case {
        const char* arguments;
        float degreesInHalfASecond;
    };
    // Half a second is 30 frames, or 60 steps: one degree a step gives the 60 of the second case,
    // a third of a degree the 20 of the first. Each call replaces the spin before it, so the
    // fourth case brings the box to rest.
    for (const auto& [arguments, degrees] : {Case{"1", 20}, {"1, 30", 60}, {"2, 0.6", 30}, {"3", 0}, {"4, 30", 15}}) {
        Lua(fmt::format("box:GO_TweenUIRotate({})", arguments));
        EXPECT_NEAR(TurnIn(0.5), degrees, 1) << arguments;
    }
}

TEST_F(ScriptTweenTest, AFlyingRewardGoesBackToThePool) {
    // A first argument of 8 adds no child. With 0 a child appears at the starting point at once,
    // flies for about 2.5 seconds and then leaves the box.
    Lua("box:GO_TweenUICoinRoutee(8, at(0, 0), at(0, 1))");
    EXPECT_EQ(mBox->ChildCount(), 0);

    Lua("box:GO_TweenUICoinRoutee(0, at(0, -1), at(0, 1), true)");
    ASSERT_EQ(mBox->ChildCount(), 1);
    EXPECT_NEAR(mBox->Child(0).Position().y, -1, 0.001);
    StepSeconds(2.4);
    ASSERT_EQ(mBox->ChildCount(), 1);
    EXPECT_GT(mBox->Child(0).Position().y, 0.8f);
    StepSeconds(0.2);
    EXPECT_EQ(mBox->ChildCount(), 0);
}

TEST_F(ScriptTweenTest, GoodsBobToAFixedPointWhileTheyAreActive) {
    SceneObject& goods = Place("goods", R"({"position": [50, 0], "components": {"GameGoodsHandler": {}}})");
    StepSeconds(4);
    EXPECT_EQ(goods.LocalPosition(), Vec3(0, 102, 0));
    goods.SetActive(false);
    StepSeconds(3.5);
    EXPECT_EQ(goods.LocalPosition(), Vec3(50, 0, 0));
}

TEST_F(ScriptTweenTest, ACounterRollsUpToItsLatestNumber) {
    const SystemLocale locale;
    SystemLocale::Set("LANG", "en_US.UTF-8");
    const SceneObject& counter =
        Place("counter", R"({"components": {"DigitalRoll": {}, "Label": {"font": "font-stable/ROCKOULTRAFLF"}}})");
    for (const auto& [number, text] : {std::pair(0.7f, "0"), {999.6f, "1,000"}}) {
        // The second call must override the long roll to 5000 that has just begun. 0.7 shows as 0
        // but 999.6 as 1,000, so the display is neither plain truncation nor plain rounding.
        counter.GetComponent<DigitalRoll>()->ResetToBeginning(5000, 100);
        counter.GetComponent<DigitalRoll>()->ResetToBeginning(number, 1);
        StepSeconds(2);
        EXPECT_EQ(counter.GetComponent<Label>()->Text(), text);
    }
}

class PopupTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // ShowPopup is called from OnLoad, so the popup must accept a start before its own setup
        // is done. startsDisabled is a global that a test sets before opening.
        AddAddon("dialog", R"(
            function OnLoad(self)
                _G.button = self.sceneObject:GO_Find("Body/Button")
                button:GO_SetScript("OnClick", function() note("click") end)
                if startsDisabled then button:GO_UIClickDisable() end
                UIPopup.ShowPopup(self.sceneObject, function() note("opened in OnLoad") end)
            end)");
        AddPrefab("Dialog", R"({"layer": "UI",
            "components": {"Panel": {}, "LuaCSFrame": {"m_addon": "dialog"}, "PopupAnimation": {"mTarget": "Body"}},
            "children": {"Body": {"scale": 2, "components": {"Panel": {"depth": 1}}, "children": {"Button": {
                "components": {
                    "Widget": {"size": [100, 100], "hitBox": true}, "JellyButton": {},
                    "Animator": {"controller": {"states": {
                        "normal": {"when": "Normal"}, "hover": {"when": "Highlighted"}, "pressed": {"when": "Pressed"},
                        "disabled": {"when": "Disabled"}, "closed": {"when": "Close"}}}}}}}}}})");
    }

    static SceneObject& Open() {
        Lua("self = FrameUI.CreateFrame('dialog', Dialog) self.Component:Show()");
        return *Eval<Ref<SceneObject>>("self.sceneObject")->Find("Body");
    }

    static bool ButtonIs(std::string_view state) { return Eval<Ref<Animator>>("button")->IsInState(state); }
};

TEST_F(PopupTest, OpensWithASoundAndABounce) {
    std::vector<int> sounds;
    AudioSourceMgr::SoundAccepted().Subscribe(Owner(), [&](int id) { sounds.push_back(id); });
    const SceneObject& body = Open();
    EXPECT_EQ(sounds, std::vector{661});
    Step(3);

    // Showing again after three frames restarts the animation and drops the callback of the first
    // show, which is not noted. The scale starts from the resting 2, at 2 * 0.92 = 1.84, not from
    // what it has reached.
    Lua("UIPopup.ShowPopup(self.sceneObject, function() note('opened') end, 501)");
    EXPECT_EQ(sounds.back(), 501);
    EXPECT_FLOAT_EQ(body.LocalScale().x, 2 * 0.92f);
    EXPECT_EQ(body.GetComponent<Panel>()->Alpha(), 0);
    Step(12);
    EXPECT_NEAR(body.LocalScale().x, 2 * 1.08f, 0.001);
    EXPECT_NEAR(body.GetComponent<Panel>()->Alpha(), 1, 0.001);
    Step(11);
    EXPECT_EQ(Notes(), "");
    Step(2);
    EXPECT_EQ(body.LocalScale(), Vec3(2));
    EXPECT_EQ(Notes(), "opened");

    Lua("UIPopup.PopupState(self.sceneObject, 'Close') UIPopup.ShowPopup(nil) UIPopup.PopupState(button, 'Open')");
    Step();
    EXPECT_TRUE(ButtonIs("closed"));
}

TEST_F(PopupTest, ItsButtonAnimatesAndCanBeSwitchedOffFromTheStart) {
    // The global must be set before Open, because OnLoad reads it. The disabling done there has to
    // survive the start of the button's own components.
    Lua("startsDisabled = true");
    Open();
    StepSeconds(0.5);
    EXPECT_EQ(Notes(), "opened in OnLoad");
    Tap(At(0, 0));
    EXPECT_TRUE(ButtonIs("disabled"));
    EXPECT_EQ(Notes(), "");

    Lua("button:GO_UIClickEnable()");
    Press(At(0, 0));
    EXPECT_TRUE(ButtonIs("pressed"));
    Release(At(0, 0));
    EXPECT_TRUE(ButtonIs("normal"));
    EXPECT_EQ(Notes(), "click");

    Click(At(0, 0));
    EXPECT_TRUE(ButtonIs("hover"));
    EXPECT_EQ(Notes(), "click");
    Lua("button:GO_UIClickDisable()");
    Click(At(0, 0));
    EXPECT_TRUE(ButtonIs("disabled"));
    EXPECT_EQ(Notes(), "");
}

class ScriptWidgetTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        Files::Replace(PathOf("photo.png"), Image({101, 51}, {0, 200, 0, 255}).EncodePng());
        SetGlobal("dir", mDataDir.Path().string());
    }

    std::string PathOf(const char* name) const { return mDataDir.Path() / name; }

    void PlaceForm() {
        Place("form", R"({"components": {"Widget": {"size": [600, 1000]}}, "children": {
            "Label": {"position": [0, 400], "components": {
                "Label": {"font": "font-stable/ROCKOULTRAFLF"}, "TypingEffect": {}}},
            "Input": {"position": [0, 300], "components": {
                "Label": {"font": "font-stable/ROCKOULTRAFLF", "size": [300, 50], "hitBox": true}, "InputField": {}}},
            "Slider": {"position": [0, 200], "components": {
                "TextureWidget": {"texture": "white", "size": [400, 40], "hitBox": true}, "Slider": {"fill": "."}}},
            "Toggle": {"position": [0, 100],
                "components": {"Widget": {"size": [60, 60], "hitBox": true}, "Toggle": {"on": "On"}},
                "children": {"On": {"components": {"SpriteWidget": {"sprite": "addons/atlas/Ui#Icon-Coin"}}}}},
            "Sprite": {"components": {"SpriteWidget": {"sprite": "addons/atlas/Ui#Icon-Coin", "size": [50, 50]}}},
            "Lazy": {"position": [0, -200], "components": {"LazyTexture": {"size": [50, 50]}}},
            "Photo": {"position": [0, -400], "components": {"HttpTexture": {"size": [50, 50]}}}}})");
        Lua(R"(
            label, slider = form:GO_GetFontString("Label"), form:GO_GetUISlider("Slider")
            sprite, lazy = form:GO_GetUITexture("Sprite"), form:GO_GetLazyTexture("Lazy")
            input, toggle = form:GO_GetComponent("InputField", "Input"), form:GO_GetComponent("CheckButton", "Toggle")
            photo = form:GO_GetComponent("HttpTexture", "Photo"))");
        Step();
    }

    // Steps first, so that a change made by script has been drawn before the picture is taken. The
    // same file is written over each time.
    Bytes Snapshot() {
        Step();
        Lua("FrameUI.ScreenSnapshot(form, dir .. '/form.png')");
        return Files::Read(PathOf("form.png"));
    }
};

TEST_F(ScriptWidgetTest, EveryChangeShowsInASnapshot) {
    PlaceForm();
    Bytes before = Snapshot();
    // Two pictures without a change between them must match byte for byte, or the differences
    // looked for below would prove nothing.
    ASSERT_TRUE(Snapshot() == before);
    // The changes build on one another, and each is compared with the picture just before it. The
    // lazy texture has to be set before its greyscale can show, and the photo is hidden last.
    for (const char* change : {
             "label.text = 'Hello' label:SetTypingPerSecond(1)",
             "label:SetTextHeight(60.9)",
             "label:SetOutline8DarkBlue()",
             "label:SetTextColor({r = 1, g = 0, b = 0})",
             "input.text = 'Name'",
             "slider.value = 0.5",
             "toggle:SetChecked(true)",
             "sprite:SetTexture('Button-Green', true)",
             "sprite:SetDrawFlip(9)",
             "lazy:SetTexture('addons/textures/ICON-GOLD', true)",
             "lazy:SetGrayscale(true)",
             "form:GO_SetUIGrayscale(false)",
             "lazy:SetDrawAlpha(0.5)",
             "photo:SetHttpTexture(dir .. '/photo.png')",
             "photo:SetBaseOnWidth(204)",
             "photo:SetVisible(false)",
         }) {
        Lua(change);
        const Bytes after = Snapshot();
        EXPECT_FALSE(after == before) << change;
        before = after;
    }
    // 204 * 51 / 101 is 103.01 and comes out as 104, so the height is not rounded to nearest. The
    // text height of 60.9 loses its fraction.
    EXPECT_EQ(Eval<Ref<Widget>>("photo")->Size(), Vec2(204, 104));
    EXPECT_EQ(Eval<Ref<Label>>("label")->FontSize(), 60);
}

TEST_F(ScriptWidgetTest, ControlsReportThePlayerUntilTheyAreDisabled) {
    PlaceForm();
    // Assigning OnValueChanged replaces the handler; were the new one added to the first, error
    // would be called too. The slider is 400 wide around 0, so a tap at x = 100 gives (100 + 200)
    // / 400 = 0.75.
    Lua("slider.OnValueChanged = error slider.OnValueChanged = function() note(slider.value) end");
    Tap(At(100, 200));
    Tap(At(0, 100));
    Tap(At(0, 300));
    TypeText("Ann");
    EXPECT_EQ(Notes(), "0.75");
    EXPECT_EQ(Lua("toggle:GetChecked(), type(toggle:GetCheckedTexture()), input.text"), "true, userdata, Ann");

    Lua("slider.OnValueChanged = nil slider.value = 0 slider:Disable() toggle:Disable()");
    Tap(At(100, 200));
    Tap(At(0, 100));
    EXPECT_EQ(Notes(), "");
    EXPECT_EQ(Lua("slider.value, toggle:GetChecked()"), "0, true");
}

TEST_F(ScriptWidgetTest, LabelsTypeAndChangeTheirFonts) {
    PlaceForm();
    const Label& label = *Eval<Ref<Label>>("label");
    EXPECT_EQ(Lua("label.text = '123' label:SetTypingEffect() return label.text, label:GetIsTypingEffect()"),
              "nil, true");
    EXPECT_EQ(Lua("label:SetTypingPerSecond(1) return label:GetIsTypingEffect()"), "false");

    SetGlobal("font", label.GetFont());
    const auto scalable = label.GetFont();
    SetGlobal("digits", GameResident::WORDART_1002);
    Lua("label:SetTextSpace(font, 2, 3) label:SetBitmapFont(digits)");
    EXPECT_NE(label.GetFont(), scalable);
    EXPECT_EQ(label.Spacing(), Vec2(2, 3));
    Lua("label:SetTextSpace(font)");
    EXPECT_EQ(label.GetFont(), scalable);
    EXPECT_EQ(label.Spacing(), Vec2(0));
}

TEST_F(ScriptWidgetTest, ALazyTextureIsDrawnOnceItHasArrived) {
    auto& widget = *Place("lazy", R"({"components": {"LazyTexture": {"mAsync": true, "size": [50, 50]}}})")
                        .GetComponent<LazyTexture>();
    const char* uri = "addons/textures/STORE-PACK-05";
    ASSERT_FALSE(PkgBundleMgr::GetAsset(uri)) << "the boot must not have loaded it";
    widget.SetFileUri(uri);
    EXPECT_FALSE(widget.MainTexture());
    ASSERT_TRUE(StepUntil([&] { return widget.GetDrawCall() != nullptr; }));

    // While the widget is off the cache unloads the texture, which must then come back.
    const Ref<Texture> texture = widget.MainTexture().get();
    widget.SetEnabled(false);
    StepSeconds(15);
    // The Ref does not keep the texture loaded: it turns null once the widget has let go and the
    // store is swept.
    AssetStore::UnloadUnused();
    ASSERT_FALSE(texture);
    widget.SetEnabled(true);
    EXPECT_FALSE(widget.MainTexture());
    ASSERT_TRUE(StepUntil([&] { return widget.GetDrawCall() != nullptr; }));

    widget.SetFileUri("addons/textures/Nothing");
    Step(30);
    EXPECT_FALSE(widget.GetDrawCall());
    EXPECT_GT(mLog.TakeErrors("Nothing"), 0);
    Step(30);
}

TEST_F(ScriptWidgetTest, OneBadImageFileHoldsUpNoOther) {
    Files::Replace(PathOf("bad.png"), "no picture");
    std::vector<HttpTexture*> widgets;
    for (const std::string& path : {PathOf("bad.png"), PathOf("none.png"), std::string("HTTP://host/a.png"),
                                    PathOf("photo.png"), PathOf("photo.png"), PathOf("photo.png")}) {
        widgets.push_back(Place("w", R"({"components": {"HttpTexture": {}}})").GetComponent<HttpTexture>());
        widgets.back()->SetHttpUri(path);
    }
    // Both changes come before the first Step, while the loads are pending. The disabled widget
    // still gets its texture, and the destroyed one must not be written to. Its pointer dangles
    // from here on, so it leaves the list.
    widgets[4]->SetEnabled(false);
    widgets.back()->Owner().DestroyNow();
    widgets.pop_back();
    Step(3);
    EXPECT_EQ(mLog.TakeErrors("bad.png"), 1);
    for (std::size_t i = 0; i < widgets.size(); ++i) EXPECT_EQ(widgets[i]->MainTexture() != nullptr, i >= 3) << i;

    widgets[3]->SetHttpUri("");
    widgets[0]->SetHttpUri(PathOf("photo.png"));
    Step();
    EXPECT_TRUE(widgets[0]->GetDrawCall());
    EXPECT_FALSE(widgets[3]->GetDrawCall());
}

TEST_F(ScriptWidgetTest, TheLightSweepsAcrossEveryThreeSeconds) {
    const auto& widget = *Place("logo", R"({"components": {
        "LazyTexture": {"mUri": "addons/textures/ICON-GOLD"}, "FlowTexture": {}}})")
                              .GetComponent<LazyTexture>();
    // The limit of 500 frames ends the loop if the light does not change. The draw call is read
    // without a check, so the widget must have been drawn once before.
    const auto framesWhileLightIs = [&](float on) {
        int frames = 0;
        for (; frames < 500 && widget.GetDrawCall()->material->GetFloat("_IsOpenFlowLight") == on; ++frames) Step();
        return frames;
    };
    Step();
    ASSERT_TRUE(widget.GetDrawCall());
    // The light is on for about a second and off for three, 180 frames. After the second count it
    // has just come on again, so both pictures below fall within one sweep of 62 frames.
    EXPECT_EQ(framesWhileLightIs(1), 62);
    EXPECT_NEAR(framesWhileLightIs(0), 180, 1);

    const Bytes early = Screenshot().EncodePng();
    Step(30);
    EXPECT_FALSE(Screenshot().EncodePng() == early);
}

TEST_F(ScriptWidgetTest, ARetriedLightSweepsTheTextureThatTheWidgetShowsNow) {
    SceneObject& logo = Place("logo", R"({"components": {
        "LazyTexture": {"mUri": "addons/textures/ICON-GOLD"}, "FlowTexture": {}}})");
    auto& widget = *logo.GetComponent<LazyTexture>();
    const Material& light = *widget.GetMaterial();
    widget.SetFileUri("addons/textures/PRAISE-Star");
    Step();
    ASSERT_TRUE(widget.MainTexture());
    // The light's material keeps the texture it started with when the widget changes its own.
    // RetryTexture updates that same material instead of making a new one, so references to it
    // stay valid.
    EXPECT_NE(light.MainTexture(), widget.MainTexture());

    EXPECT_TRUE(logo.SendMessage("RetryTexture"));
    EXPECT_EQ(light.MainTexture(), widget.MainTexture());
    EXPECT_EQ(widget.GetMaterial().get(), &light);
    EXPECT_TRUE(Place("bare", R"({"components": {"FlowTexture": {}}})").SendMessage("RetryTexture"));
}

TEST_F(ScriptWidgetTest, ListedAssetsStayLoadedWhileAnInstanceLives) {
    auto listed = std::make_shared<TextAsset>("listed");
    const Ref<Asset> weakListed = listed.get();
    AssetStore::Keep(listed);
    // Both listed names resolve to the same asset. Once listed and source are reset, the instance
    // alone keeps it in use, which is what the first unload puts to the test.
    auto source =
        MakeTemplate(R"({"components": {"SasRefList": {"assets": ["a", "b"]}}})", [&](auto) { return listed; });
    listed.reset();
    SceneObject& instance = source->Instantiate();
    source.reset();
    AssetStore::UnloadUnused();
    EXPECT_TRUE(weakListed);

    instance.DestroyNow();
    Step();
    AssetStore::UnloadUnused();
    EXPECT_FALSE(weakListed);
}

TEST_F(ScriptWidgetTest, AnEffectFollowsTheRenderQueueOfItsWidget) {
    const SceneObject& tree = Place("tree", R"({"children": {
        "Before": {"active": false, "components": {"TextureWidget": {"texture": "white", "size": [9, 9]}}},
        "Icon": {"components": {"SpriteWidget": {"sprite": "addons/atlas/Ui#Icon-Coin"}}, "children": {
            "Glow": {"components": {"SortedBehavior": {"includedChildren": true, "particleLayer": -1}},
                     "children": {"Leaf": {"components": {"SpriteRenderer": {}}}}},
            "Fixed": {"components": {"SortedBehavior": {"fixedRQ": 4000}, "SpriteRenderer": {"material": {}}},
                      "children": {"Leaf": {"components": {"SpriteRenderer": {"material": {}}}}}}}}}})");
    const auto queueOf = [&](const char* path) {
        return tree.Find(path)->GetComponent<Renderer>()->SharedMaterial()->RenderQueue();
    };
    const Widget& icon = *tree.Find("Icon")->GetComponent<Widget>();
    Step(2);
    const int first = icon.GetDrawCall()->renderQueue;
    EXPECT_EQ(queueOf("Icon/Glow/Leaf"), first - 1);

    // Before has another texture, so it takes a draw call ahead of Icon, whose queue rises by two.
    // Leaf stays one below it and goes from first - 1 to first + 1.
    tree.Find("Before")->SetActive(true);
    Step(2);
    EXPECT_EQ(queueOf("Icon/Glow/Leaf"), first + 1);
    // A fixed queue does not follow the widget, and without includedChildren it stops at its own
    // object, so the leaf beneath keeps the default.
    EXPECT_EQ(queueOf("Icon/Fixed"), 4000);
    EXPECT_EQ(queueOf("Icon/Fixed/Leaf"), Material::kDefaultRenderQueue);
}

}  // namespace
}  // namespace kw
