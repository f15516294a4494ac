/*
 * Carries a power-up from its creation effect through its blast to its score. A hit arrives in
 * TryExplode, which either starts CoBlast to step the derived class's CoExplodeCells, or, if the
 * item can only explode itself, leaves StartExplode to recycle it. Blasts hit cells through
 * ExplodeAndScore, which adds up mScoreGained until RaiseScore reports the sum. Items are pooled,
 * so AfterPoolInit resets this state and draws a new mIdForSpecialItem, by which delayed work can
 * tell whether the item is still in the same use.
 */
#include "items/powerups/SpecialItem.h"

#include <optional>
#include <utility>

#include "board/Board.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Error.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/AudioSourceMgr.h"
#include "playscene/effects/Celebration.h"
#include "playscene/effects/SortingParticlePlayer.h"
#include "playscene/effects/TrailParticlePlayer.h"
#include "playscene/motion/AutoMotionExtensions.h"

namespace kw {
namespace {

constexpr int kCreationSound = 527;
constexpr float kCreationEffectSeconds = 3;
// An item with a combo hint draws over its neighbours in the row, and the hint over all of them.
constexpr int kHintedItemLift = 50;
constexpr int kHintLift = 150;

bool IsIce(const AbstractBlock& block) {
    return block.AsBlockType() == BlockType::Ice || block.AsBlockType() == BlockType::SuperIce;
}

bool IsExplodedByLawnmower(const AbstractBlock& block) {
    return block.mExplodedByReason == ExplodeReason::Lawnmower;
}

bool ScoresOnThisTry(const AbstractBlock* block) {
    return block && block->CanGenerateScoreOnEachTryExplode() && block->CanGenerateScoreThisTurn();
}

// A power-up that is set off scores with its own blast.
int GetScoreForSpecialItem(const AbstractBlock& block, const BlockSpace& cell) {
    return block.IsSpecialItem() ? 0 : block.GetScore() + cell.GetBubbleScoreIfPossible();
}

}  // namespace

// What a blast holds on the board from the hit in TryExplode to the end of CoBlast. iceWait is
// empty for an item whose ShouldIceWait says no.
struct SpecialItem::BlastHolds {
    BusyHold iceWait;
    BusyHold mechanicAnimation;
    BusyHold closedCell;
};

KW_DEFINE_TYPE(SpecialItem) {}

void SpecialItem::PlaySpecialItemCreationAnimation() {
    if (TrailParticlePlayer::PlayAt("Game/SpecialItemCreationParticle", Owner().Position(), kCreationEffectSeconds)) {
        AudioSourceMgr::PlaySound(kCreationSound);
    }
}

void SpecialItem::DisplayComboHintParticle(bool canGenerateCombo) {
    if (!canGenerateCombo) {
        if (const auto hint = std::exchange(CurrentComboHintParticle, nullptr)) hint->DeadToInstantly();
    } else if (!CurrentComboHintParticle) {
        CurrentComboHintParticle =
            PrefabPoolExtensions::Spawn<SortingParticlePlayer>(&Owner(), "Game/ComboItemHintParticle");
        // Sorted again at once, because ArrangeSortingOrders lifts the item only while it has a
        // hint.
        if (mLastBlockSpace) ArrangeSortingOrders(DefinedSorting::GetBlockSorting(mLastBlockSpace->Y));
    }
}

Tween SpecialItem::MoveToComboItem(BlockSpace& targetCell) {
    StopFallAnimation();
    return mCurrentMoveToSpecialItemAnimation.MoveTo(*this, targetCell);
}

Routine SpecialItem::StartAutoExplode(Tween blockerTween) {
    // The use is noted now: by the routine's first step the pool may have handed the item out again.
    return CoAutoExplode(mIdForSpecialItem, std::move(blockerTween));
}

TaskCoroutine SpecialItem::AutoExplodeAndRecycle(float delay) {
    TaskCoroutine task = GetBoard().Work().Start(StartAutoExplode(), delay);
    // If the blast has already recycled the item, the captured use no longer matches and a later
    // use of the same object is left alone. Otherwise the item leaves its cell and is recycled
    // here.
    task.OnFinishedEvents().Subscribe(this, [this, use = mIdForSpecialItem](bool) {
        if (!IsStillIn(use)) return;
        SetCurrentBlockSpace(nullptr);
        ReCycledSelf();
    });
    return task;
}

Routine SpecialItem::CoAutoExplode(std::int64_t use, Tween blockerTween) {
    // A start delay may have passed since the use was noted, so the item may be gone by now.
    if (!IsStillIn(use)) co_return;
    Board& board = GetBoard();
    BusyHold iceWait = board.IceByWaitSpecialItem();
    const BusyHold tapLock = board.IncreaseBlockerCount();
    const BusyHold mechanicAnimation = board.IncreaseMechanicAnimation();
    const BusyHold gravityPause = BlockFalls();
    co_yield blockerTween;

    // The item can be recycled during any wait, so its use is checked again after each one.
    if (IsStillIn(use) && mCurrentCell) OnExplodeSelf();
    // A jail takes the hit instead, one layer in a frame.
    while (IsStillIn(use) && mCurrentCell) {
        // Under a jail of two layers, the first two passes go to the jail and the third reaches
        // the item.
        ExplodeBySpecialItem(*mCurrentCell);
        co_yield kNextFrame;
    }
    while (IsStillIn(use) && mHasFired && !mExplodesCompleted) co_yield kNextFrame;

    // The blast itself has told the board whether it hit ice.
    board.IceBySpecialItemEnded(std::move(iceWait), false);
    board.ExplodeEnded();
}

bool SpecialItem::TryExplode() {
    if (!SpriteBaseItem::TryExplode()) return false;
    mHasFired = true;
    if (mSpecialItemCanOnlyExplodeSelf) {
        // No blast will run to set this, and CoAutoExplode waits for it once the item has fired.
        mExplodesCompleted = true;
    } else {
        Board& board = GetBoard();
        // The holds are taken here and moved into the routine, so they are in place however late
        // its first step comes.
        Work().Start(CoBlast({ShouldIceWait() ? board.IceByWaitSpecialItem() : BusyHold(),
                              board.IncreaseMechanicAnimation(), mLastBlockSpace->RejectsFallInside()}));
    }
    DisplayComboHintParticle(false);
    return true;
}

void SpecialItem::StartExplode() {
    StopFallAnimation();
    // In the other case the blast still needs the item and recycles it itself.
    if (mSpecialItemCanOnlyExplodeSelf) ReCycledSelf();
}

// The blast is stepped here rather than yielded, so that the board hears of its end in the step that recycles the item,
// and also when it fails.
Routine SpecialItem::CoBlast(BlastHolds holds) {
    Routine blast = CoExplodeCells();
    while (true) {
        std::optional<Suspension> next;
        // An empty next means that the blast is over. A step that fails leaves it empty too, so
        // the item is recycled, the loop ends and the board is still told below.
        if (!Guarded("blast", [&] { next = blast.Step(Routine::Nesting::Seamless); })) ReCycledSelf();
        if (!next) break;
        co_yield std::move(*next);
    }
    // Destroys the blast's locals, and with them holds such as a gravity pause, before the board
    // hears that the blast has ended.
    blast = {};

    mExplodesCompleted = true;
    Board& board = GetBoard();
    if (holds.iceWait) {
        board.IceBySpecialItemEnded(std::move(holds.iceWait), mIceSpreadToExploded);
    } else {
        board.TriggerIceSpreadEvents();
    }
    board.ExplodeEnded();
}

void SpecialItem::SetCurrentBlockSpace(BlockSpace* cell) {
    // Null takes the item out of its cell but keeps the last one, which blasts use as their
    // center.
    if (cell) mLastBlockSpace = cell;
    SpriteBaseItem::SetCurrentBlockSpace(cell);
}

void SpecialItem::ArrangeSortingOrders(Sorting sorting) {
    // For a cell order of 100 the hint is drawn at 250 and the item below at 150.
    if (CurrentComboHintParticle) CurrentComboHintParticle->Sort(sorting.Order + kHintLift, 1);
    SpriteBaseItem::ArrangeSortingOrders(sorting + (CurrentComboHintParticle ? kHintedItemLift : 0));
}

void SpecialItem::AfterPoolInit() {
    SpriteBaseItem::AfterPoolInit();
    mLastBlockSpace = {};
    mIdForSpecialItem = LevelManager::GenerateIdForSpeicalItem();
    mScoreGained = 0;
    mCanNotJoinToCombo = mSpecialItemCanOnlyExplodeSelf = false;
    mHasFired = mExplodesCompleted = mIceSpreadToExploded = false;
    CurrentSpriteRenderer->SetEnabled(true);
    // Blasts hide the container, so a reused item has to show it again.
    ParentContainer->SetActive(true);
}

void SpecialItem::OnBeforeRemove() {
    DisplayComboHintParticle(false);
    SpriteBaseItem::OnBeforeRemove();
    mLastBlockSpace = {};
    mCurrentMoveToSpecialItemAnimation.ResetToCycle();
}

BusyHold SpecialItem::BlockFalls() const {
    // An empty hold stops nothing, so callers can keep the result in either case.
    return ShouldBlockFalls() ? GetBoard().IncreaseWaitFallBlocker() : BusyHold();
}

bool SpecialItem::ExplodeBySpecialItem(BlockSpace& cell) {
    // A jail takes the hit in place of the block, whose explode reason is cleared, and the caller
    // sees that nothing exploded.
    if (Board::CheckIfJailDestroyNeeded(&cell)) {
        if (cell.HasBlock()) cell.CurrentBlock()->mExplodedByReason = ExplodeReason::None;
        return false;
    }
    if (!cell.HasBlock()) return false;
    AbstractBlock& block = *cell.CurrentBlock();
    if (!IsExplodedByLawnmower(block) && !block.CanBeExplodedBySpecialItem()) return false;

    // Noted before ExplodeCell, after which the block may be gone. One ice block is enough to keep
    // the flag set for the whole blast.
    mIceSpreadToExploded |= IsIce(block);
    // Reason and direction are passed on before ExplodeCell, so that the block has them when it
    // explodes.
    block.mExplodedByReason = BlockTypeExtension::AsExplodeReasonComboSpecial(AsBlockType());
    block.InformToBeExplodedBySpecialItem(mIdForSpecialItem,
                                          mLastBlockSpace ? mLastBlockSpace->GetDirectionTo(&cell) : Direction::None);
    return cell.CurrentBoard().ExplodeCell(&cell);
}

void SpecialItem::ExplodeAndScore(BlockSpace& cell, HitScoring scoring) {
    // The block, its score and its right to count as vanished are read before the hit, which can
    // empty the cell.
    const AbstractBlock* block = cell.HasBlock() ? cell.CurrentBlock() : nullptr;
    const int score = block ? block->GetScore() : 0;
    // Under AfterFirstPoints the order of hits matters: a vanished block worth 50 adds nothing
    // while mScoreGained is 0, but raises a gain of 100 to 150.
    const bool scoresIfVanished = block && block->CanGenerateScoreWithoutExplode() &&
                                  (scoring.vanished == HitScoring::Vanished::Always ||
                                   (scoring.vanished == HitScoring::Vanished::AfterFirstPoints && mScoreGained > 0));

    // A hit that explodes nothing can still count, if the block scores on each try or has
    // vanished. With lastTry the block from before the hit is asked about the try, otherwise the
    // one that is in the cell now.
    if (ExplodeBySpecialItem(cell)) {
        mScoreGained += GetScoreForSpecialItem(*block, cell);
    } else if (ScoresOnThisTry(scoring.lastTry ? block : cell.CurrentBlock()) ||
               (scoresIfVanished && !cell.HasBlock())) {
        mScoreGained += score;
    }
}

void SpecialItem::TakeOverHits(const SpecialItem& helper) {
    // Adds what the helper's hits gained but not its own GetScore: 120 here and 80 there make 200.
    mScoreGained += helper.mScoreGained;
    mIceSpreadToExploded |= helper.mIceSpreadToExploded;
}

void SpecialItem::RaiseScore() const {
    // A bomb worth 350 whose hits gained 240 raises 590. The gain is not reset here, so a blast
    // calls this once, after its last hit.
    GetBoard().TriggerRaiseScore(GetScore() + mScoreGained);
}

Routine SpecialItem::ScaleVisual(float scale, float seconds, Ease ease) const {
    return AutoMotionExtensions::ScaleTo(ParentContainer, Vec3(scale), seconds, ease);
}

void SpecialItem::PlayComboCreationParticle(float seconds) const {
    Celebration::PlayOnBoard(Owner().Position(), seconds);
}

}  // namespace kw
