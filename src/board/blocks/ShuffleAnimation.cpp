#include "board/blocks/ShuffleAnimation.h"

#include "board/Board.h"
#include "board/blocks/AbstractBlock.h"
#include "engine/tween/Tweens.h"

namespace kw {
namespace {

constexpr float kPauseSeconds = 0.3f;
constexpr float kFlightSeconds = 1;
constexpr float kOvershoot = 1.56f;
constexpr float kResortTime = 0.5f;

}  // namespace

KW_DEFINE_TYPE(ShuffleAnimation) {}

void ShuffleAnimation::DoShuffle(AbstractBlock& item, BlockSpace& toCell) {
    Cancel();
    Board& board = toCell.CurrentBoard();
    mHolds.push_back(board.IncreaseMechanicAnimation());
    mHolds.push_back(board.IncreaseWaitFallBlocker());
    mHolds.push_back(board.IncreaseShuffleBlocker());

    const Sorting sorting = DefinedSorting::GetBlockSorting(toCell.Y);
    // The flight is local, as a booster may be shaking the board when it ends.
    mFlight = item.Work()
                  .NewSequence()
                  .AppendInterval(kPauseSeconds)
                  .Append(Tweens::LocalMove(Owner(), toCell.mFrozenLocalPosition, kFlightSeconds)
                              .SetEase(Ease::InOutBack, kOvershoot))
                  .InsertCallback(kResortTime, [&item, sorting] { item.ArrangeSortingOrders(sorting); })
                  .OnComplete(this, [this] { mHolds.clear(); });
}

// The flight may have been ended with the rest of the item's work.
void ShuffleAnimation::OnDisable() {
    Cancel();
    mHolds.clear();
}

}  // namespace kw
