#pragma once

#include <cstdint>
#include <memory>

#include "board/BlockSpace.h"
#include "board/BlockType.h"
#include "board/TimedWork.h"
#include "board/blocks/Sorting.h"
#include "board/goals/CollectGoal.h"
#include "engine/scene/SceneObject.h"

namespace kw {

class Board;
class FallDownAnimation;
class FallDownListener;
class GoalUi;
class Level;
class ShuffleAnimation;

// Anything that can stand in a cell. The board never looks at an item's class: it asks the questions below, and hits
// it with TryExplode followed by StartExplode or StartCollect.
//
// An item is pooled. One use of it goes: AfterPoolInit, its own data, a cell and OnBlockUiCreated (in either order),
// play, ReCycledSelf. Overrides of the hooks call the base version. Field: ParentContainer.
class AbstractBlock : public Component {
    KW_TYPE(AbstractBlock, Component);

public:
    // What it is.

    virtual BlockType AsBlockType() const = 0;
    virtual CollectGoal AsGoal() const = 0;
    virtual MatchColorType GetMatchType() const = 0;
    virtual int GetScore() const = 0;
    // A power-up or a combo, and so a SpecialItem.
    virtual bool IsSpecialItem() const { return false; }
    // It only fills a further cell of a large item, and has that item's type.
    virtual bool IsPlaceholder() const { return false; }

    // What may be done with it.

    virtual bool CanFall() const { return false; }
    virtual bool CanBeTapped() const { return true; }
    virtual bool CanBeMatchable() const { return false; }
    virtual bool CanBeShuffled() const { return false; }
    virtual bool CanBeCapturedByJelly() const { return false; }
    virtual bool CanBeEffectedByWindBall() const { return true; }
    virtual bool CanBeExplodedBySpecialItem() const { return true; }
    virtual bool CanBeExplodedByBooster() const { return true; }
    virtual bool BoosterAnvilCanBeUsed() const { return true; }
    virtual bool BoosterRayGunCanBeUsed() const { return true; }
    virtual bool BoosterHammerCanBeUsed() const { return true; }
    virtual bool BoosterPinataCanBeUsed() const { return false; }
    // By a carry-in power-up, or by a rocket of the win sequence.
    virtual bool CanBeReplacedByBooster() const { return false; }
    // It flies to its goal's widget instead of being counted at once.
    virtual bool CanBeCollectedWithAnimation() const { return false; }
    // Asked right before the hit, so an item may take note of the colour.
    virtual bool CanExplodeDueToExplodeInNeigbour(MatchColorType) { return false; }

    // When it scores besides being destroyed.

    // A blast that it refused has left its cell empty all the same.
    virtual bool CanGenerateScoreWithoutExplode() const { return true; }
    virtual bool CanGenerateScoreOnEachTryExplode() const { return false; }
    virtual bool CanGenerateScoreThisTurn() const { return true; }

    // Hits.

    // Comes just before the hit of a power-up or booster. The id lets an item count each of those once.
    virtual void InformToBeExplodedBySpecialItem(std::int64_t /*idForSpecialItem*/, Direction /*comingFrom*/) {}
    // True when the item is to leave its cell now. The base takes one hit a frame.
    virtual bool TryExplode();
    virtual void StartExplode();
    // The caller has counted the goal; the widget counts the icon's arrival. Without a widget there is no flight.
    virtual void StartCollect(GoalUi* collectGoalUi);
    virtual void PlayExplodeAudio() {}
    virtual void PlayOnExplodeStartedAnimation() {}
    virtual void PlayWrongMoveAnimation() {}

    // Its cell.

    virtual BlockSpace* CurrentBlockSpace() const { return mCurrentCell; }
    // Keeps the item links of the old and the new cell in step. It does not move the item's object.
    virtual void SetCurrentBlockSpace(BlockSpace* cell);
    bool StandsIn(const BlockSpace& cell) const { return mCurrentCell == &cell; }
    // The base sorts the item by its row.
    virtual void OnBlockSpaceChanged();

    // Its picture.

    virtual void ArrangeSortingOrders(Sorting sorting) = 0;
    virtual Sorting GetSorting() const = 0;
    virtual void ArrangeToFrontDecor() {}

    // Falls and shuffles.

    void AppendFallAnimation(BlockSpace& cell);
    // Lands at once, with all the landing hooks.
    virtual void StopFallAnimation();
    virtual void OnFallDownUpdated() {}
    virtual void OnFallDownEnded() {}
    // An item has landed on this one.
    virtual void ReactToUpperFall() {}
    FallDownListener* GetFallListener() const;
    // Takes `targetCell` at once, and flies there from `reference`.
    void PlayOnShuffleAnimation(BlockSpace& targetCell, const BlockSpace& reference);
    virtual void StopShuffleAnimation();

    // Its life in the pool.

    // Starts a new use: the timed work of the last one ends, and its level is forgotten.
    virtual void AfterPoolInit();
    virtual void OnBlockUiCreated(Level& level);
    // Runs OnBeforeRemove and goes back to the pool, at most once in a use. It leaves the cell's link to the caller.
    virtual void ReCycledSelf() = 0;
    // The place to leave the board's lists and to give back holds and effects. The base wakes gravity, and ends a
    // fall without landing.
    virtual void OnBeforeRemove();

    // The item's tasks and tweens. They go on after its return to the pool, and end when the pool hands it out again,
    // when it is destroyed or when its board is retired.
    TimedWork& Work() { return mWork; }
    // Throws before OnBlockUiCreated. A placeholder, which is never bound, reaches the board through its cell.
    Board& GetBoard() const;

    // From OnBlockUiCreated until the next AfterPoolInit.
    std::shared_ptr<Level> mCurrentLevel;
    // The root of the item's picture, which its animations turn, scale and move.
    Ref<SceneObject> ParentContainer;

    ExplodeReason mExplodedByReason = ExplodeReason::None;
    // The side on which the last neighbouring cube exploded.
    Direction mExplodedByComingFrom = Direction::None;
    // The frame of the last accepted hit.
    int mLatestExplode = 0;
    // A frame in which neighbours cannot hit the item.
    int mMasterExplode = 0;
    bool mIsReCycled = false;
    bool mIsFalling = false;
    // A refill that has not landed yet.
    bool mIsFilledNewly = false;

protected:
    void OnDestroy() override;

    CellRef mCurrentCell;

private:
    Ref<FallDownAnimation> CurrentFallAnimation;
    Ref<ShuffleAnimation> CurrentShuffleAnimation;
    TimedWork mWork;
};

}  // namespace kw
