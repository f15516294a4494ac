/*
 * Plays out the boosters on the board: each routine first announces a move through StartMove, then
 * borrows a visual or makes a wind ball, and ends when its effect is over. The hammer and the
 * sweeps strike through Hit, the sweeps by callbacks booked on the tween that flies the visual.
 * The Borrowed object in the coroutine's frame ties the two together: leaving the routine, even
 * early, recycles the visual and ends the hits still booked.
 */
#include "playscene/boosters/BoosterSequences.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "board/Board.h"
#include "board/managers/LevelManager.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioSourceMgr.h"
#include "items/powerups/SpecialItem.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/boosters/BoosterVisuals.h"
#include "playscene/effects/TrailParticlePlayer.h"
#include "playscene/views/BoardFooter.h"
#include "playscene/views/BoardUi.h"
#include "playscene/views/CrossBoardUi.h"

namespace kw::BoosterSequences {
namespace {

constexpr float kHammerAfterglowSeconds = 0.12f;

constexpr int kSweepSound = 533;
constexpr float kRunUpCells = 4;
constexpr float kSweepSecondsPerUnit = 0.32f;
constexpr float kFirstHitTime = 0.01f;
constexpr float kSweepAfterglowSeconds = 0.32f;

constexpr float kWindBallDelay = 0.42f;
constexpr float kPinataEffectSeconds = 2;

struct SweepKind {
    std::string_view file;
    Axis axis;
    Ease ease;
    Direction hitDirection;
    ExplodeReason reason;
};

constexpr SweepKind kYoyo{"Game/YoyoAnvil", Axis::Y, Ease::OutFlash, Direction::Up, ExplodeReason::Anvil};
constexpr SweepKind kRayGun{"Game/RotorCubeAnvil", Axis::X, Ease::OutQuad, Direction::Left, ExplodeReason::RayGun};

// A visual from the pool. At the end of the scope it goes back, and the tweens that have it as their target end.
template <class Visual>
class Borrowed {
public:
    Borrowed(const BoosterUse& use, std::string_view file, Vec3 position)
        : mVisual(PrefabPoolExtensions::Spawn<Visual>(use.bar.Get(), file)) {
        if (mVisual) mVisual->Owner().SetPosition(position);
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    ~Borrowed() {
        if (!mVisual) return;
        // The tweens go first, or they could still move the visual in its next use.
        Tweens::Kill(mVisual->Owner());
        PrefabPoolExtensions::GreenRecycle(mVisual->Owner());
    }

    explicit operator bool() const { return static_cast<bool>(mVisual); }
    Visual& operator*() const { return *mVisual; }
    Visual* operator->() const { return &*mVisual; }

private:
    Ref<Visual> mVisual;
};

// To the items a booster is a move, though none is counted.
Routine StartMove(CellRef cell) {
    co_yield kNextFrame;
    cell->CurrentBoard().TriggerBoosterByMovesLeft();
}

// Gives the item that was hit; null when the cell is empty or its jail took the hit.
AbstractBlock* Hit(BlockSpace& cell, std::int64_t id, Direction direction, ExplodeReason reason) {
    if (Board::CheckIfJailDestroyNeeded(&cell) || !cell.HasBlock()) return nullptr;
    AbstractBlock* block = cell.CurrentBlock();
    block->mExplodedByReason = reason;
    block->InformToBeExplodedBySpecialItem(id, direction);
    cell.CurrentBoard().ExplodeCell(&cell);
    return block;
}

// Captures by value, as the callback runs after the loop that booked it has moved on. Unlike the
// hammer's hit, it clears the reason afterwards.
Tween::Callback ExplodeLater(const CellRef& cell, Direction direction, std::int64_t id, ExplodeReason reason) {
    return [=] {
        if (AbstractBlock* block = Hit(*cell, id, direction, reason)) block->mExplodedByReason = ExplodeReason::None;
    };
}

// Index 0, the left or bottom end, comes first: for the cell at (3, 5), Axis::X gives (0, 5), (1,
// 5) and on, Axis::Y gives (3, 0), (3, 1) and on.
std::vector<BlockSpace*> LineThrough(const BlockSpace& cell, Axis axis) {
    const BlockSpaceGrid& grid = cell.CurrentGrid();
    const int length = axis == Axis::X ? grid.XLength() : grid.YLength();
    std::vector<BlockSpace*> line;
    line.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        line.push_back(axis == Axis::X ? grid.GetBlockSpace(i, cell.Y) : grid.GetBlockSpace(cell.X, i));
    }
    return line;
}

// The right or the top one, in the world.
float ScreenEdge(Axis axis) {
    if (!BoardUiPuzzle::main) return 1;
    const CrossBoardUi& area = *BoardUiPuzzle::main->grid;
    return axis == Axis::X ? area.mBottomRightVector.x : area.mTopLeftVector.y;
}

template <class Anvil>
Routine SweepLine(BoosterUse use, SweepKind kind) {
    const int along = static_cast<int>(kind.axis);
    const std::vector<BlockSpace*> line = LineThrough(*use.cell, kind.axis);
    Vec3 start = line.front()->mFrozenPosition;
    start[along] -= kRunUpCells * BoardFooter::CellWorldSize();
    const auto secondsTo = [&](float end) { return (end - start[along]) * kSweepSecondsPerUnit; };

    const Borrowed<Anvil> anvil(use, kind.file, start);
    if (!anvil) co_return;
    anvil->PlayTrail();

    const float edge = ScreenEdge(kind.axis);
    const Sequence flight = Tweens::NewSequence(*anvil);
    // Borrowed ends tweens by this target; without it the booked hits could go on after the visual
    // is back in the pool.
    flight.SetTarget(anvil->Owner());
    // Without an overshoot, a flash ease sweeps only once.
    flight.Append(Tweens::Move(anvil->Owner(), kind.axis, edge, secondsTo(edge)).SetEase(kind.ease, 0));
    flight.AppendCallback(&Anvil::ShakeScreen);

    const std::int64_t id = LevelManager::GenerateIdForSpeicalItem();
    // Hits are spaced evenly by the flight time to the last cell. With 9 cells one unit wide, that
    // cell lies 4 + 8 = 12 units from the start, which takes 3.84 seconds, so a step is about
    // 0.427.
    const float step = secondsTo(line.back()->mFrozenPosition[along]) / static_cast<float>(line.size());
    float time = kFirstHitTime;
    for (BlockSpace* cell : line) {
        // A jailed cell is a target whatever its block. Time moves on only for booked cells, so
        // gaps bring later hits forward: with that step, three targets are hit at 0.01, 0.437 and
        // 0.863 seconds wherever they lie.
        if (!cell->HasBlock() || !(cell->HasJail() || cell->CurrentBlock()->CanBeExplodedByBooster())) continue;
        flight.InsertCallback(time, ExplodeLater(cell, kind.hitDirection, id, kind.reason));
        time += step;
    }
    // This wait keeps the anvil borrowed; returning earlier would kill the flight with its
    // remaining hits.
    co_yield Seconds(flight.Duration() + kSweepAfterglowSeconds);
}

// Gives the wind ball that has taken the cube's place, or null.
SpecialItem* BurstPinata(BlockSpace& cell) {
    Board& board = cell.CurrentBoard();
    // Unlike in Hit, a jail does not use up the blow: the cube bursts as well.
    Board::CheckIfJailDestroyNeeded(&cell);
    if (!cell.HasBlock()) return nullptr;

    // Read before the explosion, for the wind ball to take over. The cube is burst even when no
    // ball can be made afterwards.
    const MatchColorType color = cell.CurrentBlock()->GetMatchType();
    cell.CurrentBlock()->mExplodedByReason = ExplodeReason::Anvil;
    board.ExplodeCell(&cell);
    TrailParticlePlayer::PlayAt("Game/PinataParticle", cell.mFrozenPosition, kPinataEffectSeconds);

    BoardUi* view = board.GetBoardUi();
    SpecialItem* windBall = view ? view->CreateSpecialItem(SpecialItemType::WindBall, color, cell) : nullptr;
    if (!windBall) return nullptr;
    windBall->mCanNotJoinToCombo = true;
    windBall->StartAnimation();
    cell.SetCurrentBlock(windBall);
    return windBall;
}

}  // namespace

Routine UseHammer(BoosterUse use) {
    co_yield StartMove(use.cell);
    const Borrowed<Hammer2DBooster> hammer(use, "Game/Hammer2DItem", use.buttonPosition);
    if (!hammer) co_return;

    const std::function<void()> hit = [cell = use.cell, id = LevelManager::GenerateIdForSpeicalItem()] {
        Hit(*cell, id, Direction::None, ExplodeReason::Hammer);
    };
    co_yield hammer->PlayIn(use.cell->mFrozenPosition, hit);
    co_yield Seconds(kHammerAfterglowSeconds);
}

Routine UseYoyoAnvil(BoosterUse use) {
    AudioSourceMgr::PlaySound(kSweepSound);
    co_yield StartMove(use.cell);
    co_yield SweepLine<YoyoAnvilBooster>(use, kYoyo);
}

Routine UseRayGun(BoosterUse use) {
    co_yield StartMove(use.cell);
    AudioSourceMgr::PlaySound(kSweepSound);
    co_yield SweepLine<RotorAnvilBooster>(use, kRayGun);
}

Routine UsePinataYoyo(BoosterUse use) {
    co_yield StartMove(use.cell);
    SpecialItem* windBall = BurstPinata(*use.cell);
    if (!windBall) co_return;
    // CoUse waits for this routine, so falls stay held back until the wind ball is done.
    const TaskCoroutine blast = windBall->AutoExplodeAndRecycle(kWindBallDelay);
    co_yield blast;
}

}  // namespace kw::BoosterSequences
