/*
 * Plays a node's sentences from a queue: triggering a node fills mSentences and sends the first,
 * and a tap sends the next. Once the queue is empty, the node's action runs and the dialogue may
 * leave along its output. One DialogueWalk goes through all the calls that a single tap or report
 * sets off, so they count as one chain. The tutorial moves do not touch the queue: they act on
 * mCurrentTutorial and then advance it.
 */
#include "meta/dialogue/DialogueManager.h"

#include <utility>

#include "app/GameApp.h"
#include "board/BlockGlobal.h"
#include "board/Board.h"
#include "board/managers/LevelManager.h"
#include "engine/scene/SceneObject.h"
#include "foundation/BrulUI2DParent.h"
#include "meta/dialogue/DialogueTutorial.h"
#include "meta/tutorial/Tutorials.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/boosters/BoosterManager.h"
#include "resources/PkgBundleMgr.h"

namespace kw {
namespace {

// Puts the lit cells back under the shade, makes a move on the tutorial's cell and takes the next step.
template <class Move>
void PerformOnClickedCell(Move move) {
    const std::shared_ptr<TutorialBase> tutorial = DialogueManager::mCurrentTutorial;
    if (!tutorial) return;
    const CellRef cell = tutorial->GetClickedCell();
    if (cell) {
        tutorial->CancelHighlightCells();
        move(*cell);
    }
    // Runs without a clicked cell too: no move is made then, but the tutorial still gets its step,
    // with an empty cell.
    tutorial->Advance(cell);
}

}  // namespace

KW_DEFINE_TYPE(DialogueManager) {}

std::shared_ptr<TutorialBase> DialogueManager::mCurrentTutorial;

void DialogueManager::CreateInstance() {
    if (SelfInstance) return;
    SelfInstance = SceneObject::Create("DialogueManager", GameApp::GetSceneObject()).AddComponent<DialogueManager>();
}

bool DialogueManager::LoadGraph(std::string_view fileUri) {
    // Without the instance nothing is loaded, and the result is the same false as for a graph that
    // is not found.
    const std::shared_ptr<DialogueGraph> graph = SelfInstance ? PkgBundleMgr::Load<DialogueGraph>(fileUri) : nullptr;
    if (graph) StartGraph(graph);
    return graph != nullptr;
}

void DialogueManager::StartGraph(std::shared_ptr<DialogueGraph> graph) {
    if (!SelfInstance) return;
    // Sentences left over from the old graph must go first, with their typing effect.
    EndToClearSentences();
    // Stored before the restart, because CurrentNode looks the node up through mStoryGraph.
    SelfInstance->mStoryGraph = graph;
    graph->Restart();
}

void DialogueManager::StartDialogue(const Storyteller& dialogue, DialogueWalk& walk) {
    if (!SelfInstance) return;
    // Replaces the queue rather than adding to it. An empty list makes the next call end the node
    // at once, within the same walk.
    SelfInstance->mSentences.assign(dialogue.sentences.begin(), dialogue.sentences.end());
    SelfInstance->DisplayNextSentence(walk);
}

void DialogueManager::ClickToNextSentence() {
    // A current node implies the instance, which is why SelfInstance needs no check of its own
    // below.
    if (!CurrentNode() || !LevelManager::CanBeTutorialUsedTouch() || !DialogueTutorial::GetIsCheckClick()) return;
    DialogueWalk walk;
    SelfInstance->DisplayNextSentence(walk);
}

void DialogueManager::EndToNextDialogue(EndCondition endCondition) {
    const std::shared_ptr<DialogueTrigger> node = CurrentNode();
    DialogueWalk walk;
    // Sentences still queued do not hold this back, and the node's action is not run from here.
    if (node && node->GetIsEndCondition() == endCondition) node->WayToOutputPort(walk);
}

void DialogueManager::ClickToLinkTutorial(DialogueTutorial* overlay) {
    if (!overlay) return;
    DialogueTutorial::ClickToLinkTutorial(*overlay);
    // Null for a level without a tutorial, which also drops the one linked before.
    mCurrentTutorial = GetTutorialForLevel(BlockGlobal::CurrentLevelNo);
    if (mCurrentTutorial) mCurrentTutorial->Init(LevelManager::SelfInstance());
}

void DialogueManager::ClickGotoPerfomedTwoBlocks() {
    if (!SelfInstance) return;
    PerformOnClickedCell([](BlockSpace& cell) { cell.CurrentBoard().UserPerfomedTouchOnCell(&cell); });
}

void DialogueManager::ClickToUseBoosterItem(InventoryItemType booster) {
    if (!BoardUiPuzzle::main) return;
    if (const Ref<BoosterManager> bar = BoardUiPuzzle::main->mBoosterManagerUi) bar->BoosterButtonTapped(booster);
    if (const auto tutorial = mCurrentTutorial) tutorial->Advance(nullptr);
}

void DialogueManager::ClickToPerformedBoosterItem() {
    if (!SelfInstance || !BoardUiPuzzle::main) return;
    PerformOnClickedCell([](BlockSpace& cell) {
        if (const Ref<BoosterManager> bar = BoardUiPuzzle::main->mBoosterManagerUi) bar->BoosterUsedAtPoint(cell);
    });
}

void DialogueManager::ClickGotoEndTutorial() {
    const std::shared_ptr<TutorialBase> tutorial = mCurrentTutorial;
    if (!tutorial) return;
    tutorial->CancelHighlightCells();
    tutorial->Advance(nullptr);
}

// A tutorial's cells keep their level alive, which must not outlast the engine.
void DialogueManager::OnDestroy() {
    mCurrentTutorial.reset();
}

std::shared_ptr<DialogueTrigger> DialogueManager::CurrentNode() {
    return SelfInstance && SelfInstance->mStoryGraph ? ShareNode(SelfInstance->mStoryGraph->mCurrent) : nullptr;
}

// The caller must have checked SelfInstance.
void DialogueManager::EndToClearSentences() {
    DialogueTutorial::EndToTypewriter();
    SelfInstance->mSentences.clear();
}

void DialogueManager::DisplayNextSentence(DialogueWalk& walk) {
    const std::shared_ptr<DialogueTrigger> node = CurrentNode();
    if (!node) return;
    if (mSentences.empty()) return EndDialogue(walk);
    // Taken off the queue before it is sent, since a script may tap during the event and must then
    // get the following sentence. With two sentences, triggering the node sends the first, one tap
    // sends the second, and the next tap finds the queue empty and ends the dialogue.
    const std::string sentence = std::move(mSentences.front());
    mSentences.pop_front();
    BrulUI2DParent::CallOnEvent("DIALOGUE_NEXT_SENTENCE", {node->Title(), sentence});
}

void DialogueManager::EndDialogue(DialogueWalk& walk) {
    const std::shared_ptr<DialogueTrigger> ending = CurrentNode();
    ending->EndTrigger();

    const std::shared_ptr<DialogueTrigger> current = CurrentNode();
    if (!current) return;
    if (current->GetIsEndDialogClose()) DialogueTutorial::HideWindowSmall();
    // A node with a condition, such as GoalCollected, is not left here but waits for
    // EndToNextDialogue to be called with that same value.
    if (ending->GetIsEndCondition() == EndCondition::None) current->WayToOutputPort(walk);
}

}  // namespace kw
