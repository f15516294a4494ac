#include "foundation/TaskCoroutine.h"
#include "playscene/motion/AutoMotionExtensions.h"
#include "support/EngineTest.h"

namespace kw {
namespace {

using namespace AutoMotionExtensions;
using AutoMotionTest = EngineTest;

TEST_F(AutoMotionTest, CurvesPassTheirMidpointAndEndExactly) {
    const Vec3 start(1, 1, 0);
    const struct {
        std::function<Routine(SceneObject&)> make;
        Vec3 halfway;
        Vec3 end;
    } kCases[] = {
        {[](SceneObject& object) {
             return CurveToGlobal(object, {1, 5, 0}, {5, 1, 0}, 1, {});
         },
         {2, 3, 0},
         {5, 1, 0}},
        {[](SceneObject& object) { return Circle2DToGlobal(object, 2, 1, -1, {}, false, 0); }, {1, 5, 0}, start},
        {[](SceneObject& object) {
             return Bezier4Global(object, {1, 5, 0}, {9, 5, 0}, {9, 1, 0}, 1, {}, false, 0);
         },
         {5, 4, 0},
         {9, 1, 0}},
    };
    for (const auto& [make, halfway, end] : kCases) {
        SceneObject& object = SceneObject::Create("Flyer");
        object.SetPosition(start);
        const TaskCoroutine task(make(object));
        Step(30);
        EXPECT_LT(glm::distance(object.Position(), halfway), 1e-3f);
        ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }, 0.6));
        EXPECT_EQ(object.Position(), end);
    }
}

TEST_F(AutoMotionTest, ALoopTurnsItsObjectAlongTheWayAndEndsWithIt) {
    SceneObject& object = SceneObject::Create("Flyer");
    const TaskCoroutine task(Circle2DToGlobal(object, 2, 1, 1, {}, true, 45));
    Step(15);
    EXPECT_LT(glm::distance(object.Position(), Vec3(2, 2, 0)), 1e-3f);
    EXPECT_NEAR(object.EulerAngles().z, 90 + 45, 4);
    object.DestroyNow();
    Step(2);
    EXPECT_TRUE(task.IsDone());
}

}  // namespace
}  // namespace kw
