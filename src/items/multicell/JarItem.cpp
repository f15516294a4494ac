/*
 * Turns a hit into a goal item while the board still needs one, and otherwise marks the obstacle
 * inert.
 */
#include "items/multicell/JarItem.h"

#include "board/Board.h"
#include "engine/animation/Animator.h"

namespace kw {

KW_DEFINE_TYPE(JarItem) {
    type.Field("CurrentAnimator", &JarItem::CurrentAnimator);
}

bool JarItem::TakeHit() {
    if (!GetBoard().CanBeCollectGoal(AsGoal())) {
        mIsExploded = true;
        OnTurnedInert();
    } else if (TryCountHit()) {
        OnCountedHit();
    }
    // True would have the board remove the item, so a jar stays in place even once it is inert.
    return false;
}

void JarItem::HandOut() {
    Board& board = GetBoard();
    if (GoalUi* widget = board.GetGoalUi(AsGoal())) {
        board.CurrentBoardItemsCounter.IncreaseGoalCount(AsGoal());
        StartCollect(widget);
    }
    board.TriggerRaiseScore(GetScore());
}

}  // namespace kw
