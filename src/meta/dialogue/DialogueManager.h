#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "meta/dialogue/DialogueGraph.h"
#include "meta/dialogue/DialogueNodes.h"
#include "playscene/boosters/InventoryItemType.h"

struct lua_State;

namespace kw {

class BlockSpace;
class DialogueTutorial;
class TutorialBase;

// Walks one dialogue graph at a time, hands its sentences to the scripts and drives the level's tutorial. Without the
// instance no dialogue runs.
//
// The scripts hear every event inside the call that sends it, and may tap, load another graph or clear the board from
// there. So whoever calls into a graph or a tutorial holds a share of it, and asks afresh what is current afterwards.
class DialogueManager : public Component {
    KW_TYPE(DialogueManager, Component);

public:
    static void CreateInstance();
    // Makes the script module "Storyteller".
    static void Register(lua_State* L);

    // The dialogue.

    // False, with nothing changed, when there is no such graph.
    static bool LoadGraph(std::string_view fileUri);
    // Replaces the graph, and triggers its first node.
    static void StartGraph(std::shared_ptr<DialogueGraph> graph);
    static void StartDialogue(const Storyteller& dialogue, DialogueWalk& walk);
    // The player's tap. It is refused while the board is busy and while the overlay waits for its finger.
    static void ClickToNextSentence();
    // Leaves the current node, if this is what it waits for.
    static void EndToNextDialogue(EndCondition endCondition);

    // The tutorial. The last four are the nodes' actions: each makes a move for the player, then takes the next step.

    // Links the overlay, and the tutorial of the current level if it has one.
    static void ClickToLinkTutorial(DialogueTutorial* overlay);
    static void ClickGotoPerfomedTwoBlocks();
    static void ClickToUseBoosterItem(InventoryItemType booster);
    // Uses whichever booster is armed.
    static void ClickToPerformedBoosterItem();
    static void ClickGotoEndTutorial();

    // A finished tutorial stays linked until the board is cleared or a level is loaded.
    static std::shared_ptr<TutorialBase> mCurrentTutorial;

protected:
    void OnDestroy() override;

private:
    static std::shared_ptr<DialogueTrigger> CurrentNode();
    static void EndToClearSentences();

    void DisplayNextSentence(DialogueWalk& walk);
    void EndDialogue(DialogueWalk& walk);

    static inline Ref<DialogueManager> SelfInstance;

    // Those of the current node that have not been shown.
    std::deque<std::string> mSentences;
    std::shared_ptr<DialogueGraph> mStoryGraph;
};

}  // namespace kw
