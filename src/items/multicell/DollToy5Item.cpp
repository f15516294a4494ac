#include "items/multicell/DollToy5Item.h"

#include "board/BlockSpaceGrid.h"

namespace kw {
namespace {

constexpr int kExplodeSound = 546;
constexpr float kRescueSeconds = 0.6f;

const BlockSpace& RightOf(const BlockSpace& cell) {
    return *cell.CurrentGrid().GetBlockSpaceWithDirection(cell, Direction::Right);
}

bool DollToy5CanBeFallInside(const BlockSpace* cell) {
    return cell && cell->IsEmpty() && cell->CanItemFallInside();
}

// Beyond a hole it takes two free cells, so that the doll does not come to rest half inside the hole.
bool IsOpenBelow(const BlockSpace& cell) {
    const BlockSpace* below = cell.FirstExistingBottomCell;
    return DollToy5CanBeFallInside(below) && (below->AboveCell || DollToy5CanBeFallInside(below->BelowCell));
}

// A lone free cell beyond a hole, into which it could never fall, is as good as none.
bool DollToy5CheckIfFloor(const BlockSpace& cell) {
    const BlockSpace* below = cell.FirstExistingBottomCell;
    return !below || (!below->AboveCell && below->GetIsFloor() && DollToy5CanBeFallInside(below));
}

}  // namespace

KW_DEFINE_TYPE(DollToy5Item) {}

bool DollToy5Item::CanFall() const {
    if (!mCurrentCell || mCurrentCell->GetIsFloor()) return false;
    // The doll goes where its left column takes it, which past a hole is not where the right one has been tested.
    if (!HasRoomAt(*mCurrentCell->FirstExistingBottomCell)) return false;
    const BlockSpace& right = RightOf(*mCurrentCell);
    return !right.GetIsNormal() || (IsOpenBelow(right) && IsOpenBelow(*mCurrentCell));
}

bool DollToy5Item::CanBeRescuedFrom(const BlockSpace& cell) const {
    return DollToy5CheckIfFloor(cell) && DollToy5CheckIfFloor(RightOf(cell));
}

float DollToy5Item::TakeRescueDelay() {
    return kRescueSeconds;
}

void DollToy5Item::PlayExplodeAudio() {
    PlaySoundUnlessBlasted(kExplodeSound);
}

}  // namespace kw
