/*
 * Checks how an Animator drives the object it sits on, from a controller written as JSON. Load
 * builds a puppet with a child named Arm around a test's states; the test then plays states or
 * sets parameters, moves time on, and reads the outcome back from transforms, sprites and the
 * letters the puppet gathered from events. Load has to run before the other helpers, because they
 * reach through the objects it creates. Arm's own pose, (1, 2, 3), is what shows again when a
 * state that moved it gives way to one without tracks.
 */
#include "engine/animation/Animator.h"

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Panel.h"
#include "support/EngineTest.h"

namespace kw {
namespace {

using testing::ElementsAre;

// Gathers one letter per message in a single string, so one comparison checks both the order and
// the number of events.
class Puppet : public Component {
    KW_TYPE(Puppet, Component);

public:
    std::string mHeard;
};

KW_DEFINE_TYPE(Puppet) {
    type.Message("A", [](Puppet& puppet) { puppet.mHeard += 'A'; });
    type.Message("B", [](Puppet& puppet) { puppet.mHeard += 'B'; });
    // Changes the state while the animator is still sending the events of the old one.
    type.Message("Rest", [](Puppet& puppet) { puppet.Owner().GetComponent<Animator>()->Play("idle"); });
    // Destroys the animator's own object from inside its event, so whatever would follow in that
    // frame has nothing left to act on.
    type.Message("Die", [](Puppet& puppet) { puppet.Owner().DestroyNow(); });
}

// Answers a request for any sprite name with a white sprite that carries this name, so a test
// tells which key or frame is shown by the name alone.
std::shared_ptr<Asset> AnySprite(std::string_view name) {
    auto sprite = std::make_shared<Sprite>(Texture::White(), SpriteLayout{std::string(name), {0, 0, 1, 1}, {}, {}});
    sprite->SetName(std::string(name));
    return sprite;
}

class AnimatorTest : public EngineTest {
protected:
    // The text is pasted in as the value of "states", so it has to be a whole JSON object. Calling
    // it again replaces both references.
    void Load(const std::string& states) {
        mRoot = MakeTemplate(R"({
            "components": {"Puppet": {}, "SpriteRenderer": {}, "Animator": {"controller": {"states": )" +
                                 states + R"(}}},
            "children": {"Arm": {"position": [1, 2, 3], "components": {"Panel": {}}}}})",
                             AnySprite)
                    ->Instantiate();
        mAnimator = mRoot->GetComponent<Animator>();
    }

    SceneObject& Arm() const { return *mRoot->Find("Arm"); }
    float X() const { return Arm().LocalPosition().x; }
    SpriteRenderer& Picture() const { return *mRoot->GetComponent<SpriteRenderer>(); }
    const std::string& Heard() const { return mRoot->GetComponent<Puppet>()->mHeard; }

    // Tests false once the object is destroyed, which is how the effect of the "Die" event is
    // seen.
    Ref<SceneObject> mRoot;
    Ref<Animator> mAnimator;
};

TEST_F(AnimatorTest, KeysEveryKindOfPropertyAndPutsThemBack) {
    Load(R"({"idle": {}, "wave": {"ease": "Linear", "tracks": {
        "Arm.position": [[0, [0, 0]], [2, [4, 8]]], "Arm.scaleY": [[0, 1], [2, 5, "InQuad"]], "Arm.rotation": 30,
        "Arm.alpha": [[0, 1], [2, 0]], "Arm.active": [[0, true], [1, false]],
        "color": [[0, "#000000"], [2, "#ff0000"]], "sprite": [[0, "open"], [1.5, "shut"]]}}})");
    // A state is also found by the hash of its name behind the "Base Layer." prefix, though the
    // controller calls it just "wave".
    mAnimator->Play(Animator::StringToHash("Base Layer.wave"));
    mAnimator->SetSpeed(2);
    // Half a second at speed 2 is 1 s of state time, the middle of a 2 s state. Position goes half
    // way from (0, 0) to (4, 8) and keeps its z of 3; scaleY eased by InQuad gives 1 + 4 * 0.25 =
    // 2; the second sprite key, at 1.5 s, is still ahead.
    StepLongFrame(0.5);
    EXPECT_EQ(mAnimator->StateLength(), 2);
    EXPECT_EQ(mAnimator->NormalizedTime(), 0.5f);
    EXPECT_EQ(Arm().LocalPosition(), Vec3(2, 4, 3));
    EXPECT_EQ(Arm().LocalScale(), Vec3(1, 2, 1));
    EXPECT_NEAR(Arm().LocalEulerAngles().z, 30, 1e-3f);
    EXPECT_EQ(Arm().GetComponent<Panel>()->Alpha(), 0.5f);
    EXPECT_FALSE(Arm().IsActive());
    EXPECT_EQ(Picture().GetColor(), (Color{0.5f, 0, 0, 1}));
    EXPECT_EQ(Picture().GetSprite()->Name(), "open");

    // This state has no tracks, so what the last one moved returns to its value from before:
    // position, activity, colour and the empty sprite.
    mAnimator->Play("idle");
    Step();
    EXPECT_EQ(Arm().LocalPosition(), Vec3(1, 2, 3));
    EXPECT_TRUE(Arm().IsActive());
    EXPECT_EQ(Picture().GetColor(), kWhite);
    EXPECT_EQ(Picture().GetSprite(), nullptr);
}

