/*
 * ThrowRays chooses its target cells up front and starts one delayed ThrowRay routine for each on
 * the board's work. A ray spends its move as it sets off, and on landing RayReached swaps the
 * cell's block for a rocket. The visible part of the swap, PlayRocketEntrance, is a task of its
 * own, so waiting for the returned rays does not wait for the entrances or for the points they
 * raise.
 */
#include "playscene/win/RemainingMoves.h"

#include "board/BlockRandom.h"
#include "board/Board.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/text/Label.h"
#include "foundation/AudioSourceMgr.h"
#include "items/powerups/SpecialItem.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/effects/BorrowedEffect.h"
#include "playscene/effects/SortingParticlePlayer.h"
#include "playscene/effects/TrailParticlePlayer.h"
#include "playscene/views/BoardFooter.h"
#include "playscene/views/BoardUi.h"

namespace kw::RemainingMoves {
namespace {

constexpr int kThrowSound = 527;
constexpr float kSecondsBetweenRays = 0.2f;
constexpr float kFlightSecondsPerUnit = 0.8f;
constexpr float kLongestFlightSeconds = 8;

constexpr float kShrunkenScale = 0.25f;
constexpr float kShrinkSeconds = 0.12f;
constexpr float kSwollenScale = 1.2f;
constexpr float kSwellSeconds = 0.25f;
constexpr float kSettleSeconds = 0.12f;
constexpr int kRocketLift = 40;
constexpr float kReplaceEffectSeconds = 4;

bool IsReplaceable(const BlockSpace& cell) {
    return cell.HasBlock() && cell.CurrentBlock()->CanBeReplacedByBooster();
}

// The cell already holds the rocket when this starts, so the old block is reached only through the
// parameter until it has shrunk and is recycled.
Routine PlayRocketEntrance(CellRef cell, Ref<AbstractBlock> oldBlock, Ref<AbstractBlock> rocket) {
    Board& board = cell->CurrentBoard();
    const Tween shrink = board.Work().Play(Tweens::Scale(oldBlock->Owner(), kShrunkenScale, kShrinkSeconds));
    co_yield shrink;

    // This comes before the recycling because the rocket's sorting is taken from the old block, 40
    // above it.
    rocket->ArrangeSortingOrders(oldBlock->GetSorting() + kRocketLift);
    oldBlock->ReCycledSelf();
    SortingParticlePlayer::PlayAt("Game/RemainingMoveReplaceParticle", cell->mFrozenPosition, kReplaceEffectSeconds);
    const Tween pop = board.Work()
                          .NewSequence()
                          .Append(Tweens::Scale(rocket->Owner(), BoardFooter::zoomTree * kSwollenScale, kSwellSeconds))
                          .Append(Tweens::Scale(rocket->Owner(), BoardFooter::zoomTree, kSettleSeconds));
    co_yield pop;
    board.TriggerRaiseScore(kPointsPerMove);
}

void RayReached(BlockSpace& cell) {
    Board& board = cell.CurrentBoard();
    BoardUi* view = board.GetBoardUi();
    // The cell is checked again because its block may have changed during the flight. In that case
    // the ray lands without effect, though its move is already spent.
    SpecialItem* rocket = view && IsReplaceable(cell) ? view->CreateRandomRocket(cell.mFrozenPosition) : nullptr;
    if (!rocket) return;
    AbstractBlock* oldBlock = cell.CurrentBlock();
    cell.SetCurrentBlock(rocket);
    board.Work().Start(PlayRocketEntrance(cell, oldBlock, rocket));
}

Routine ThrowRay(Vec3 origin, CellRef cell) {
    Board& board = cell->CurrentBoard();
    board.TriggerMoveIncrease();
    AudioSourceMgr::PlaySound(kThrowSound);

    const float seconds = glm::distance(origin, cell->mFrozenPosition) * kFlightSecondsPerUnit;
    auto* ray = TrailParticlePlayer::PlayAt("Game/RemainingMoveRayParticle", origin, kLongestFlightSeconds);
    const BorrowedEffect borrowed(ray);
    // The interval gives the flight its length even when no ray effect could be had, so the
    // landing still comes on time: 1.5 units take 1.2 seconds.
    const Sequence flight = board.Work().NewSequence().AppendInterval(seconds);
    if (ray) {
        flight.Insert(0, Tweens::Move(ray->Owner(), cell->mFrozenPosition, seconds).SetEase(Ease::OutSine));
    }
    co_yield flight;
    RayReached(*cell);
}

}  // namespace

std::vector<TaskCoroutine> ThrowRays(Board& board) {
    const Ref<BoardUiPuzzle> screen = BoardUiPuzzle::main;
    if (board.GetMovesLeft() <= 0 || !screen || !screen->mMovesGoalText) return {};
    const Vec3 origin = screen->mMovesGoalText->Owner().Position();

    std::vector<BlockSpace*> targets;
    for (BlockSpace* cell : board.CurrentBlockSpaceGrid.WalkOnExistings()) {
        if (IsReplaceable(*cell)) targets.push_back(cell);
    }
    // Taking a shuffled list from the front gives random targets without using an entry twice.
    BlockRandom::ShuffleSharedList(targets);

    std::vector<TaskCoroutine> rays;
    // With 5 moves and 3 targets, rays start after 0, 0.2 and 0.4 seconds, and two moves are left
    // for the caller to deal with.
    for (int i = 0; i < board.GetMovesLeft() && i < std::ssize(targets); ++i) {
        rays.push_back(board.Work().Start(ThrowRay(origin, targets[i]), static_cast<float>(i) * kSecondsBetweenRays));
    }
    return rays;
}

}  // namespace kw::RemainingMoves
