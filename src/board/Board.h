#pragma once

#include <array>
#include <optional>
#include <vector>

#include "board/BlockSpaceGrid.h"
#include "board/BusyHold.h"
#include "board/IceSpreadAnimation.h"
#include "board/ItemRegistry.h"
#include "board/TimedWork.h"
#include "board/goals/BoardItemsCounter.h"
#include "board/match/MatchCalculator.h"
#include "engine/core/Event.h"

namespace kw {

class BoardUi;
class GoalUi;
class Level;
class LevelManager;
class SolidColorItem;

// What keeps a board busy. Each counter is raised through the Board operation that it names.
struct BusyCounters {
    BusyCounter mBlockerCountLeft;       // IncreaseBlockerCount
    BusyCounter mMechanicAnimation;      // IncreaseMechanicAnimation
    BusyCounter mStatsAnimation;         // IncreaseStatsAnimation
    BusyCounter mFallCounter;            // AddOneFall
    BusyCounter mFallBlockerCounter;     // IncreaseWaitFallBlocker
    BusyCounter mFillingBlockerCounter;  // IncreaseFillingBlocker
    BusyCounter mShuffleBlocker;         // IncreaseShuffleBlocker
};

// The state and the rules of one level in play: cells, moves, score, goals, the phases of a move, win and loss.
//
// Whatever counts a goal can reach the scripts, which may retire this board and load another on the spot. The board,
// its cells and its items then last until the frame ends, empty and cut off from the screen, so the caller can go on.
class Board {
public:
    explicit Board(Level& level) : mCurrentLevel(level) {}

    // Taps and hits.

    // A cell of another board is ignored.
    void UserPerfomedTouchOnCell(BlockSpace* cell);
    // What a tap would set off: the combo around a power-up or the group of a cube. None for an empty cell.
    static std::optional<MatchGroup> GetMatch(BlockSpace* tappedBlockSpace);
    // One hit on the item of a cell. True when the item gave way: it has been counted for its goal and has left the
    // cell. With the tapped `group`, the hit also merges the cube into the group's power-up and reaches the neighbours.
    bool ExplodeCell(BlockSpace* cell, MatchGroup* group = nullptr);
    // True when a jail took the hit in place of the item.
    static bool CheckIfJailDestroyNeeded(BlockSpace* cell);
    static bool CheckIfBubbleDestroyNeeded(const BlockSpace& cell);
    static bool CheckIfBinaryBagDestroyNeeded(const BlockSpace& cell);

    // Busy counters. Each raise lasts as long as the hold that it returns.

    // The tap lock.
    BusyHold IncreaseBlockerCount() { return mBusy.mBlockerCountLeft.Raise(mCurrentLevel); }
    // Blasts, merges and shuffles: touches are refused and the hints wait.
    BusyHold IncreaseMechanicAnimation() { return mBusy.mMechanicAnimation.Raise(mCurrentLevel); }
    // Something is on its way to a goal: the hints, the loss and the win sequence wait.
    BusyHold IncreaseStatsAnimation() { return mBusy.mStatsAnimation.Raise(mCurrentLevel); }
    BusyHold AddOneFall() { return mBusy.mFallCounter.Raise(mCurrentLevel); }
    // The gravity pause: nothing starts to fall and nothing is refilled.
    BusyHold IncreaseWaitFallBlocker() { return mBusy.mFallBlockerCounter.Raise(mCurrentLevel); }
    // Removing an item does not wake gravity.
    BusyHold IncreaseFillingBlocker() { return mBusy.mFillingBlockerCounter.Raise(mCurrentLevel); }
    // A board without a move is not shuffled.
    BusyHold IncreaseShuffleBlocker() { return mBusy.mShuffleBlocker.Raise(mCurrentLevel); }

    const BusyCounters& Busy() const { return mBusy; }
    bool mTapIsUserInteractionEnabled() const { return !mBusy.mBlockerCountLeft.IsHeld(); }
    // Falls, goal flights or mechanic animations; not the gravity pause.
    bool AreThereActiveAnimations() const;

    // Moves and score.

    // 0 or less in a level without a move limit too: ask IsUserOutOfMoves whether the player can go on.
    int GetMovesLeft() const;
    bool IsUserOutOfMoves() const;
    void TriggerMoveIncrease();
    // Tells the items that a move starts, without counting one.
    void TriggerBoosterByMovesLeft();
    void TriggerMoveBought(int movesBought);
    void TriggerRaiseScore(int points);

    // Goals.

    // Whether the level still needs items of this goal.
    bool CanBeCollectGoal(CollectGoal goal) const;
    // Counts one item, here and at once on the goal's widget, if the level still needs it.
    void CollectInstantlyIfNeeded(CollectGoal goal);
    // One more item of this goal has appeared: the target and the widget's count grow, if the level has the goal.
    void TriggerIncreaseCollectGoalEvents(CollectGoal goal);

    // Items that take part in the phases of a move. Each must implement the interface of its list.

