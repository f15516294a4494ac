/*
 * Defines the guided moves of the levels and picks one by level number. A row of `kLessons` names
 * the class to create, the cell to tap, the cells to light and a test for what else the dialogue's
 * window must leave in view. Tap lessons light and point in step 1 and let go of those cells in
 * later steps; booster lessons point at a button first and at the cell second. Where something has
 * to play out in between, a step starts a routine, which ends the current dialogue when the wait
 * is over.
 */
#include "meta/tutorial/Tutorials.h"

#include <algorithm>
#include <vector>

#include "board/BlockType.h"
#include "board/blocks/AbstractBlock.h"
#include "board/goals/CollectGoal.h"
#include "board/managers/FallDownManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widget.h"
#include "foundation/TaskCoroutine.h"
#include "items/powerups/SpecialItem.h"
#include "meta/dialogue/DialogueManager.h"
#include "meta/dialogue/DialogueTutorial.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/boosters/BoosterManager.h"
#include "playscene/hud/GoalBoardPanel.h"
#include "playscene/views/BoardFooter.h"

namespace kw {
namespace {

constexpr float kMergeSeconds = 0.42f;
constexpr float kArmingSeconds = 0.12f;

// What a lesson is about, besides its lit cells: the items of a kind, or the line that a booster sweeps.
template <BlockType... Types>
bool Holds(const BlockSpace& cell, const BlockSpace&) {
    // An empty cell gives a null item and doesn't match.
    const AbstractBlock* item = cell.CurrentBlock();
    return item && ((item->AsBlockType() == Types) || ...);
}

// Goes by the order of the enumerators, so a block type inserted between `First` and `Last` is
// covered as well.
template <BlockType First, BlockType Last>
bool HoldsAnyOf(const BlockSpace& cell, const BlockSpace&) {
    const AbstractBlock* item = cell.CurrentBlock();
    return item && First <= item->AsBlockType() && item->AsBlockType() <= Last;
}

template <CollectGoal... Goals>
bool HoldsGoal(const BlockSpace& cell, const BlockSpace&) {
    const CollectGoal goal = CollectGoalExtension::AsCollectGoal(cell.CurrentBlock());
    return ((goal == Goals) || ...);
}

bool HoldsPickyPal(const BlockSpace& cell, const BlockSpace& clicked) {
    return HoldsAnyOf<BlockType::YellowBalloon, BlockType::OrangeBalloon>(cell, clicked) ||
           HoldsAnyOf<BlockType::YellowCactus, BlockType::OrangeCactus>(cell, clicked);
}

bool InBubble(const BlockSpace& cell, const BlockSpace&) {
    return cell.HasBubble();
}
bool InBag(const BlockSpace& cell, const BlockSpace&) {
    return cell.HasBag();
}
bool InCage(const BlockSpace& cell, const BlockSpace&) {
    return cell.HasJail();
}
// For level 13, whose move is at {4, 3}, these are the cells with Y 3.
bool InRowOfMove(const BlockSpace& cell, const BlockSpace& clicked) {
    return cell.Y == clicked.Y;
}
bool InColumnOfMove(const BlockSpace& cell, const BlockSpace& clicked) {
    return cell.X == clicked.X;
}

// One row of the table at the end of this file.
struct Lesson {
    int levelNo;
    std::shared_ptr<TutorialBase> (*create)(const Lesson&);
    CellPosition clicked;
    // Empty for the booster lessons, which light the clicked cell instead.
    std::vector<CellPosition> lit;
    TutorialBase::Explains explains = nullptr;
};

// Lights a group of cubes and points at it. Subclasses go on from the tap.
class TapTutorial : public TutorialBase {
public:
    explicit TapTutorial(const Lesson& lesson) : TutorialBase(lesson.clicked, lesson.explains), mLit(lesson.lit) {}

protected:
    virtual void AfterTap(int /*step*/, BlockSpace* /*clickedCell*/) {}
    // Leaves the sorting of the cells as it is; `ShadingTapTutorial` overrides this to restore it.
    virtual void LeaveCells() { ClearBlockSpaceList(); }

private:
    void Process(int step, BlockSpace* clickedCell) final {
        if (step == 1) {
            Highlight(mLit);
            PointAtClickedCell();
        } else {
            // Goes before `AfterTap`, which may light new cells that clearing afterwards would
            // drop again.
            LeaveCells();
            AfterTap(step, clickedCell);
        }
    }

    // A view into the lesson's own vector, so the lesson has to outlive the tutorial. The rows of
    // `kLessons` do.
    std::span<const CellPosition> mLit;
};

// Puts its cubes back under the shade itself, whichever action its dialogue ends with.
class ShadingTapTutorial : public TapTutorial {
public:
    using TapTutorial::TapTutorial;

private:
    void LeaveCells() override {
        // The order matters: once the list is empty there is nothing left to lower.
        CancelHighlightCells();
        ClearBlockSpaceList();
    }
};

// Then lights the item that the tap has affected.
class TwoStageTutorial : public TapTutorial {
public:
    using TapTutorial::TapTutorial;

private:
    // The same cell for any lesson of this kind; level 151 is the one row that uses it.
    static constexpr CellPosition kAffected[] = {{3, 3}};

