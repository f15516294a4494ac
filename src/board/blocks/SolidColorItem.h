#pragma once

#include "board/blocks/ItemInterfaces.h"
#include "board/blocks/SpriteBaseItem.h"
#include "playscene/motion/MoveToSpecialItemAnimation.h"

namespace kw {

class BlockAnimationController;

// A colour cube, the piece that is matched. A cube in a bag opens or closes that bag after every move.
// Field: GlowSpriteRenderer.
class SolidColorItem : public SpriteBaseItem, public IExplodeAware {
    KW_TYPE(SolidColorItem, SpriteBaseItem);

public:
    // One of SolidColor1 to SolidColor6; any other type makes a cube without a picture.
    void SetData(BlockType blockType);
    // Flies into the cell where its group's power-up appears, and is recycled there.
    Tween MoveToSpecialItem(BlockSpace& targetCell);
    void PlayCubeExplodeAnimation();

    BlockType AsBlockType() const override { return mCubeBlockType; }
    CollectGoal AsGoal() const override;
    MatchColorType GetMatchType() const override { return BlockTypeExtension::AsMatchType(mCubeBlockType); }
    int GetScore() const override;

    bool CanFall() const override { return !IsInBag(); }
    bool CanBeMatchable() const override { return !IsJailed() && !IsInClosedBag(); }
    bool CanBeShuffled() const override { return !IsInBag(); }
    bool CanBeCapturedByJelly() const override { return !IsInBag(); }
    bool CanBeEffectedByWindBall() const override { return CanBeMatchable(); }
    bool BoosterPinataCanBeUsed() const override { return !IsInClosedBag(); }
    bool CanBeReplacedByBooster() const override { return !IsInBag(); }
    bool CanBeCollectedWithAnimation() const override { return true; }
    bool CanExplodeDueToExplodeInNeigbour(MatchColorType color) override {
        return IsJailed() && color == GetMatchType();
    }

    void PlayExplodeAudio() override;
    void PlayOnExplodeStartedAnimation() override;
    void PlayWrongMoveAnimation() override;
    void ArrangeSortingOrders(Sorting sorting) override;

    void AfterPoolInit() override;
    void OnBlockUiCreated(Level& level) override;
    void OnBeforeRemove() override;

    void RoundPrepare(int movesLeft) override { mLastestCreatedByMovesLeft = movesLeft; }
    void ExplosionOccured(int movesLeft) override;

    Ref<BlockAnimationController> mBlockAnimator;

private:
    bool IsJailed() const { return mCurrentCell && mCurrentCell->HasJail(); }
    bool IsInBag() const { return mCurrentCell && mCurrentCell->HasBag(); }
    bool IsInClosedBag() const { return mCurrentCell && mCurrentCell->mBinaryBagCount == BagState::Closed; }

    Ref<SpriteRenderer> GlowSpriteRenderer;
    MoveToSpecialItemAnimation mCurrentMoveToSpecialItemAnimation;
    BlockType mCubeBlockType = BlockType::Empty;
    int mLastestCreatedByMovesLeft = -1;
};

}  // namespace kw