TEST_F(AnimatorTest, LeavesAloneWhatItIsNotMoving) {
    Load(R"({"idle": {}, "push": {"tracks": {"Arm.x": [[0, 0], [1, 4]]}}})");
    // The running state has no track for this value, so a position set from outside has to survive
    // the step.
    Arm().SetLocalPosition({7, 0, 0});
    Step();
    EXPECT_EQ(X(), 7);

    mAnimator->Play("push");
    StepLongFrame(0.5);
    mAnimator->Play("push");
    // Disabling freezes the state at 0.5 s instead of ending it: x stays at 2 over five frames,
    // and the next half second after enabling completes the way to 4.
    mAnimator->SetEnabled(false);
    Step(5);
    EXPECT_NEAR(X(), 2, 1e-4f);
    mAnimator->SetEnabled(true);
    StepLongFrame(0.5);
    EXPECT_EQ(X(), 4) << "playing a running state does not restart it";
    // The state has reached its end by now and no longer writes x, so the 7 stays.
    Arm().SetLocalPosition({7, 0, 0});
    Step();
    EXPECT_EQ(X(), 7);

    mAnimator->Play("push");
    // Advancing by zero applies the first key at once, without waiting for a frame.
    mAnimator->Advance(0);
    EXPECT_EQ(X(), 0) << "playing a finished state does";
}

TEST_F(AnimatorTest, ParametersChooseTheStateAndDeactivationRebinds) {
    Load(R"({"idle": {"when": {"STATE": 0}, "blend": 1},
             "sob": {"when": {"STATE": 2, "KIND": 1}, "tracks": {"Arm.x": 9}},
             "sad": {"when": {"STATE": 2}, "tracks": {"Arm.x": 5}}})");
    // KIND is still 0, so only "sad" fits. Once KIND is 1 both fit, and "sob", listed first, is
    // taken.
    mAnimator->SetInteger("STATE", 2);
    Step();
    EXPECT_EQ(X(), 5);
    mAnimator->SetInteger("KIND", 1);
    Step();
    EXPECT_EQ(X(), 9);
    mAnimator->SetInteger("STATE", 0);
    // A quarter of the one second blend from 9 to the rest value 1 gives 9 - 8 * 0.25 = 7.
    StepLongFrame(0.25);
    EXPECT_EQ(X(), 7);
    StepSeconds(1);
    EXPECT_EQ(X(), 1) << "a blend runs on past the end of a shorter state";

    // No state asks for 11, so the value is merely stored. Deactivation then sets parameters back,
    // and the integer reads 0 again.
    mAnimator->SetInteger("STATE", 11);
    EXPECT_EQ(mAnimator->GetInteger("STATE"), 11);
    mRoot->SetActive(false);
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(mAnimator->GetInteger("STATE"), 0);
}

TEST_F(AnimatorTest, ATriggerFiresOnceAndAStateCanLeadOn) {
    Load(R"({"idle": {}, "press": {"when": "Pressed", "length": 1, "next": "idle"}})");
    EXPECT_TRUE(mAnimator->HasParameter("Pressed"));
    mAnimator->SetTrigger("Pressed");
    // A trigger taken back before the next step leaves no trace.
    mAnimator->ResetTrigger("Pressed");
    Step();
    EXPECT_TRUE(mAnimator->IsInState("idle"));

    // The state lasts 1 s, so 0.9 s is still inside it and 1.1 s is past it. Ending in "idle"
    // shows that the trigger was used up; the second round shows that it can be set again.
    for (int press = 0; press < 2; ++press) {
        mAnimator->SetTrigger("Pressed");
        StepSeconds(0.9);
        EXPECT_TRUE(mAnimator->IsInState("press"));
        StepSeconds(0.2);
        EXPECT_TRUE(mAnimator->IsInState("idle"));
    }
}

