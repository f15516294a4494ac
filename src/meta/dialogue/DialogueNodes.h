#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graph/NodeGraph.h"

namespace kw {

class BaseTrigger;

// What a sentence node does on the board once its sentences are exhausted.
enum class ActionTrigger : std::uint8_t {
    None,
    ClickTwoBlock,
    ClickToEndTutorial,
    // These arm a booster,
    GotoHammerItem,
    GotoRayGunItem,
    GotoPinataItem,
    GotoYoyoItem,
    // and these use it.
    ClickToUseHammerItem = 8,
    ClickToUseRayGunItem,
    ClickToUsePinataItem,
    ClickToUseYoyoItem,
};

// What the tutorial has to report before a sentence node is left.
enum class EndCondition : std::uint8_t { None, GoalCollected, SpecialItemClicked, BoosterItemClicked };

enum class FingerTrigger : std::uint8_t { None, GotoUseHand, GotoUseArrow };

// What one node has to say.
struct Storyteller {
    static void Describe(Fields<Storyteller>& fields);

    std::string mTitle;
    std::vector<std::string> sentences;
};

// The automatic moves that follow from one load, tap or report. A node without sentences is left as soon as it is
// triggered, so a cycle of those would never end.
struct DialogueWalk {
    std::vector<const BaseTrigger*> beingTriggered;
    bool isStopped = false;
};

// A node that the dialogue can move to.
class BaseTrigger : public GraphNode {
    KW_TYPE(BaseTrigger, GraphNode);

public:
    virtual void Trigger(DialogueWalk& walk) = 0;
    virtual void EndTrigger() = 0;
    virtual void WayToOutputPort(DialogueWalk& walk) = 0;

protected:
    GraphPort mInput{*this, "mInput", GraphPort::Side::Input};
    GraphPort mOutput{*this, "mOutput", GraphPort::Side::Output};
};

// The sentence node.
class DialogueTrigger : public BaseTrigger {
    KW_TYPE(DialogueTrigger, BaseTrigger);

public:
    // Becomes the current node, shows its illustration and sends its first sentence.
    void Trigger(DialogueWalk& walk) override;
    // Performs the action.
    void EndTrigger() override;
    // A connected close node goes before any other way on.
    void WayToOutputPort(DialogueWalk& walk) override;

    const std::string& Title() const { return mDialogue.mTitle; }
    EndCondition GetIsEndCondition() const { return mEndCondition; }
    // Whether the window is hidden when the sentences are exhausted.
    bool GetIsEndDialogClose() const { return mIsEndDialogClose; }

private:
    void Illustrate() const;

    GraphPort mIllustrateInput{*this, "mIllustrateInput", GraphPort::Side::Input};
    GraphPort mCloseOutput{*this, "mCloseOutput", GraphPort::Side::Output};
    Storyteller mDialogue;
    ActionTrigger mActionTrigger = ActionTrigger::None;
    EndCondition mEndCondition = EndCondition::None;
    bool mIsEndDialogClose = false;
};

// The entry of a graph.
class DialogueOpen : public GraphNode {
    KW_TYPE(DialogueOpen, GraphNode);

public:
    void TriggerOpen() const;

private:
    GraphPort mOutput{*this, "mOutput", GraphPort::Side::Output};
};

// An exit of a graph.
class DialogueClose : public GraphNode {
    KW_TYPE(DialogueClose, GraphNode);

public:
    void TriggerClose() const;

private:
    GraphPort mInput{*this, "mInput", GraphPort::Side::Input};
};

// How the overlay presents a sentence node.
class IllustrateNode : public GraphNode {
    KW_TYPE(IllustrateNode, GraphNode);

public:
    // Lets the tutorial take its next step, if it is waiting for one.
    void MoveAndFingerTrigger() const;

    // The height of the window, from the middle of the overlay.
    float WindowPosY() const { return mPosY; }
    bool GetIsPopupType() const { return mIsPopupType; }
    // Sentence taps then count only while the finger shows.
    bool GetIsFingerMask() const { return mIsFingerMask; }
    bool GetIsCircleMask() const { return mIsCircleMask; }

private:
    GraphPort mOutput{*this, "mOutput", GraphPort::Side::Output};
    float mPosY = 0;
    bool mIsPopupType = false;
    bool mIsFingerMask = false;
    bool mIsCircleMask = false;
    // A note for whoever edits the graph.
    FingerTrigger mGotoTrigger = FingerTrigger::None;
};

}  // namespace kw
