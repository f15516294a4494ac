#pragma once

#include "items/multicell/JarItem.h"

namespace kw {

// A 2 x 2 camera. One counted hit arms it, and the next takes a photo.
class JarCameraItem : public JarItem {
    KW_TYPE(JarCameraItem, JarItem);

public:
    void SetData();

    BlockType AsBlockType() const override { return BlockType::JarCameraBlock; }
    CollectGoal AsGoal() const override { return CollectGoal::JarPhoto; }

    void StartCollect(GoalUi* collectGoalUi) override;
    void ArrangeSortingOrders(Sorting sorting) override;
    void OnBeforeRemove() override;

protected:
    void OnCountedHit() override;
    void OnTurnedInert() override;

private:
    void ToggleArmed();
    void ShowArmed();
    Routine CoPlayCollectAnimation(Ref<GoalUi> collectGoalUi);

    // Armed: the next counted hit takes a photo.
    bool mIsExplodeRecording = false;
    TaskCoroutine mJarThrowTask;
};

}  // namespace kw
