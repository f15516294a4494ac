#pragma once

#include <array>

#include "items/multicell/StagedObstacle.h"

namespace kw {

class SpriteAnim;

// Shows the castle's stage, one of its children "CastleStage0" to "CastleStage4".
class CastleItemController : public Component {
    KW_TYPE(CastleItemController, Component);

public:
    void TransformState(int layers);
    void Sort(Sorting sorting);
};

// A 2 x 2 castle that crumbles in five counted hits. Field: PositionFixer.
class SandCastleItem : public StagedObstacle {
    KW_TYPE(SandCastleItem, StagedObstacle);

public:
    SandCastleItem();
    void SetData();

    BlockType AsBlockType() const override { return BlockType::SandCastleBlock; }
    CollectGoal AsGoal() const override { return CollectGoal::CarvingCastle; }
    int GetScore() const override { return 500; }

    void PlayExplodeAudio() override;
    void PlayOnExplodeStartedAnimation() override;
    void ArrangeSortingOrders(Sorting sorting) override;

protected:
    void OnCreate() override;
    void TransformToLayer() override;

private:
    Ref<SceneObject> PositionFixer;
    Ref<CastleItemController> mCastleController;
    std::array<Ref<SpriteAnim>, 3> mCastleExplode;
};

}  // namespace kw
