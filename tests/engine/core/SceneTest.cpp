/*
 * Checks the order of life-cycle callbacks in a scene, and with it object handles, events,
 * placements and lookups. Witness components write their callbacks into the global gCalls; a test
 * steps the engine, takes that list and compares it with the order it expects. Hooks let a test
 * act from inside a callback, for instance to destroy the very object that is being called. As
 * gCalls outlives a test, TearDown empties it once the engine's end has been noted.
 */
#include "engine/scene/Scene.h"

#include <cstring>
#include <limits>

#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

namespace kw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> gCalls;

std::vector<std::string> TakeCalls() {
    return std::exchange(gCalls, {});
}

// Notes its life-cycle callbacks as "object.callback", and runs a hook in any of them.
class Witness : public Component {
    KW_TYPE(Witness, Component);

public:
    std::map<std::string, std::function<void()>> hooks;

    void Note(const std::string& what) {
        gCalls.push_back(Owner().Name() + '.' + what);
        // Without the check, hooks[what] would insert an empty function, and calling that throws
        // std::bad_function_call.
        if (hooks.contains(what)) hooks[what]();
    }

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    // Tells two causes apart: the component alone was switched off or destroyed while its object
    // is active, or the object became inactive, be it through a parent.
    void OnDisable() override { Note(Owner().IsActive() ? "disable" : "deactivate"); }
    void OnDestroy() override { Note("destroy"); }
    void OnQuit() override { Note("quit"); }
};

KW_DEFINE_TYPE(Witness) {
    type.Message("Note", &Witness::Note);
}

// The per-frame callbacks stay out of Witness, because the first test checks that a type which
// overrides no Update is not registered for it.
class FrameWitness : public Witness {
    KW_TYPE(FrameWitness, Witness);

protected:
    void PhysicsStep() override { Note("physics"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
};

KW_DEFINE_TYPE(FrameWitness) {}

class EarlyWitness : public FrameWitness {
    KW_TYPE(EarlyWitness, FrameWitness);
};

KW_DEFINE_TYPE(EarlyWitness) {
    // Goes ahead of types that set no order: early is made after plain and still gets its physics,
    // update and late calls first.
    type.UpdateOrder(-1);
}

// Both parameters are taken by value, so they live in the coroutine's frame; a reference could
// dangle by the time the wait is over.
Routine NoteAfter(Wait wait, std::string what) {
    co_yield wait;
    gCalls.push_back(what);
}

MATCHER_P(IsCloseTo, expected, "") {
    return glm::distance(arg, expected) < 1e-3f;
}

class SceneTest : public EngineTest {
protected:
    // What the engine's end tells the witnesses is left to no other test.
    void TearDown() override {
        EngineTest::TearDown();
        TakeCalls();
    }

    template <class T = Witness>
    static T& Make(std::string name, SceneObject* parent = nullptr) {
        return SceneObject::Create(std::move(name), parent).AddComponent<T>();
    }
};

TEST_F(SceneTest, AFrameRunsItsPhasesInOrder) {
    Step();
    EXPECT_EQ(Time::Frame(), 2);
    Witness& plain = Make<FrameWitness>("plain");
    Make<EarlyWitness>("early");
    plain.StartRoutine(NoteAfter(kEndOfFrame, "end of frame"));
    plain.StartRoutine(NoteAfter(kNextFrame, "routine"));
    plain.StartRoutine(NoteAfter(kNextPhysicsStep, "physics routine"));
    Tweens::NewSequence(plain).AppendCallback([] { gCalls.push_back("tween"); });
    // Only marks the component: it still gets its whole frame, routines and tween included, and is
    // taken down at the very end. Its object stays active, hence "disable" and not "deactivate".
    plain.Destroy();
    TakeCalls();

    Step();
    // Start follows the order of creation, so plain comes first there, while the three per-frame
    // phases follow the update order.
    EXPECT_THAT(TakeCalls(), ElementsAre("plain.start", "early.start", "early.physics", "plain.physics",
                                         "physics routine", "early.update", "plain.update", "tween", "routine",
                                         "early.late", "plain.late", "end of frame", "plain.disable", "plain.destroy"));
    EXPECT_FALSE(Witness::StaticType().Callbacks().update) << "only overridden callbacks are visited";
}

TEST_F(SceneTest, LifeCycleFollowsActivationAndEnabling) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.SetActive(false);
    Witness& witness = Make("w", &parent);
    Step();
    EXPECT_THAT(TakeCalls(), IsEmpty());

    parent.SetActive(true);
    EXPECT_THAT(TakeCalls(), ElementsAre("w.create", "w.enable"));
    Step(2);
    parent.SetActive(false);
    // Leaving the inactive parent makes the object active again, which gives the first "w.enable"
    // below. Start is not repeated.
    witness.Owner().SetParent(nullptr);
    witness.SetEnabled(false);
    witness.SetEnabled(true);
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("w.start", "w.deactivate", "w.enable", "w.disable", "w.enable"));

