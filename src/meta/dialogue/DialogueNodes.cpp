/*
 * Turns the wiring of a dialogue graph into calls. An open node triggers what its output connects
 * to, a sentence node makes itself current and passes its text to DialogueManager, and a close
 * node unlinks the overlay. DialogueManager calls back into EndTrigger and WayToOutputPort when
 * the sentences run out, so a row of nodes without sentences can run as one nested call.
 */
#include "meta/dialogue/DialogueNodes.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/BrulUI2DParent.h"
#include "foundation/FWDebugUtil.h"
#include "meta/dialogue/DialogueGraph.h"
#include "meta/dialogue/DialogueManager.h"
#include "meta/dialogue/DialogueTutorial.h"
#include "meta/tutorial/TutorialBase.h"

namespace kw {
namespace {

// For connections that must lead to a certain kind of node: a wrong one throws, and the error
// names the graph, the node and the expected type.
template <class Node>
Node& Require(GraphNode& node) {
    if (auto* required = dynamic_cast<Node*>(&node)) return *required;
    throw DataError(
        fmt::format("{}: node \"{}\" is no {}", node.Graph().Name(), node.Name(), Node::StaticType().Name()));
}

void TriggerConnections(const GraphPort& output, DialogueWalk& walk) {
    for (GraphNode* node : output.Connections()) {
        if (walk.isStopped) return;
        auto& next = Require<BaseTrigger>(*node);
        // The list holds just the nodes whose Trigger is still running, so two branches may reach
        // the same node one after the other. If A and B have no sentences and lead to each other,
        // the list is A, B when A comes up again, and the walk stops.
        if (std::ranges::count(walk.beingTriggered, &next) > 0) {
            FWDebugUtil::LogError("Dialogue {0}: node \"{1}\" triggers itself", next.Graph().Name(), next.Name());
            // The flag also ends the loops of the outer calls, which would otherwise go on to
            // their remaining connections.
            walk.isStopped = true;
            return;
        }
        walk.beingTriggered.push_back(&next);
        next.Trigger(walk);
        walk.beingTriggered.pop_back();
    }
}

}  // namespace

void Storyteller::Describe(Fields<Storyteller>& fields) {
    fields.Field("mTitle", &Storyteller::mTitle);
    fields.Field("sentences", &Storyteller::sentences);
}

KW_DEFINE_TYPE(BaseTrigger) {}

KW_DEFINE_TYPE(DialogueTrigger) {
    type.Field("mDialogue", &DialogueTrigger::mDialogue);
    type.Field("mActionTrigger", &DialogueTrigger::mActionTrigger);
    type.Field("mEndCondition", &DialogueTrigger::mEndCondition);
    type.Field("mIsEndDialogClose", &DialogueTrigger::mIsEndDialogClose);
}

// The order matters. StartDialogue finds the title through the current node, and PopupWindowSmall
// reads the illustration that Illustrate links. StartDialogue comes last because it may already
// move on to further nodes before it returns.
void DialogueTrigger::Trigger(DialogueWalk& walk) {
    dynamic_cast<DialogueGraph&>(Graph()).mCurrent = this;
    Illustrate();
    DialogueTutorial::PopupWindowSmall();
    DialogueManager::StartDialogue(mDialogue, walk);
}

void DialogueTrigger::EndTrigger() {
    using enum ActionTrigger;
    using Item = InventoryItemType;
    switch (mActionTrigger) {
        case None: return;
        case ClickTwoBlock: return DialogueManager::ClickGotoPerfomedTwoBlocks();
        case ClickToEndTutorial: return DialogueManager::ClickGotoEndTutorial();
        case GotoHammerItem: return DialogueManager::ClickToUseBoosterItem(Item::Hammer);
        case GotoRayGunItem: return DialogueManager::ClickToUseBoosterItem(Item::RayGun);
        case GotoPinataItem: return DialogueManager::ClickToUseBoosterItem(Item::Pinata);
        case GotoYoyoItem: return DialogueManager::ClickToUseBoosterItem(Item::YoyoBall);
        // The four share one call, as no booster type is passed on: an earlier GotoHammerItem,
        // say, has already tapped the Hammer button.
        case ClickToUseHammerItem:
        case ClickToUseRayGunItem:
        case ClickToUsePinataItem:
        case ClickToUseYoyoItem: return DialogueManager::ClickToPerformedBoosterItem();
    }
}

void DialogueTrigger::WayToOutputPort(DialogueWalk& walk) {
    if (GraphNode* close = mCloseOutput.FirstConnection()) return Require<DialogueClose>(*close).TriggerClose();
    TriggerConnections(mOutput, walk);
}

void DialogueTrigger::Illustrate() const {
    // No connection and a node of another type both give null here, and the overlay then keeps the
    // illustration it had.
    const auto* illustration = dynamic_cast<const IllustrateNode*>(mIllustrateInput.FirstConnection());
    if (!illustration) return;
    DialogueTutorial::LinkToIllustrate(*illustration);
    if (illustration->GetIsFingerMask()) illustration->MoveAndFingerTrigger();
}

KW_DEFINE_TYPE(DialogueOpen) {}

void DialogueOpen::TriggerOpen() const {
    BrulUI2DParent::CallOnEvent("SCENE_DIALOGUE_POPUP");
    DialogueWalk walk;
    TriggerConnections(mOutput, walk);
}

KW_DEFINE_TYPE(DialogueClose) {}

// The overlay is still linked while the scripts hear the event. Once it is unlinked,
// GetIsCheckClick returns false and sentence taps are refused.
void DialogueClose::TriggerClose() const {
    BrulUI2DParent::CallOnEvent("SCENE_DIALOGUE_CLOSE");
    DialogueTutorial::CloseToLinkTutorial();
}

KW_DEFINE_TYPE(IllustrateNode) {
    type.Field("mPosY", &IllustrateNode::mPosY);
    type.Field("mIsPopupType", &IllustrateNode::mIsPopupType);
    type.Field("mIsFingerMask", &IllustrateNode::mIsFingerMask);
    type.Field("mIsCircleMask", &IllustrateNode::mIsCircleMask);
    type.Field("mGotoTrigger", &IllustrateNode::mGotoTrigger);
}

void IllustrateNode::MoveAndFingerTrigger() const {
    if (const auto tutorial = DialogueManager::mCurrentTutorial) tutorial->GotoBlockSpace(nullptr);
}

}  // namespace kw