TEST_F(AnimatorTest, EventsComeOnceAPassUntilAHandlerLeavesTheState) {
    Load(R"({"idle": {}, "beat": {"loop": true, "events": [[1, "B"], [0, "A"]]},
             "cut": {"events": [[0.1, "A"], [0.2, "Rest"], [0.3, "B"]]},
             "late": {"length": 0.5, "tracks": {"Arm.x": [[0, 0], [0.5, 3]]}, "events": [[2, "B"]]},
             "last": {"events": [[0, "Unheard"], [0.1, "Die"], [0.2, "Unheard"]]}})");
    // The events are listed out of order but sent by time. One pass is 1 s long: A at 0, then B
    // and the next pass's A at 1, 2 and 3 s, which makes seven letters by 3.5 s.
    mAnimator->Play("beat");
    mAnimator->Advance(0);
    StepLongFrame(1);
    StepLongFrame(2.5);
    EXPECT_EQ(Heard(), "ABABABA");

    // One long frame covers all three events, yet B at 0.3 s is not sent, because "Rest" at 0.2 s
    // has left the state.
    mAnimator->Play("cut");
    StepLongFrame(1);
    EXPECT_EQ(Heard(), "ABABABAA");

    // A state that is shorter than its events has ended and stands still, but sends them as its time passes.
    mAnimator->Play("late");
    StepLongFrame(1);
    EXPECT_EQ(X(), 3);
    StepLongFrame(0.5);
    EXPECT_EQ(Heard(), "ABABABAA");
    StepLongFrame(0.6);
    EXPECT_EQ(Heard(), "ABABABAAB");
    EXPECT_EQ(X(), 3);

    // Puppet has no handler for "Unheard", which logs an error. Just one is logged, since "Die"
    // destroys the object before the second is due.
    mAnimator->Play("last");
    StepLongFrame(1);
    EXPECT_EQ(mLog.TakeErrors("Unheard"), 1);
    EXPECT_FALSE(mRoot);
}

TEST_F(AnimatorTest, AnOverrideClipPlaysItsFramesOnOneAnimator) {
    Load(R"({"a": {}})");
    // Cloned before the override is set, so its length of 0 at the end shows that the clip belongs
    // to one animator and not to the shared controller.
    const SceneObject& twin = mRoot->Clone();
    const auto clip = Asset::Make("AnimationClip", "blast", R"({"frames": ["0", "1", "2"], "fps": 10})", {}, AnySprite);
    mAnimator->SetOverrideClip(std::static_pointer_cast<AnimationClip>(clip));
    mAnimator->Play("a", 0);
    EXPECT_FLOAT_EQ(mAnimator->StateLength(), 0.3f);

    std::vector<std::string> shown;
    // The times add up to 0, 0.15, 0.25 and 1.25 s. At 10 frames a second these fall on frames 0,
    // 1 and 2, and past the end the last frame stays.
    for (const float seconds : {0.f, 0.15f, 0.1f, 1.f}) {
        mAnimator->Advance(seconds);
        shown.push_back(Picture().GetSprite()->Name());
    }
    EXPECT_THAT(shown, ElementsAre("0", "1", "2", "2"));
    // Given to a state that stands at its end, a shorter clip shows its own end.
    mAnimator->SetOverrideClip(std::static_pointer_cast<AnimationClip>(
        Asset::Make("AnimationClip", "flash", R"({"frames": ["3"], "fps": 10})", {}, AnySprite)));
    mAnimator->Advance(0.1f);
    EXPECT_EQ(Picture().GetSprite()->Name(), "3");
    EXPECT_EQ(twin.GetComponent<Animator>()->StateLength(), 0);
}

TEST_F(AnimatorTest, MistakesInAControllerAreRefused) {
    // In order: no state at all, a next state that does not exist, an unknown key, a child that
    // does not exist, a sprite track on an object without a renderer, an unknown property, key
    // times that run backwards, and one parameter used both as trigger and as integer.
    for (const char* states :
         {R"({})", R"({"a": {"next": "b"}})", R"({"a": {"lop": true}})", R"({"a": {"tracks": {"Leg.x": 1}}})",
          R"({"a": {"tracks": {"Arm.sprite": "s"}}})", R"({"a": {"tracks": {"z": 1}}})",
          R"({"a": {"tracks": {"x": [[1, 0], [0, 1]]}}})", R"({"a": {"when": "P"}, "b": {"when": {"P": 1}}})"}) {
        EXPECT_THROW(Load(states), DataError) << states;
    }
}

}  // namespace
}  // namespace kw