    mEngine.reset();
    EXPECT_THAT(TakeCalls(), ElementsAre("w.quit", "w.deactivate", "w.destroy"));
}

TEST_F(SceneTest, ObjectsResolveThroughTheirDestroyCallbacksAndNotAfter) {
    Witness& parent = Make("parent");
    const Ref<SceneObject> parentObject = parent.Owner();
    const Ref<Witness> child = Make("child", &parent.Owner());
    bool resolved = false;
    // While the child hears of its end, both handles and the link from parent to child must still
    // work, so the tree cannot be freed piece by piece between callbacks.
    child->hooks["destroy"] = [&] { resolved = child && parentObject && parentObject->Find("child"); };

    parentObject->Destroy();
    EXPECT_TRUE(child);
    Step();
    EXPECT_TRUE(resolved);
    EXPECT_FALSE(parentObject);
    EXPECT_EQ(Scene::ObjectCount(), 0u);

    // Newcomers that get the old counters, and perhaps the old addresses, do not revive the handle.
    Make("one"), Make("two");
    EXPECT_FALSE(child);
}

TEST_F(SceneTest, AnObjectCanBeDestroyedFromAnyOfItsCallbacks) {
    for (const char* callback : {"start", "physics", "update", "late", "message", "deactivate"}) {
        const Ref<SceneObject> root = SceneObject::Create("root");
        Witness& witness = Make<FrameWitness>("w", root.Get());
        Make<FrameWitness>("sibling", root.Get());
        // Ends the tree while one of its own callbacks is on the stack and then goes on using the
        // witness, whose memory must therefore last until the callback has returned. The check of
        // root keeps a second run of the hook from destroying again.
        witness.hooks[callback] = [&] {
            if (root) root->DestroyNow();
            witness.Owner().SetLocalPosition(Vec3(1));
        };
        Step(2);
        // If the hook already ran during the steps, witness refers to a dead component, so the
        // handle is asked before it is touched.
        if (root) witness.Owner().SendMessage("Note", "message");
        if (root) root->SetActive(false);
        Step();
        EXPECT_EQ(Scene::ObjectCount(), 0u) << callback;
        EXPECT_EQ(std::ranges::count(TakeCalls(), "sibling.destroy"), 1) << callback;
    }
}

TEST_F(SceneTest, UsingADeadRefIsLoggedAndSparesTheOtherComponents) {
    const Ref<SceneObject> gone = SceneObject::Create("gone");
    gone->DestroyNow();
    Make<FrameWitness>("careless").hooks["update"] = [&] { gone->SetName("x"); };
    Make<FrameWitness>("next");
    Step();
    EXPECT_EQ(mLog.TakeErrors("on /careless: MissingReference: use of a missing or destroyed SceneObject"), 1);
    EXPECT_THAT(TakeCalls(), testing::Contains("next.update"));
}

TEST_F(SceneTest, EventsCallASnapshotAndDropHandlersWithTheirOwner) {
    Event<int> event;
    Witness& first = Make("first");
    Witness& second = Make("second");
    std::vector<int> heard;
    event.Subscribe(&first, [&](int value) {
        first.Owner().DestroyNow();
        second.Owner().DestroyNow();
        // Subscribed in the middle of a raise, this handler hears 2 but not 1; otherwise -1 would
        // be in the list.
        event.Subscribe([&](int later) { heard.push_back(-later); });
        heard.push_back(value);
    });
    // Its owner dies in the handler before it, so 0 is never heard although it was subscribed when
    // the raise began.
    event.Subscribe(&second, [&](int) { heard.push_back(0); });

    event.Raise(1);
    Step();
    event.Raise(2);
    EXPECT_THAT(heard, ElementsAre(1, -2));
}