    void AddExplodeAwake(AbstractBlock& item) { mExplodeAwareItem.Add(item); }
    void RemoveExplodeAwake(AbstractBlock& item) { mExplodeAwareItem.Remove(item); }
    void AddRotatePropertyBlock(AbstractBlock& item) { mRotatableBlocksList.Add(item); }
    void RemoveRotatePropertyBlock(AbstractBlock& item) { mRotatableBlocksList.Remove(item); }
    // One item a colour: the last to register. Without a colour, nothing happens.
    void AddCharingPropertyBlock(MatchColorType color, AbstractBlock& item);
    void RemoveChargingPropertyBlock(MatchColorType color, AbstractBlock& item);
    void AddIceBlock(AbstractBlock& item) { IceSpreadAnimationController.Add(item); }
    void RemoveIceBlock(AbstractBlock& item) { IceSpreadAnimationController.Remove(item); }

    // The phases of a move.

    // Does nothing while a blast is in action; every blast calls it as it ends.
    void ExplodeEnded();
    // Lets the rotating items turn, once for each counted move, until the level is won.
    void RotatePerformedEnded();
    void TriggerChargingEvents(SolidColorItem& coloredBlock);
    void TriggerIceSpreadEvents() { IceSpreadAnimationController.Spread(); }
    void InformIceBlockExplode() { IceSpreadAnimationController.InformIceBlockExplode(); }
    // A blast is in action until its hold is handed back, which lets ice spread after the last one. A hold that is
    // merely dropped ends the blast without a spread.
    BusyHold IceByWaitSpecialItem() { return IceSpreadAnimationController.WaitSpecialItem(); }
    void IceBySpecialItemEnded(BusyHold blast, bool iceToExplode);

    // The cells that paper planes have picked in this move.
    bool HasExplodeByPaperPlane(const BlockSpace& cell) const;
    void AddExplodeByPaperPlane(const BlockSpace& cell);
    void ResetTurnDataForPaperPlane() { mExplodeByPaperPlaneList.clear(); }

    // Suggestion, win and loss.

    // Suggests the largest group.
    void SuggestTap();
    void TriggerWonStarted() { OnWonStarted.Raise(); }
    void TriggerGameWonEvents() { mIsGameWon = true; }
    // Tells the scripts, once until `mIsGameLost` is cleared.
    void TriggerGameLostEvents();
    bool IsWinning() const { return mInWinState || mIsGameWon; }

    // The screen. Null before the level is started and once the board is retired.

    BoardUi* GetBoardUi() const;
    GoalUi* GetGoalUi(CollectGoal goal) const;

    // Lifetime.

    // For timed work that belongs to no one item, or must outlast an item's return to its pool.
    TimedWork& Work() { return mWork; }
    // Takes the board out of play for good: its own and its items' timed work ends, its events lose their listeners,
    // its cells are emptied and every item, in a cell or not, goes back to its pool. Score and counters stay readable.
    void Retire();
    bool IsRetired() const { return mIsRetired; }

    Level& mCurrentLevel;
    Ref<LevelManager> CurrentLevelManager;
    BlockSpaceGrid CurrentBlockSpaceGrid{*this};
    BoardItemsCounter CurrentBoardItemsCounter;
    MatchCalculator mMatchCalculator;
    IceSpreadAnimation IceSpreadAnimationController{*this};

    int mScore = 0;
    int mMovesPerformed = 0;
    int mMovesBought = 0;
    bool mInWinState = false;
    bool mIsGameWon = false;
    bool mIsGameLost = false;

    Event<int /*scoreRaised*/> OnRaiseScoreEvents;
    Event<int /*movesPerformed*/, int /*movesBought*/> OnMoveIncreasedEvents;
    Event<CollectGoal> OnIncreaseCollectGoalEvents;
    Event<CollectGoal> OnCollectGoalInstantly;
    Event<BlockSpaceGrid::Cells> OnSuggestMoveBlocks;
    Event<> OnWonStarted;
    // After all timed work has ended: the moment to give back what that work had taken from the pools.
    Event<> OnRetired;

private:
    friend class AbstractBlock;

    bool TryTap(BlockSpace& cell);
    void TapCubes(MatchGroup& group);
    bool TryMergeCombo(const MatchGroup& group);
    void RemoveItem(AbstractBlock& block, const MatchGroup* group);
    void PlaceSpecialItem(const MatchGroup& group);
    void HitNeighbours(const BlockSpace& cell, MatchColorType color, MatchGroup& group);
    void CollectInstantly(CollectGoal goal);

    BusyCounters mBusy;
    // The moves left before the last tap, or when the rotating items last turned.
    int mLastestTriggeredRotateMovesLeft = 0;
    bool mIsRetired = false;

    // Every item that has been bound to this level, those that have gone back to their pools included.
    ItemRegistry mBoundItems;
    ItemRegistry mExplodeAwareItem;
    ItemRegistry mRotatableBlocksList;
    std::array<Ref<AbstractBlock>, kMatchColorCount> mChargingBlocksList;
    std::vector<const BlockSpace*> mExplodeByPaperPlaneList;
    TimedWork mWork;
};

}  // namespace kw
