/*
 * Plans straight flights over the board as tweens on a timeline, and gathers the holds that close
 * a line of cells to falls. Both walk the grid from neighbour to neighbour until it has no further
 * cell. Positions are reduced to one coordinate along the flight's axis plus a sign, so the same
 * steps serve all four directions. Nothing is hit while a flight is laid out: the hits are
 * callbacks that run as the timeline plays.
 */
#include "items/powerups/Sweep.h"

#include <cmath>

#include "board/BlockSpaceGrid.h"
#include "engine/tween/Tweens.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/views/BoardFooter.h"
#include "playscene/views/CrossBoardUi.h"

namespace kw::Sweep {
namespace {

// The first cell takes this many seconds. From there on the speed is even, in world units a second.
constexpr float EffectTime = 0.28f;
constexpr float RotorMoveSpeed = 1.8f;

struct Course {
    Axis axis;
    float sign;

    float Of(Vec3 point) const { return axis == Axis::X ? point.x : point.y; }
};

Course CourseOf(Direction direction) {
    return {direction == Direction::Left || direction == Direction::Right ? Axis::X : Axis::Y,
            direction == Direction::Right || direction == Direction::Up ? 1.f : -1.f};
}

float ScreenLimit(Direction direction) {
    const Course course = CourseOf(direction);
    // Without the board's UI the limit is just 1 or -1 on the flight's axis.
    if (!BoardUiPuzzle::main) return course.sign;
    const CrossBoardUi& area = *BoardUiPuzzle::main->grid;
    return course.Of(direction == Direction::Left || direction == Direction::Up ? area.mTopLeftVector
                                                                                : area.mBottomRightVector);
}

BusyHolds CloseFrom(BlockSpace* cell, Direction direction) {
    BusyHolds holds;
    // The starting cell is closed too, and a null start gives an empty result.
    for (; cell; cell = cell->CurrentGrid().GetBlockSpaceWithDirection(*cell, direction)) {
        holds.push_back(cell->RejectsFallInside());
    }
    return holds;
}

}  // namespace

float AddFlight(const Sequence& timeline, SceneObject& head, BlockSpace& origin, Direction direction, const Hit& hit) {
    const Course course = CourseOf(direction);
    const float cellSize = BoardFooter::CellWorldSize();
    float time = 0;
    float reached = course.Of(origin.mFrozenPosition);
    const auto flyTo = [&](float end, float seconds) {
        timeline.Insert(time, Tweens::Move(head, course.axis, end, seconds).SetEase(Ease::Linear));
        time += seconds;
        reached = end;
    };
    // Only the first step sees time 0. With cells 0.9 wide, arrivals come at 0.28, 0.78 and 1.28
    // seconds, since 0.9 / 1.8 is 0.5.
    const auto stepTo = [&](float end) { flyTo(end, time == 0 ? EffectTime : cellSize / RotorMoveSpeed); };

    const BlockSpaceGrid& grid = origin.CurrentGrid();
    // The condition moves on before the body runs, so the origin itself is not hit.
    for (BlockSpace* cell = &origin; (cell = grid.GetBlockSpaceWithDirection(*cell, direction));) {
        stepTo(course.Of(cell->mFrozenPosition));
        // Captures copies, because the callback outlives this call and its locals.
        timeline.InsertCallback(time, [hit, target = CellRef(cell)] { hit(*target); });
    }
    // From an origin at the edge of the grid this is the first step, and so takes EffectTime.
    stepTo(reached + course.sign * cellSize);

    const float exitTime = time;
    const float limit = ScreenLimit(direction);
    flyTo(limit, std::abs(limit - reached) / RotorMoveSpeed);
    return exitTime;
}

BusyHolds CloseColumn(const BlockSpaceGrid& grid, int x) {
    return CloseFrom(grid.GetBlockSpace(x, 0), Direction::Up);
}

BusyHolds CloseCrossingLine(const BlockSpace& origin, bool horizontal) {
    const BlockSpaceGrid& grid = origin.CurrentGrid();
    return horizontal ? CloseColumn(grid, origin.X) : CloseFrom(grid.GetBlockSpace(0, origin.Y), Direction::Right);
}

}  // namespace kw::Sweep
