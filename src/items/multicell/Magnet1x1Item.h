#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "items/multicell/RoundGuardedItem.h"

namespace kw {

class SpriteAnim;

// Shows the magnet's faces, its children "TopColor", "LeftColor" and "RightColor", which are numbered in that order.
class MagnetToyController : public Component {
    KW_TYPE(MagnetToyController, Component);

public:
    static constexpr std::size_t kFaces = 3;

    void SetFaceColor(std::size_t face, Color color);
    void Sort(Sorting sorting);
};

// A one-cell obstacle with a colour on its top, left and right. A cube hits it only on the side of the cube's own
// colour. Two hits each peel a face and the third destroys it. Fields: PositionFixer, ExplodeFixer.
class Magnet1x1Item : public RoundGuardedItem {
    KW_TYPE(Magnet1x1Item, RoundGuardedItem);

public:
    BlockType AsBlockType() const override { return BlockType::Magent1x1; }
    CollectGoal AsGoal() const override { return CollectGoal::ColoredMagent; }
    int GetScore() const override { return 50; }
    bool CanGenerateScoreOnEachTryExplode() const override { return true; }

    void PlayExplodeAudio() override;
    void PlayOnExplodeStartedAnimation() override;
    void ArrangeSortingOrders(Sorting sorting) override;

    void AfterPoolInit() override;
    void OnBlockUiCreated(Level& level) override;
    void OnBeforeRemove() override;

protected:
    void OnCreate() override;
    bool AcceptsNeighbour(MatchColorType color) override;
    bool TakeHit() override;

private:
    std::optional<std::size_t> PickColoredFace() const;
    void TransformToLayer(std::optional<std::size_t> face);
    Routine CoMagnetToyShakeAnimation();

    Ref<SceneObject> PositionFixer;
    Ref<SceneObject> ExplodeFixer;
    Ref<MagnetToyController> mMagentCtrl;
    Ref<SpriteAnim> mPeelExplode;
    TaskCoroutine mMagnetShakeTask;

    // None once peeled.
    std::array<MatchColorType, MagnetToyController::kFaces> mFaceColors{};
    // The face that the pending neighbour's hit has matched.
    std::optional<std::size_t> mMatchedFace;
    int mBlockLayerCount = 0;
};

}  // namespace kw
