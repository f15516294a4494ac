/*
 * Turns the release of the first finger into a tap on a board cell. A press is accepted or refused
 * at its start. The matching release is converted to a world point, looked up among the cell
 * colliders and passed to PerformedHitsOnTouch, either at once or after the tutorial hand has
 * played its click. The constructor and destructor keep the registration with TouchInputProvider,
 * which makes the calls.
 */
#include "playscene/input/BoardTouchController.h"

#include "board/Board.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Error.h"
#include "engine/core/Time.h"
#include "engine/render/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/events/UiCamera.h"
#include "foundation/FWDebugUtil.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/boosters/BoosterManager.h"
#include "playscene/views/BlockSpaceUi.h"

namespace kw {
namespace {

constexpr float kFingerDelay = 0.2f;

// The cell under a world point, if it can be tapped.
BlockSpace* GetHitsOnTouch(Vec3 point) {
    // Only the one collider that the lookup returns counts: if it is not a cell's, the tap is
    // dropped rather than passed to a cell beneath it.
    const BoxCollider2D* collider = BoxCollider2D::OverlapPoint(point);
    if (!collider || collider->Owner().Tag() != BlockSpaceUi::kTag) return nullptr;
    const auto* view = collider->Owner().GetComponent<BlockSpaceUi>();
    return view && view->CanTouch() ? &*view->BlockSpaceObject : nullptr;
}

// A tap on a jailed cell is ignored. An exception from the move is logged here and does not reach
// the touch dispatch.
void HandleNormalState(BlockSpace& cell) {
    if (cell.HasJail()) return;
    try {
        cell.CurrentBoard().UserPerfomedTouchOnCell(&cell);
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("HandleNormalState, {0}", ErrorText(error));
    }
}

}  // namespace

BoardTouchController::BoardTouchController(BoardUiPuzzle& screen) : mScreen(screen) {
    TouchInputProvider::RegisterTouch(*this);
}

BoardTouchController::~BoardTouchController() {
    TouchInputProvider::UnregisterTouch(*this);
}

bool BoardTouchController::OnTouchBegin(int fingerId, Vec2) {
    if (UiCamera::Selected() || !LevelManager::CanBeTutorialUsedTouch()) return false;
    // A second finger is claimed too but does not replace the first. With 0 down and then 1, the
    // release of 1 fails the test in OnTouchEnd and only the release of 0 taps.
    if (!mTouchIndex) mTouchIndex = fingerId;
    return true;
}

void BoardTouchController::OnTouchEnd(int fingerId, Vec2 pos) {
    if (mTouchIndex != fingerId) return;
    mTouchIndex.reset();
    OnMouseButtonUp(pos);
}

void BoardTouchController::OnMouseButtonUp(Vec2 pos) {
    // Noted before the cell lookup, so a release beside the board counts as player activity too.
    LevelManager::mLastestUserTouchDateTime = Time::Now();
    BlockSpace* cell = GetHitsOnTouch(mScreen.ScreenToWorldPoint(pos));
    if (!cell) return;
    if (!BoardUiPuzzle::HandClickedTutorUsed || !mScreen.FingerControl) return PerformedHitsOnTouch(*cell);

    Board& board = cell->CurrentBoard();
    // The blocker is taken while the argument is built, so the board is held during the delay as
    // well. The routine owns it through tapLock, which is otherwise unused.
    board.Work().Start(PerformAfterFinger(cell, board.IncreaseBlockerCount()), kFingerDelay);
}

Routine BoardTouchController::PerformAfterFinger(CellRef cell, [[maybe_unused]] BusyHold tapLock) {
    co_yield mScreen.CoHandMoveAndClickedAnimation(cell->mFrozenPosition);
    PerformedHitsOnTouch(*cell);
}

void BoardTouchController::PerformedHitsOnTouch(BlockSpace& cell) {
    // The press was allowed, but the level may have been won since.
    if (cell.CurrentBoard().mInWinState) return;
    if (mCurrentTouchState == UserTouchState::Normal) return HandleNormalState(cell);
    // In every state but Normal the tap goes to the booster manager, and is dropped when there is
    // none.
    if (mScreen.mBoosterManagerUi) mScreen.mBoosterManagerUi->BoosterUsedAtPoint(cell);
}

}  // namespace kw
