/*
 * Passes the board's questions and hit notices on to the master, so that a hit on a covered cell
 * acts on the whole item.
 */
#include "items/multicell/PlaceholderItem.h"

#include <utility>

#include "foundation/AudioSourceMgr.h"

namespace kw {
namespace {

constexpr int kDollWrongMoveSound = 551;

}  // namespace

KW_DEFINE_TYPE(PlaceholderItem) {}
KW_DEFINE_TYPE(DollToy5FakeItem) {}
KW_DEFINE_TYPE(DuckPatFakeItem) {}

bool PlaceholderItem::CanExplodeDueToExplodeInNeigbour(MatchColorType color) {
    return mMaster->CanExplodeDueToExplodeInNeigbour(color);
}

void PlaceholderItem::InformToBeExplodedBySpecialItem(std::int64_t idForSpecialItem, Direction comingFrom) {
    // Moves the reason to the master before the notice and clears it here, so that it cannot
    // linger for a later hit.
    mMaster->mExplodedByReason = std::exchange(mExplodedByReason, ExplodeReason::None);
    mMaster->InformToBeExplodedBySpecialItem(idForSpecialItem, comingFrom);
}

void DollToy5FakeItem::PlayWrongMoveAnimation() {
    AudioSourceMgr::PlaySound(kDollWrongMoveSound);
}

}  // namespace kw
