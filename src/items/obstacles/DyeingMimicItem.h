#pragma once

#include "foundation/TaskCoroutine.h"
#include "items/ObstacleItem.h"

namespace kw {

class SpriteAnim;

// Plays a mimic's clips on the sprite animator of its object.
class MimicToyController : public Component {
    KW_TYPE(MimicToyController, Component);

public:
    // The idle clip, now and then.
    void Play();
    void Shine();
    // Shows nothing until the next clip.
    void Stop();

protected:
    void OnCreate() override;

private:
    Routine CoPlayAnimation();

    Ref<SpriteAnim> mMimicPlayer;
    TaskCoroutine mMimicTask;
};

// The mimic, which turns into a cube of the colour that explodes beside it, and bursts under any other hit. Either way
// it counts itself for its goal, and leaves its cell by itself. Field: PositionFixer.
class DyeingMimicItem : public ObstacleItem {
    KW_TYPE(DyeingMimicItem, ObstacleItem);

public:
    void SetData();

    BlockType AsBlockType() const override { return BlockType::MimicToy; }
    CollectGoal AsGoal() const override { return CollectGoal::Mimic; }
    int GetScore() const override { return 20; }
    bool CanFall() const override { return !mIsDyeingBlocker; }
    bool CanExplodeDueToExplodeInNeigbour(MatchColorType color) override;
    bool TryExplode() override;
    void StartExplode() override;
    void PlayExplodeAudio() override;
    void PlayOnExplodeStartedAnimation() override;
    void ArrangeSortingOrders(Sorting sorting) override;
    void AfterPoolInit() override;
    void OnBeforeRemove() override;

private:
    bool HasColor() const { return mLastestMatchType != MatchColorType::None; }
    Routine CoTransformDyeingMimic();
    void TransformToLayer();

    Ref<SceneObject> PositionFixer;
    Ref<MimicToyController> mExplodeCtrl;
    TaskCoroutine mDyeingTask;
    MatchColorType mLastestMatchType = MatchColorType::None;
    // From the start of its turn.
    bool mIsDyeingBlocker = false;
};

}  // namespace kw