TEST_F(SceneTest, PlacementComposesAndSurvivesReparenting) {
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject& child = SceneObject::Create("child", &parent);
    child.SetLocalPosition({1, 0, 0});
    EXPECT_EQ(child.Position(), Vec3(1, 0, 0));

    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale(Vec3(2));
    // (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees about z to (0, 2, 0) and moved to
    // (10, 2, 0).
    EXPECT_THAT(child.Position(), IsCloseTo(Vec3(10, 2, 0)));
    EXPECT_THAT(child.InverseTransformPoint(child.TransformPoint({3, 4, 5})), IsCloseTo(Vec3(3, 4, 5)));

    // A change of parent keeps the placement in the world and works out a new local one.
    child.SetParent(nullptr);
    EXPECT_THAT(child.LocalPosition(), IsCloseTo(Vec3(10, 2, 0)));
    EXPECT_THAT(child.LocalEulerAngles(), IsCloseTo(Vec3(0, 0, 90)));
    EXPECT_THAT(child.LocalScale(), IsCloseTo(Vec3(2)));

    parent.SetParent(&child);
    EXPECT_THAT(parent.LocalScale(), IsCloseTo(Vec3(1)));
    // By now child is above parent, so this would close a loop.
    EXPECT_THROW(child.SetParent(&parent), std::invalid_argument);
    EXPECT_THAT(ToEulerAngles(FromEulerAngles({20, -30, 200})), IsCloseTo(Vec3(20, 330, 200)));
}

// An unturned placement is worked out in fewer steps; it must give the bits of the turned one's way, signed zeros,
// infinities and NaN included, and a unit rotation with a negative zero must take that way.
TEST_F(SceneTest, AnUnturnedPlacementHasTheBitsOfTheGeneralOne) {
    const auto general = [](Vec3 position, Quat rotation, Vec3 scale) {
        const glm::mat3 axes = glm::mat3_cast(rotation);
        return Affine{axes[0] * scale.x, axes[1] * scale.y, axes[2] * scale.z, position};
    };
    const float infinity = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // Quat(1, -0.f, 0, 0) compares equal to the identity, yet mat3_cast gets a negative zero from
    // it: x*z - w*y is -0 - 0.
    for (const Quat& rotation : {Quat(), Quat(1, -0.f, 0, 0), Quat(1, -0.f, -0.f, 0)}) {
        // Zero times infinity is NaN, so a shortcut that put plain zeros off the diagonal would
        // not match here.
        for (const Vec3& scale : {Vec3(1), Vec3(-2, 0, -0.f), Vec3(infinity, -infinity, nan)}) {
            const Affine fast = Affine::From({1.5f, -2, 0}, rotation, scale);
            const Affine slow = general({1.5f, -2, 0}, rotation, scale);
            // Bytes are compared because == takes -0 for 0 and finds no NaN equal to itself.
            EXPECT_EQ(std::memcmp(&fast, &slow, sizeof fast), 0) << scale.x << " " << scale.y << " " << scale.z;
        }
    }
}

TEST_F(SceneTest, LookupsFollowPathsAndBaseTypes) {
    SceneObject& root = SceneObject::Create("root");
    SceneObject& hidden = SceneObject::Create("hidden", &root);
    Witness& leaf = Make<FrameWitness>("leaf", &hidden);
    // A path may begin at any depth; a leading slash ties it to the roots, and hidden is not one.
    EXPECT_EQ(Scene::Find("hidden/leaf"), &leaf.Owner());
    EXPECT_EQ(Scene::Find("/hidden"), nullptr);

    hidden.SetActive(false);
    EXPECT_EQ(Scene::Find("leaf"), nullptr);
    EXPECT_EQ(root.Find("hidden/leaf"), &leaf.Owner());
    EXPECT_EQ(root.GetComponentInChildren<Witness>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Witness>(Search::IncludeInactive), &leaf);
    EXPECT_EQ(leaf.Owner().GetComponent(*Type::Find("Witness")), &leaf);
    EXPECT_EQ(leaf.Owner().Path(), "/root/hidden/leaf");
}

}  // namespace
}  // namespace kw