    void AfterTap(int step, BlockSpace*) override {
        if (step == 2) Highlight(kAffected);
    }
};

// Then, once the cubes have flown there, points at the goals.
class GoalTutorial : public TapTutorial {
public:
    using TapTutorial::TapTutorial;

private:
    static GoalBoardPanel* Goals() { return BoardUiPuzzle::main ? BoardUiPuzzle::main->mGoalsBoard.Get() : nullptr; }

    void ShowGoals() const {
        GoalBoardPanel* goals = Goals();
        if (!goals) return;
        goals->ArrangeToGoalOrders();
        // The arrow goes one cell's height below the panel's `PositionFixer`.
        DialogueTutorial::StartArrowAnimation(goals->PositionFixer->Position() -
                                              Vec3(0, BoardFooter::CellWorldSize(), 0));
        KeepInView({Widget::AbsoluteBounds(goals->Owner())});
    }

    static void PutGoalsBack() {
        if (GoalBoardPanel* goals = Goals()) goals->HandleGoalToBack();
    }

    void AfterTap(int step, BlockSpace*) override {
        // Step 2 follows the tap, step 3 comes from `Advance` in the wait routine, and a later
        // step puts the panel back.
        if (step == 2) {
            TaskCoroutine{WaitForCollectAnimation()};
        } else if (step == 3) {
            ShowGoals();
        } else {
            PutGoalsBack();
        }
    }

    // A step may fail after `ShowGoals` has raised the panel, and the base class knows nothing of
    // the panel.
    void Abandon() override { PutGoalsBack(); }
    const char* ErrorFormat() const override { return "Tutorial ID: 1 Error: {0} "; }

    Routine WaitForCollectAnimation() {
        while (FallDownManager::AreThereActiveAnimations()) co_yield kNextFrame;
        // Ending the dialogue may unlink the tutorial and drop the last other reference to it.
        // This one keeps it alive while `Advance` checks the link.
        const auto self = shared_from_this();
        DialogueManager::EndToNextDialogue(EndCondition::GoalCollected);
        Advance(nullptr);
    }
};

// Then lights the power-up that the group has left, and points at that.
class PowerUpTutorial : public TapTutorial {
public:
    using TapTutorial::TapTutorial;

private:
    void AfterTap(int step, BlockSpace* clickedCell) override {
        if (step == 2) TaskCoroutine{WaitForFallingDown(clickedCell)};
    }

    Routine WaitForFallingDown(CellRef cell) {
        // Without this wait, the poll below could find no animation yet and go on at once.
        co_yield Seconds(kMergeSeconds);
        while (FallDownManager::AreThereActiveAnimations()) co_yield kNextFrame;
        const auto self = shared_from_this();
        // The cell is the one passed to the step, which may be null, so it is tested after the
        // waits.
        SpecialItem* powerUp = cell ? cell->CurrentSpecialItem() : nullptr;
        // Lifts just the power-up and doesn't add its cell to the lit ones, so
        // `CancelHighlightCells` won't lower it.
        if (powerUp) powerUp->ArrangeSortingOrders(DefinedSorting::GetTutorialSorting(cell->Y));
        // Runs even without a power-up, so the dialogue doesn't wait for an item that isn't there.
        DialogueManager::EndToNextDialogue(EndCondition::SpecialItemClicked);
        if (!powerUp || !IsLinked()) co_return;
        DialogueTutorial::StartFingerAnimation(cell->mFrozenPosition);
        KeepInView({AreaOf(*cell)});
    }
};

// Points at a booster's button and, once that is armed, at the cell to use it on.
template <InventoryItemType Booster>
class BoosterTutorial : public TutorialBase {
public:
    explicit BoosterTutorial(const Lesson& lesson) : TutorialBase(lesson.clicked, lesson.explains) {}

private:
    void PointAtButton() const {
        if (!BoardUiPuzzle::main || !BoardUiPuzzle::main->mBoosterManagerUi) return;
        const SceneObject* button = BoardUiPuzzle::main->mBoosterManagerUi->ButtonOf(Booster);
        // A missing button is passed on as null; just the framing is skipped.
        DialogueTutorial::SetData(button, button);
        if (button) KeepInView({Widget::AbsoluteBounds(*button)});
    }

    void Process(int step, BlockSpace*) override {
        if (step == 1) {
            PointAtButton();
        } else if (step == 2) {
            TaskCoroutine{WaitForBoosterItemAnimation()};
        } else {
            ClearBlockSpaceList();
        }
    }

