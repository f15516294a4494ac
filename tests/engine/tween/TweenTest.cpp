/*
 * Runs tweens and sequences on one object through simulated frames and compares its position with
 * values worked out by hand. Callbacks append to mNotes, so a test can check which ones ran and in
 * what order. StepLongFrame puts several events into a single frame, which must give the same
 * outcome as many short ones. Tween handles are kept where a test asks about a tween after it was
 * killed, completed or nested.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

namespace kw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Prints the actual vector on failure and allows a distance of 0.01, for results that pass through
// several float steps.
MATCHER_P(IsAt, expected, "") {
    *result_listener << arg.x << ", " << arg.y << ", " << arg.z;
    return glm::distance(arg, expected) < 0.01f;
}

class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mObject = SceneObject::Create("Mover");
    }

    // Linear, unlike the default ease, so expected positions are plain proportions of the time.
    Tween Slide(float x, float duration) {
        return Tweens::LocalMove(*mObject, Axis::X, x, duration).SetEase(Ease::Linear);
    }
    float X() const { return mObject->LocalPosition().x; }

    Tween::Callback Note(std::string text) {
        return [this, text] { mNotes.push_back(text); };
    }

    Ref<SceneObject> mObject;
    std::vector<std::string> mNotes;
};

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsExactly) {
    const Tween tween = Tweens::LocalMove(*mObject, {0.7f, 0, 0}, 1).SetDelay(0.5f);
    tween.OnComplete(mObject, Note("end"));
    StepLongFrame(0.25);
    EXPECT_THAT(mNotes, IsEmpty());
    mObject->SetLocalPosition({-3.3f, 0, 0});

    // This frame crosses the end of the delay, and the 0.5 seconds left count for the tween. It
    // starts from -3.3, set during the delay: -3.3 + 4 * 0.75 = -0.3.
    StepLongFrame(0.75);
    EXPECT_NEAR(X(), -0.3f, 1e-5f) << "three quarters of the way at half time";
    EXPECT_FALSE(tween.IsDone());
    StepSeconds(0.6);
    EXPECT_EQ(X(), 0.7f);
    EXPECT_THAT(mNotes, ElementsAre("end"));

    EXPECT_TRUE(tween.IsDone());
    // The handle outlives its tween; calls on a finished one do nothing, so "end" is not noted
    // again.
    tween.SetDelay(1).Complete();
    EXPECT_EQ(mNotes.size(), 1u);
}

TEST_F(TweenTest, WhatTakesNoTimeStillCompletes) {
    Slide(1, 0).OnComplete(mObject, Note("zero"));
    Slide(2, -1).OnComplete(mObject, Note("negative"));
    // The start is read when the tween begins, after the two above have put the object at 2. The
    // distance is then 0, and so is the duration.
    Slide(2, 5).SetSpeedBased().OnComplete(mObject, Note("there already"));
    Tweens::NewSequence(mObject).OnComplete(mObject, Note("empty"));
    Slide(2, 0).SetLoops(kEndlessLoops);
    Step();
    EXPECT_THAT(mNotes, ElementsAre("zero", "negative", "there already", "empty"));
    EXPECT_EQ(X(), 2);
}

TEST_F(TweenTest, WorldAxisScaleAndAlphaTweensRunSideBySide) {
    SceneObject& child = SceneObject::Create("Child", mObject.Get());
    auto& renderer = child.AddComponent<SpriteRenderer>();
    renderer.SetColor({1, 0, 0, 1});
    mObject->SetLocalScale(Vec3(2));
    // The parent's scale of 2 halves world goals into local ones: 4 becomes 2 and 6 becomes 3. The
    // tweens for separate axes must leave each other's coordinate alone.
    Tweens::Move(child, Axis::X, 4, 1);
    Tweens::Move(child, Axis::Y, 6, 0.5f);
    Tweens::Scale(child, Axis::Y, 3, 1);
    Tweens::Fade(renderer, 0.25f, 1);
    StepSeconds(1);
    EXPECT_THAT(child.LocalPosition(), IsAt(Vec3(2, 3, 0)));
    EXPECT_THAT(child.LocalScale(), IsAt(Vec3(1, 3, 1)));
    // The outer parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(renderer.GetColor(), (Color{1, 0, 0, 0.25f}));
}

TEST_F(TweenTest, SpeedSnappingAndCurves) {
    // The distance is 50, so a speed of 25 takes 2 seconds. At 0.31 the fraction is 0.155, and
    // 4.65 and 6.2 snap to 5 and 6.
    const Tween tween = Tweens::LocalMove(*mObject, {30, 40, 0}, 25).SetSpeedBased().SetSnapping().SetEase(Curve());
    EXPECT_FLOAT_EQ(tween.Duration(), 2);
    StepLongFrame(0.31);
    EXPECT_EQ(mObject->LocalPosition(), Vec3(5, 6, 0));
}

TEST_F(TweenTest, Loops) {
    struct Case {
        int count;
        LoopType type;
        float inSecondPass, later;
    };
    // At 1.25 the second pass is a quarter done: 2 going forward, 6 coming back. By 4.5 the finite
    // tweens rest at their ends. The endless one must stay last, as it would go on moving the
    // object during a later case.
    for (const Case& test :
         {Case{2, LoopType::Restart, 2, 8}, {2, LoopType::Yoyo, 6, 0}, {kEndlessLoops, LoopType::Restart, 2, 4}}) {
        mObject->SetLocalPosition({});
        Slide(8, 1).SetLoops(test.count, test.type);
        StepLongFrame(1.25);
        EXPECT_NEAR(X(), test.inSecondPass, 1e-4f);
        StepLongFrame(3.25);
        EXPECT_NEAR(X(), test.later, 1e-4f);
    }
}

TEST_F(TweenTest, LoopsOfNextToNoDurationDoNotStallAFrame) {
    int shown = 0;
    const auto show = [&](float) { ++shown; };
    // One frame holds over a million passes of this length, so the setter must not run for each of
    // them.
    Tweens::Value(mObject, 0.f, show, 1, 1e-8f).SetLoops(kEndlessLoops);
    const Tween instant = Tweens::Value(mObject, 0.f, show, 1, 0).SetLoops(1'000'000);
    Step();
    EXPECT_TRUE(instant.IsDone());
    EXPECT_LT(shown, 10'000);
}

TEST_F(TweenTest, Turns) {
    struct Case {
        Turn turn;
        float angle, halfWay;
    };
    // From 10, the shortest way to 340 is back by 30, passing -5 or 355 halfway. Beyond360 turns
    // the full 420 degrees, passing 220.
    for (const Case& test : {Case{Turn::Shortest, 340, 355}, {Turn::Beyond360, 430, 220}, {Turn::Relative, -30, 355}}) {
        mObject->SetLocalEulerAngles({0, 0, 10});
        const Tween tween = Tweens::LocalRotate(*mObject, {0, 0, test.angle}, 1, test.turn).SetEase(Ease::Linear);
        StepLongFrame(0.5);
        EXPECT_NEAR(mObject->LocalEulerAngles().z, test.halfWay, 0.01f) << EnumName(test.turn);
        tween.Kill();
    }
}

TEST_F(TweenTest, APunchReturnsToWhereItBegan) {
    mObject->SetLocalPosition({1, 1, 0});
    Tweens::Punch(*mObject, {0, 6, 0}, 0.9f);
    StepLongFrame(0.3);
    EXPECT_THAT(mObject->LocalPosition(), IsAt(Vec3(1, 7, 0)));
    Tweens::Complete(*mObject);
    EXPECT_EQ(mObject->LocalPosition(), Vec3(1, 1, 0));
}

TEST_F(TweenTest, PathsCopyTheirPointsAndKeepAnEvenPace) {
    std::vector<Vec3> points{{1, 0, 0}, {1, 3, 0}};
    Tweens::Path(*mObject, points, 4, PathType::Straight).SetEase(Ease::Linear);
    // Changing the vector before the first step must not affect the running path. That path is 1 +
    // 3 = 4 long, so after half the time the object is 2 along it, at (1, 1).
    points = {{1, 3, 0}, {2, 4, 0}, {3, 3, 0}};
    StepLongFrame(2);
    EXPECT_THAT(mObject->Position(), IsAt(Vec3(1, 1, 0)));
    StepLongFrame(2);

    Tweens::LocalPath(*mObject, points, 4, PathType::CatmullRom).SetEase(Ease::Linear);
    StepLongFrame(1);
    // The straight line from (1, 3) to (2, 4) has y - x = 2. World and local positions can be
    // mixed because the object has no parent.
    EXPECT_GT(mObject->Position().y - X(), 2.05f) << "it bulges above the straight stretch";
    StepLongFrame(1);
    EXPECT_THAT(mObject->Position(), IsAt(points[1]));
    StepLongFrame(2);
    EXPECT_EQ(mObject->Position(), points[2]);
}

TEST_F(TweenTest, KillAndCompleteFindTweensByIdAndTarget) {
    SceneObject& key = SceneObject::Create("Key");
    Slide(1, 1).SetId("a").OnComplete(mObject, Note("killed"));
    Slide(2, 1).SetId("b").OnComplete(mObject, Note("skipped"));
    Slide(3, 1).SetId(key).OnComplete(mObject, Note("by key"));
    Slide(4, 1).OnComplete(mObject, Note("by target"));
    // Completing by target passes over this tween, which has no end to jump to, but killing by
    // target ends it. The nested one is reached by neither, since it belongs to its sequence.
    const Tween endless = Slide(5, 1).SetLoops(kEndlessLoops);
    const Tween nested = Slide(6, 1);
    Tweens::NewSequence(mObject).Append(nested);

    Tweens::Kill("");
    Tweens::Kill("a");
    EXPECT_EQ(X(), 0);
    Tweens::Complete("b", TweenCallbacks::Skip);
    EXPECT_EQ(X(), 2);
    Tweens::Complete(key);
    Tweens::Complete(*mObject);
    EXPECT_EQ(X(), 4);
    EXPECT_THAT(mNotes, ElementsAre("by key", "by target"));

    EXPECT_FALSE(endless.IsDone());
    Tweens::Kill(*mObject);
    EXPECT_TRUE(endless.IsDone());
    EXPECT_FALSE(nested.IsDone());
}

TEST_F(TweenTest, CallbacksMayMakeKillAndCompleteTweensAndFail) {
    // The callback runs in the middle of an update. The victim is due in this same frame yet must
    // not report, and the hurried tween completes at once. The hundred new slides wait for the
    // next frame, so X is 3 first and 9 after. The exception is logged once and does not stop the
    // update.
    Slide(1, 0).OnComplete(mObject, [this] {
        Tweens::Kill("victim");
        Tweens::Complete(*mObject);
        for (int i = 0; i < 100; ++i) Slide(9, 0);
        throw std::runtime_error("oops");
    });
    Slide(2, 0).SetId("victim").OnComplete(mObject, Note("victim"));
    Slide(3, 5).OnComplete(mObject, Note("hurried"));
    Step();
    EXPECT_THAT(mNotes, ElementsAre("hurried"));
    EXPECT_EQ(mLog.TakeErrors("oops"), 1);
    EXPECT_EQ(X(), 3);
    Step();
    EXPECT_EQ(X(), 9);
}

TEST_F(TweenTest, TweensAndCallbacksDieWithTheirOwners) {
    SceneObject& doomed = SceneObject::Create("Doomed");
    // A tween ends with its target even if its callback has another owner. In the next line the
    // target lives on, so the slide finishes and just the callback is dropped.
    const Tween own = Tweens::Scale(doomed, 2, 1).OnComplete(mObject, Note("own"));
    Slide(1, 1).OnComplete(doomed, Note("foreign"));
    // Losing a part does not end the sequence; its callback still comes at 1 second.
    Tweens::NewSequence(mObject).Append(Tweens::Scale(doomed, 3, 1)).AppendCallback(Note("sequence goes on"));
    Tweens::NewSequence(doomed)
        .InsertCallback(0.5f,
                        [&] {
                            // Destroying the sequence's own owner from inside it also cancels the
                            // second callback at the same 0.5 seconds.
                            doomed.DestroyNow();
                            Tweens::Scale(doomed, 4, 0).OnComplete(mObject, Note("made too late"));
                        })
        .InsertCallback(0.5f, Note("after the end"));

    StepSeconds(0.6);
    EXPECT_TRUE(own.IsDone());
    StepSeconds(1);
    EXPECT_EQ(X(), 1);
    EXPECT_THAT(mNotes, ElementsAre("sequence goes on"));
}

// Parameters are taken by value because a coroutine copies them into its frame, while references
// could dangle between steps. The vector behind the pointer must outlive the routine.
Routine AwaitInTurn(Ref<SceneObject> object, Tween killed, std::vector<int>* frames) {
    co_yield Tweens::Scale(*object, 2, 0.5f).SetEase(Ease::InSine);
    frames->push_back(Time::Frame());
    co_yield killed;
    frames->push_back(Time::Frame());
    co_yield killed;
    co_yield Tween();
    frames->push_back(Time::Frame());
}

TEST_F(TweenTest, AWaitEndsInTheFrameOfCompletionOrDeath) {
    const int start = Time::Frame();
    std::vector<int> frames;
    const Tween endless = Slide(1, 1).SetLoops(kEndlessLoops);
    mObject->AddComponent<SpriteRenderer>().StartRoutine(AwaitInTurn(mObject, endless, &frames));
    Step(40);
    endless.Kill();
    Step(5);
    // Half a second is 30 frames. The kill after frame 40 is noticed in frame 41, where waiting
    // for a dead or an empty tween costs no further frame.
    EXPECT_THAT(frames, ElementsAre(start + 30, start + 41, start + 41));
}

using SequenceTest = TweenTest;

TEST_F(SequenceTest, LaysOutItsParts) {
    const Sequence sequence =
        Tweens::NewSequence(mObject).Append(Slide(2, 0.5f).SetDelay(0.5f)).AppendInterval(1).Append(Slide(4, 1));
    // Join starts with the last appended part, at 2, so the scale ends at 4 and sets the total;
    // the delay counted toward the first part's length. At 2.5 the scale is a quarter done: 1 + 2
    // / 4 = 1.5.
    sequence.Join(Tweens::Scale(*mObject, 3, 2).SetEase(Ease::Linear)).Append(Slide(0, 8).SetSpeedBased());
    EXPECT_FLOAT_EQ(sequence.Duration(), 4);

    StepLongFrame(2.5);
    EXPECT_NEAR(X(), 3, 1e-4f) << "each part starts from where the one before it ended";
    EXPECT_NEAR(mObject->LocalScale().x, 1.5f, 1e-4f);
    // Parts can't be added once the sequence has started.
    EXPECT_THROW(sequence.AppendInterval(1), std::logic_error);
}

TEST_F(SequenceTest, CallsEveryCallbackOnceInTimeOrderWhateverTheFrameLength) {
    for (const double frame : {1 / 60.0, 0.35, 5.0, 0.0}) {
        mNotes.clear();
        mObject->SetLocalPosition({});
        const Sequence odd = Tweens::NewSequence(mObject).InsertCallback(0, Note("1")).InsertCallback(0.3f, Note("3"));
        const Sequence even =
            Tweens::NewSequence(mObject).InsertCallback(0.1f, Note("2")).InsertCallback(0.5f, Note("4"));
        // Nested times shift by 0.1, so "1" to "4" fall at 0.1, 0.2, 0.4 and 0.6, alternating
        // between the two. The callback at 0.8 must see the slide halfway, at 5, even when one
        // frame covers everything.
        const Sequence all = Tweens::NewSequence(mObject).Insert(0.1f, even).Insert(0.1f, odd);
        all.Insert(0.7f, Slide(10, 0.2f).OnComplete(mObject, Note("6"))).InsertCallback(0.7f, Note("5"));
        all.InsertCallback(0.8f, [this] { mNotes.push_back("x=" + std::to_string(RoundToInt(X()))); });
        all.AppendCallback(Note("7")).InsertCallback(0, Note("0")).OnComplete(mObject, Note("8"));

        // Frames of no length would keep the loop below running forever, so this case completes
        // the sequence directly.
        if (frame == 0) all.Complete();
        while (!all.IsDone()) StepLongFrame(frame);
        EXPECT_THAT(mNotes, ElementsAre("0", "1", "2", "3", "4", "5", "x=5", "6", "7", "8")) << frame;
    }
}

TEST_F(SequenceTest, LoopsReplayFromTheFirstStartValues) {
    const auto build = [this](LoopType type) {
        mObject->SetLocalPosition({});
        return Tweens::NewSequence(mObject)
            .SetLoops(3, type)
            .AppendInterval(1)
            .Append(Slide(4, 1))
            .AppendCallback(Note("middle"))
            .Append(Slide(2, 1));
    };
    const Sequence restart = build(LoopType::Restart);
    StepLongFrame(3.5);
    EXPECT_NEAR(X(), 0, 1e-4f);
    StepLongFrame(1);
    EXPECT_NEAR(X(), 2, 1e-4f);
    StepLongFrame(9);
    EXPECT_EQ(mNotes.size(), 3u);

    const Sequence yoyo = build(LoopType::Yoyo);
    // A pass lasts 3 seconds and the second runs backward. At 3.25 it stands at 2.75 of the pass,
    // giving 2.5; at 4.75 it stands at 1.25, giving 1.
    for (const auto& [seconds, x] : {std::pair{3.25, 2.5f}, {1.5, 1}, {0.75, 0}, {2.25, 3}, {5, 2}}) {
        StepLongFrame(seconds);
        EXPECT_NEAR(X(), x, 1e-4f);
    }
    // The backward pass calls nothing, so yoyo adds two notes to the three from restart.
    EXPECT_EQ(mNotes.size(), 5u);
    EXPECT_TRUE(restart.IsDone() && yoyo.IsDone());
}

TEST_F(SequenceTest, AnOverallEaseThatSwingsBackRepeatsNoCallback) {
    Tweens::NewSequence(mObject)
        .Append(Slide(1, 1).OnComplete(mObject, Note("part")))
        .InsertCallback(0.6f, Note("callback"))
        .SetEase(Ease::Flash);
    // Flash goes up to 1 at a third of the time, back to 0 at two thirds and up again, so 0.5 is
    // halfway down. Both notes came on the first rise.
    StepSeconds(0.5);
    EXPECT_NEAR(X(), 0.5f, 1e-3f);
    StepSeconds(0.6);
    EXPECT_THAT(mNotes, ElementsAre("callback", "part"));
}

TEST_F(SequenceTest, ItsOwnCallbacksMayEndIt) {
    for (const bool complete : {false, true}) {
        mNotes.clear();
        // Runs when the first part ends, inside the sequence's own update. Killing leaves X at 1
        // and drops all later notes; completing jumps to 2 and still calls them. The nested last
        // part ends either way.
        const auto end = [complete] { complete ? Tweens::Complete("own") : Tweens::Kill("own"); };
        const Tween last = Slide(2, 1);
        Tweens::NewSequence(mObject)
            .SetId("own")
            .Append(Slide(1, 1).OnComplete(mObject, end))
            .AppendCallback(Note("next"))
            .Append(last)
            .OnComplete(mObject, Note("end"));
        StepLongFrame(1.5);
        EXPECT_TRUE(last.IsDone());
        EXPECT_EQ(X(), complete ? 2 : 1);
        EXPECT_EQ(mNotes, (complete ? std::vector<std::string>{"next", "end"} : std::vector<std::string>{}));
    }
}

}  // namespace
}  // namespace kw
