#pragma once

#include <vector>

#include "items/multicell/StagedObstacle.h"

namespace kw {

class SpriteAnim;

// Shows the basket's eggs, its children "Egg1" to "Egg5". Indices count from 0.
class EasterEggController : public Component {
    KW_TYPE(EasterEggController, Component);

public:
    static constexpr int kEggs = 5;

    void SetColorsFill(int eggIndex, Color colorsFill);
    // Colours the egg and lets it wobble.
    void SetEggShake(int eggIndex, MatchColorType colorType);
    Vec3 GetPosition(int eggIndex) const { return Egg(eggIndex).Position(); }
    void Sort(Sorting sorting);

private:
    SceneObject& Egg(int eggIndex) const;
};

// A 2 x 2 basket that bursts when its five eggs have been coloured. Cubes of each colour can colour only one of them;
// a power-up or a booster picks a colour that is still unused.
class EasterEggItem : public StagedObstacle {
    KW_TYPE(EasterEggItem, StagedObstacle);

public:
    EasterEggItem();

    BlockType AsBlockType() const override { return BlockType::EasterEgg; }
    CollectGoal AsGoal() const override { return CollectGoal::EasterEgg; }
    int GetScore() const override { return 500; }

    void PlayExplodeAudio() override;
    void PlayOnExplodeStartedAnimation() override;
    void ArrangeSortingOrders(Sorting sorting) override;
    void AfterPoolInit() override;

protected:
    void OnCreate() override;
    bool AcceptsNeighbour(MatchColorType color) override;
    void TransformToLayer() override;

private:
    bool IsUsed(MatchColorType color) const;
    void UseColor(MatchColorType color);
    MatchColorType PickUnusedColor() const;

    Ref<SceneObject> mPositionFixer;
    Ref<EasterEggController> mEggController;
    Ref<SpriteAnim> mColorGlow;
    Ref<SpriteAnim> mColorSmoke;
    // The colour that the pending hit brings.
    MatchColorType mExplodedByColorItem = MatchColorType::None;
    // Every colour that has reached the basket, whether or not its hit counted.
    std::vector<MatchColorType> mExplodedInColorsDic;
};

}  // namespace kw
