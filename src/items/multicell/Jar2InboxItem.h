#pragma once

#include "items/multicell/JarItem.h"

namespace kw {

// A one-cell mailbox that throws a letter for each counted hit.
class Jar2InboxItem : public JarItem {
    KW_TYPE(Jar2InboxItem, JarItem);

public:
    BlockType AsBlockType() const override { return BlockType::JarInbox; }
    CollectGoal AsGoal() const override { return CollectGoal::Mail; }
    bool CanBeEffectedByWindBall() const override { return true; }

    void StartCollect(GoalUi* collectGoalUi) override;
    void ArrangeSortingOrders(Sorting sorting) override;

private:
    Routine CoPlayCollectAnimation(Ref<GoalUi> collectGoalUi);
};

}  // namespace kw