    Routine WaitForBoosterItemAnimation() {
        co_yield Seconds(kArmingSeconds);
        // Keeps the tutorial alive past the next call, since the link check and the highlighting
        // still use it.
        const auto self = shared_from_this();
        DialogueManager::EndToNextDialogue(EndCondition::BoosterItemClicked);
        if (!IsLinked()) co_return;
        DialogueTutorial::SetData(nullptr, nullptr);
        HighlightClickedCell();
        PointAtClickedCell();
    }
};

// Gives the constructors of all kinds one function signature, so that a table row can name its
// class by a plain function pointer.
template <class Kind>
std::shared_ptr<TutorialBase> Create(const Lesson& lesson) {
    return std::make_shared<Kind>(lesson);
}

constexpr auto kPlain = Create<TapTutorial>;
constexpr auto kPowerUp = Create<PowerUpTutorial>;

// Level 2 reads: light five cells, tap {3, 3}, then go on to the power-up left there. In the tap
// rows the tapped cell is among the lit ones. `Highlight` throws for a position outside the grid,
// so the coordinates must fit the level's board.
const Lesson kLessons[] = {
    {1, Create<GoalTutorial>, {3, 3}, {{3, 3}, {3, 4}}},
    {2, kPowerUp, {3, 3}, {{2, 4}, {3, 5}, {3, 4}, {4, 4}, {3, 3}}},
    {3, kPowerUp, {4, 3}, {{3, 5}, {4, 5}, {5, 5}, {3, 4}, {4, 4}, {5, 4}, {4, 3}}},
    {4, kPowerUp, {4, 3}, {{3, 5}, {4, 5}, {5, 5}, {3, 4}, {4, 4}, {5, 4}, {3, 3}, {4, 3}, {5, 3}}},
    {5, Create<ShadingTapTutorial>, {4, 4}, {{4, 5}, {4, 4}}, Holds<BlockType::Balloon>},
    {6, kPlain, {4, 3}, {{4, 0}, {4, 1}, {4, 2}, {4, 3}}, HoldsAnyOf<BlockType::Toy1, BlockType::Toy8>},
    {11, Create<BoosterTutorial<InventoryItemType::Hammer>>, {4, 0}, {}},
    {12, kPlain, {4, 3}, {{4, 2}, {4, 3}, {4, 4}}, HoldsGoal<CollectGoal::WoodLego>},
    {13, Create<BoosterTutorial<InventoryItemType::RayGun>>, {4, 3}, {}, InRowOfMove},
    {16, Create<BoosterTutorial<InventoryItemType::Pinata>>, {3, 4}, {}},
    {19, Create<BoosterTutorial<InventoryItemType::YoyoBall>>, {6, 2}, {}, InColumnOfMove},
    {31, kPlain, {4, 5}, {{3, 5}, {4, 5}, {5, 5}}, InBubble},
    {41, kPlain, {4, 6}, {{4, 6}, {4, 7}, {4, 8}}, InBag},
    {51, kPlain, {0, 4}, {{0, 3}, {0, 4}}, HoldsGoal<CollectGoal::Mail>},
    {61, kPlain, {4, 4}, {{4, 6}, {4, 5}, {4, 4}, {4, 3}}, InCage},
    {71, kPlain, {4, 4}, {{4, 6}, {4, 5}, {4, 4}}, HoldsGoal<CollectGoal::Ice, CollectGoal::SuperIce>},
    {91, kPlain, {4, 3}, {{4, 3}, {4, 4}}, HoldsPickyPal},
    {111, kPlain, {4, 3}, {{4, 3}, {5, 3}, {5, 4}, {6, 3}, {6, 4}}, Holds<BlockType::SandCastleBlock>},
    {131, kPlain, {3, 3}, {{2, 4}, {2, 3}, {3, 3}}, Holds<BlockType::EasterEgg>},
    {151,
     Create<TwoStageTutorial>,
     {3, 5},
     {{3, 5}, {3, 6}},
     HoldsAnyOf<BlockType::ColoredLawnmower, BlockType::OrangeLawnmower>},
    {171, kPlain, {3, 2}, {{2, 2}, {3, 2}, {4, 2}}, Holds<BlockType::DuckGenerator>},
    {221, kPlain, {3, 3}, {{2, 4}, {2, 3}, {3, 3}, {3, 4}}, Holds<BlockType::JarCameraBlock>},
    {251, kPlain, {4, 4}, {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}}, Holds<BlockType::MimicToy>},
    {281,
     kPlain,
     {4, 6},
     {{4, 8}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {4, 6}},
     Holds<BlockType::Magent1x1, BlockType::Magent2x2>},
    {351, kPlain, {4, 4}, {{4, 3}, {4, 4}, {4, 5}}, Holds<BlockType::PaperPlane>},
};

}  // namespace

// Makes a new tutorial on each call, so its steps count from 1 again. A level without a row, such
// as 7, gives null; of two rows with the same number the first would win.
std::shared_ptr<TutorialBase> GetTutorialForLevel(int levelNo) {
    const Lesson* lesson = std::ranges::find(kLessons, levelNo, &Lesson::levelNo);
    return lesson == std::end(kLessons) ? nullptr : lesson->create(*lesson);
}

}  // namespace kw
