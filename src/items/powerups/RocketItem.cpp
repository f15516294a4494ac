/*
 * Launches the heads of a rocket and hits the cells that they pass. AfterPoolInit brings heads and
 * bodies back to their starting state, ShowBodies picks the bodies that take part, and Launch
 * builds one sequence from the flights of their heads and the hits along the way. A derived class
 * must have its last cell set and its bodies shown before it calls Launch, and waits for the
 * returned sequence.
 */
#include "items/powerups/RocketItem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "items/powerups/RocketHead.h"
#include "items/powerups/Sweep.h"

namespace kw {
namespace {

// The heads fly in world space, so their body must be at rest meanwhile.
void AnimateBody(const SceneObject& body, bool animate) {
    if (Animator* animator = body.GetComponent<Animator>()) {
        // Rebind returns the body to its default pose, so that switching the animator off does not
        // freeze it halfway through a movement.
        animator->Rebind();
        animator->SetEnabled(animate);
    }
}

}  // namespace

KW_DEFINE_TYPE(RocketItem) {
    type.Field("HorizontalAnimation", &RocketItem::HorizontalAnimation);
    type.Field("VerticalAnimation", &RocketItem::VerticalAnimation);
}

void RocketItem::ArrangeSortingOrders(Sorting sorting) {
    SpecialItem::ArrangeSortingOrders(sorting);
    for (RocketHead* head : Owner().GetComponentsInChildren<RocketHead>(Search::IncludeInactive)) {
        head->Sort(GetSorting());
    }
}

void RocketItem::AfterPoolInit() {
    SpecialItem::AfterPoolInit();
    for (const Ref<SceneObject>& body : {HorizontalAnimation, VerticalAnimation}) AnimateBody(*body, true);
    for (RocketHead* head : Owner().GetComponentsInChildren<RocketHead>(Search::IncludeInactive)) head->Rest();
}

void RocketItem::ShowBodies(bool horizontal, bool vertical) {
    HorizontalAnimation->SetActive(horizontal);
    VerticalAnimation->SetActive(vertical);
}

Sequence RocketItem::Launch(float fadeSeconds, bool hitOwnCell) {
    for (const Ref<SceneObject>& body : {HorizontalAnimation, VerticalAnimation}) AnimateBody(*body, false);

    const Sequence flight = Work().NewSequence();
    const Sweep::Hit hit = [this](BlockSpace& cell) {
        // Noted before the hit, because afterwards the cell may hold another block or none.
        SpecialItem* reached = cell.CurrentSpecialItem();
        ExplodeAndScore(cell, Sweep::kScoring);
        // A power-up that stood its ground fires with its own blast when it is hit again.
        if (reached && cell.CurrentBlock() == reached) reached->mSpecialItemCanOnlyExplodeSelf = false;
    };
    // The callback keeps copies of the hit and the cell, since it runs after this call has
    // returned.
    if (hitOwnCell) flight.InsertCallback(0, [hit, cell = mLastBlockSpace] { hit(*cell); });

    float exitTime = 0;
    for (RocketHead* head : Owner().GetComponentsInChildren<RocketHead>()) {
        head->Ignite(Work());
        // Keeps the latest time: if two heads are past the grid at 0.3 and 0.5 seconds, both fade
        // from 0.5 on.
        exitTime = std::max(exitTime, Sweep::AddFlight(flight, head->Owner(), *mLastBlockSpace, head->mDirection, hit));
    }
    return flight.InsertCallback(exitTime, [this, fadeSeconds] {
        for (RocketHead* head : Owner().GetComponentsInChildren<RocketHead>()) head->FadeTrails(Work(), 0, fadeSeconds);
    });
}

}  // namespace kw
