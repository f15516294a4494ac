/*
 * Plans an icon's flight to its goal widget and waits for it. The drop is a tween made here, while
 * the curve is only described in the icon's fields, which must be filled before the callback hands
 * the flight over to the icon.
 */
#include "board/goals/SolidColorCollectStrategy.h"

#include "board/BlockRandom.h"
#include "board/Board.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "playscene/hud/CollectItemUi.h"
#include "playscene/hud/GoalUi.h"
#include "playscene/views/BoardFooter.h"

namespace kw::SolidColorCollectStrategy {
namespace {

constexpr float kSecondsPerColumn = 0.025f;
// The drop drifts this share of the way towards the goal, but stays within the board's width.
constexpr float kDrift = 0.0625f;
constexpr float kHalfBoardWidth = 0.8f;
constexpr float kDropSecondsPerUnit = 0.72f;
constexpr float kCurveSecondsPerUnit = 0.45f;
constexpr float kGrowth = 1.12f;
constexpr float kLingerSeconds = 0.12f;

Sequence StartFlight(CollectItemUi& icon, Vec3 goal) {
    SceneObject& object = icon.Owner();
    const Vec3 start = object.Position();
    const int dropPixels = BlockRandom::Next(CeilToInt(BoardFooter::PixelF)) + icon.mYDelay;
    const float drop = static_cast<float>(dropPixels) * BoardFooter::Pix2InvScrHeight;
    // From x = -0.4 towards a goal at 1.2 the drop ends at -0.4 + 1.6 * 0.0625 = -0.3.
    const Vec3 middle(std::clamp(Lerp(start.x, goal.x, kDrift), -kHalfBoardWidth, kHalfBoardWidth), start.y - drop,
                      start.z);

    icon.mMiddlePoint = middle;
    icon.mTargetPosition = goal;
    // The sideways drift is added to the straight distance, so a wider flight takes longer.
    icon.mCurveDuration = (std::abs(start.x - middle.x) + glm::distance(middle, goal)) * kCurveSecondsPerUnit;

    // An mXDelay of 4 holds the icon still for 0.1 seconds.
    const float pause = static_cast<float>(icon.mXDelay) * kSecondsPerColumn;
    const float dropSeconds = drop * kDropSecondsPerUnit;
    const Vec3 endScale = object.LocalScale() * BoardFooter::zoomGoal * kGrowth;
    // The scale tween spans the drop and the curve, so the sequence's duration, which the routine
    // waits for, covers the curve too.
    return icon.mReferencedCell->CurrentBoard()
        .Work()
        .Play(Tweens::NewSequence(icon))
        .Insert(pause, Tweens::Move(object, middle, dropSeconds).SetEase(Ease::InSine))
        .Insert(pause, Tweens::Scale(object, endScale, dropSeconds + icon.mCurveDuration).SetEase(Ease::InSine))
        .InsertCallback(pause + dropSeconds, [&icon] { icon.DownAnimationEnded(); });
}

}  // namespace

Routine CollectEnumerator(Ref<GoalUi> goalUi, Ref<CollectItemUi> master) {
    // Without an icon or a widget the routine ends at once, before either is dereferenced.
    if (!master || !goalUi) co_return;
    const float seconds = StartFlight(*master, goalUi->Owner().Position()).Duration();
    co_yield Seconds(seconds + kLingerSeconds);
}

}  // namespace kw::SolidColorCollectStrategy
