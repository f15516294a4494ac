/*
 * Checks in which frame routines, delayed calls and tasks run, and what stops them. Small
 * coroutines write down Time::Frame() around a wait, and the tests compare these numbers after
 * stepping a known number of frames. A test begins in frame 1 and a step lasts a sixtieth of a
 * second, so 0.1 s is six frames. RoutineTest runs routines on a host component; TaskTest builds
 * on it for TaskCoroutine, which starts a frame later and reports its end through an event.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "foundation/CoroutineTool.h"
#include "foundation/TaskCoroutine.h"
#include "support/EngineTest.h"

namespace kw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Frames = std::vector<int>;

class RoutineHost : public Component {
    KW_TYPE(RoutineHost, Component);

public:
    // Counts before it yields, so starting it already makes the count 1.
    Routine Count(int* steps) {
        for (;;) {
            ++*steps;
            co_yield kNextFrame;
        }
    }
};

KW_DEFINE_TYPE(RoutineHost) {}

// Has just the IsDone() that a routine polls when it yields a shared pointer to such an object.
struct Work {
    bool done = false;
    bool IsDone() const { return done; }
};

// Notes the frame before and after its wait.
template <class Awaited>
Routine Around(Awaited awaited, Frames* frames) {
    // Runs inside StartRoutine, so the first number is the frame of the start.
    frames->push_back(Time::Frame());
    co_yield std::move(awaited);
    frames->push_back(Time::Frame());
}

// The pointer is unused but lives in the coroutine's frame as a parameter, so its use count tells
// whether that frame has been released.
Routine Calling(std::function<void()> call, [[maybe_unused]] std::shared_ptr<int> local = nullptr) {
    for (;;) {
        co_yield kNextFrame;
        call();
    }
}

// Yields first, so that the error comes from a later resume and not from the start.
Routine Failing() {
    co_yield kNextFrame;
    throw std::runtime_error("broken");
}

// The co_return is what makes this a coroutine, one that ends without ever waiting.
Routine Instant() {
    co_return;
}

// Notes its name when its locals are destroyed.
Routine Holding(std::string name, std::string* released, Routine nested) {
    // A shared_ptr runs its deleter even when it holds null, which makes it a scope guard here.
    // The deleter refers to the parameters, which outlive the locals of a coroutine.
    const std::shared_ptr<void> local(nullptr, [&](void*) { *released += name; });
    // An empty Routine tests false and marks the innermost link of the chain.
    if (nested) co_yield std::move(nested);
    co_yield Seconds(100);
}

class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mHost = SceneObject::Create("host").AddComponent<RoutineHost>();
    }

    Ref<RoutineHost> mHost;
    Frames mFrames;
    int mSteps = 0;
};

TEST_F(RoutineTest, WaitsResumeInTheirFrame) {
    struct Case {
        Wait wait;
        float timeScale;
        int frames;
    };
    // Scaled waits stretch with the time scale: 0.5 s at half speed takes 60 frames. Real seconds
    // ignore it and take 30 frames even at scale 0. The wait of 0.001 s from CoroutineTool takes 3
    // frames, as long as Seconds(0.05f), and not just one.
    for (const auto& [wait, timeScale, frames] : {Case{kNextFrame, 1, 1},
                                                  {Seconds(0), 1, 1},
                                                  {Seconds(0.05f), 1, 3},
                                                  {Seconds(0.5f), 0.5f, 60},
                                                  {RealSeconds(0.5f), 0, 30},
                                                  {CoroutineTool::GetWaitForSeconds(0.001f), 1, 3}}) {
        Frames seen;
        // The scale outlasts a round, so each case sets its own.
        Time::SetScale(timeScale);
        mHost->StartRoutine(Around(wait, &seen));
        ASSERT_EQ(seen.size(), 1u) << "the first step runs inside the start";
        Step(100);
        EXPECT_EQ(seen.back() - seen.front(), frames) << EnumName(wait.kind) << ' ' << wait.seconds;
    }
}

TEST_F(RoutineTest, NextFrameIsLaterAlsoWhenStartedFromARoutineOrATween) {
    const auto start = [&] { mHost->StartRoutine(Around(kNextFrame, &mFrames)); };
    mHost->CallLater(0, start);
    Tweens::NewSequence(mHost).AppendCallback(start);
    Step(3);
    // Both starts happen in frame 2, and neither routine may resume before frame 3, even though it
    // was started while that frame was being worked on.
    EXPECT_THAT(mFrames, ElementsAre(2, 2, 3, 3));
}

TEST_F(RoutineTest, PolledWorkIsWaitedForUnlessItIsDone) {
    const auto work = std::make_shared<Work>();
    mHost->StartRoutine(Around(work, &mFrames));
    Step(3);
    work->done = true;
    Step();
    mHost->StartRoutine(Around(work, &mFrames));
    // The first wait ends in frame 5, the first step after the work is done. The second finds it
    // done already and goes on within the start, in the same frame.
    EXPECT_THAT(mFrames, ElementsAre(1, 5, 5, 5));
}

TEST_F(RoutineTest, ANestedRoutineCostsAFrameUnlessBoosted) {
    mHost->StartRoutine(Around(Instant(), &mFrames));
    Step();
    // Two nested levels and the instant routine all finish inside the start, so four more notes
    // carry frame 2. The plain start above needed frame 2 to get past its nested routine.
    CoroutineToolX::X_StartBoostCoroutine(*mHost, "boosted", Around(Around(Instant(), &mFrames), &mFrames));
    EXPECT_THAT(mFrames, ElementsAre(1, 2, 2, 2, 2, 2));
}

TEST_F(RoutineTest, AnErrorEndsOnlyItsRoutineUnlessBoosted) {
    mHost->StartRoutine(Around(Failing(), &mFrames));
    Step(3);
    // The nested routine throws in frame 2, and the outer one still resumes, in frame 3, as if the
    // nested one had simply ended.
    EXPECT_THAT(std::exchange(mFrames, {}), ElementsAre(1, 3));
    EXPECT_EQ(mLog.TakeErrors("broken"), 1);

    CoroutineToolX::X_StartBoostCoroutine(*mHost, "chain", Around(Failing(), &mFrames));
    mHost->StartRoutine(CoroutineTool::SafeCoroutine("safe", Failing()));
    Step(3);
    // Boosted, the error ends the whole chain, so the note after the wait is missing.
    EXPECT_THAT(mFrames, ElementsAre(4));
    EXPECT_EQ(mLog.TakeErrors("BoostCoroutine chain Error : std::runtime_error: broken"), 1);
    EXPECT_EQ(mLog.TakeErrors("SafeCoroutine safe Error : "), 1);
}

TEST_F(RoutineTest, EveryWayOfStoppingEndsItAndReleasesItsLocalsEvenFromInside) {
    RoutineHandle handle;
    // Destroying the owner has to come last, as the host is gone afterwards.
    const std::function<void()> ways[] = {
        [&] { handle.Stop(); },
        [&] { mHost->StopRoutine("named"); },
        [&] { mHost->StopAllRoutines(); },
        [&] { mHost->Owner().SetActive(false), mHost->Owner().SetActive(true); },
        [&] { mHost->Owner().DestroyNow(); },
    };
    for (const auto& stop : ways) {
        const auto local = std::make_shared<int>(0);
        // The routine is stopped by its own call, and the increment after it still runs, so the
        // coroutine's frame has to last until the call returns. A count of 1 shows it was not
        // resumed again, a use count of 1 that its copy of the pointer was then released.
        handle = mHost->StartRoutine(Calling([&] { stop(), ++*local; }, local), "named");
        Step(3);
        EXPECT_EQ(*local, 1);
        EXPECT_EQ(local.use_count(), 1);
        EXPECT_TRUE(handle.IsDone());
    }
}

TEST_F(RoutineTest, AStoppedChainUnwindsFromTheInside) {
    std::string released;
    mHost->StartRoutine(Holding("outer", &released, Holding("inner ", &released, {}))).Stop();
    EXPECT_EQ(released, "inner outer");
}

TEST_F(RoutineTest, DisablingSparesRoutinesAndDeactivatingSparesDelayedCalls) {
    mHost->StartRoutine(mHost->Count(&mSteps));
    mHost->SetEnabled(false);
    Step(2);
    // One count from the start and one for each of the two frames: a disabled component keeps its
    // routines.
    EXPECT_EQ(mSteps, 3);

    mHost->CallLater(0.1f, [&] { mFrames.push_back(Time::Frame()); });
    mHost->CallLater(0.1f, [] { FAIL(); }).Stop();
    mHost->Owner().SetActive(false);
    Step(10);
    EXPECT_EQ(mSteps, 3);
    // Called in frame 3 with a delay of six frames, it runs in frame 9 although the owner is
    // inactive, while the count stands still.
    EXPECT_THAT(mFrames, ElementsAre(9));
}

class TaskTest : public RoutineTest {
protected:
    TaskCoroutine Watch(Routine routine, float delay = 0) {
        TaskCoroutine task(std::move(routine), delay);
        // Subscribing after construction is early enough, because the routine takes its first step
        // a frame later. The flag is true when the end came from a stop.
        task.OnFinishedEvents().Subscribe([this](bool manual) { mEnds.emplace_back(Time::Frame(), manual); });
        return task;
    }

    std::vector<std::pair<int, bool>> mEnds;
};

TEST_F(TaskTest, StartsAfterAFrameAndItsDelayAndFinishesInItsLastStep) {
    Watch(Around(kNextFrame, &mFrames));
    Watch(Around(kNextFrame, &mFrames), 0.5f);
    Step(40);
    // The first task starts in frame 2. The delay of 0.5 s adds 30 frames to that, which gives 32.
    EXPECT_THAT(mFrames, ElementsAre(2, 3, 32, 33));
    EXPECT_THAT(mEnds, ElementsAre(std::pair(3, false), std::pair(33, false)));
}

TEST_F(TaskTest, StoppingEndsTheNestedRoutineAndReportsOnceAfterTheRunningWait) {
    Frames inner;
    const TaskCoroutine task = Watch(Around(Around(Seconds(0.1f), &inner), &mFrames));
    Step(2);
    task.Stop();
    task.Stop();
    Step(20);
    EXPECT_THAT(inner, ElementsAre(2));
    EXPECT_THAT(mFrames, ElementsAre(2));
    // The wait of six frames that began in frame 2 still runs out, so the end is reported in frame
    // 8, once despite two stops, and neither routine gets past its wait.
    EXPECT_THAT(mEnds, ElementsAre(std::pair(8, true)));
}

TEST_F(TaskTest, OutlivesItsOwnersDeactivationButNotItsDestruction) {
    Watch(mHost->Count(&mSteps));
    mHost->Owner().SetActive(false);
    Step(2);
    // One more count follows this call, in frame 4, and the task ends as stopped in frame 5.
    mHost->Owner().Destroy();
    Step(5);
    EXPECT_EQ(mSteps, 3);
    EXPECT_THAT(mEnds, ElementsAre(std::pair(5, true)));
}

TEST_F(TaskTest, FailureAbortAndLossOfTheRunnerRaiseNothing) {
    const TaskCoroutine failing = Watch(Failing());
    // The lambda refers to the variable being initialized. This works because it is first called
    // frames later, when the variable holds its task.
    const TaskCoroutine aborted = Watch(Calling([&] { aborted.Abort(); }));
    const TaskCoroutine stranded = Watch(mHost->Count(&mSteps));
    Step(3);
    // Destroys the object that runs the tasks, which ends the last one without an event.
    TaskManager::Prepare().Owner().DestroyNow();
    Step(3);
    EXPECT_EQ(mLog.TakeErrors("broken"), 1);
    EXPECT_FALSE(failing.IsRunning() || aborted.IsRunning() || stranded.IsRunning());
    EXPECT_THAT(mEnds, IsEmpty());

    Watch(Instant());
    Step();
    EXPECT_EQ(mEnds.size(), 1u) << "a new runner is made";
}

}  // namespace
}  // namespace kw
