#include "board/blocks/SpriteBaseItem.h"

#include <utility>

#include "board/Board.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "resources/pools/PrefabPoolExtensions.h"

namespace kw {

KW_DEFINE_TYPE(SpriteBaseItem) {
    type.Field("CurrentSpriteRenderer", &SpriteBaseItem::CurrentSpriteRenderer);
}

void SpriteBaseItem::ArrangeSortingOrders(Sorting sorting) {
    sorting.ApplyTo(*CurrentSpriteRenderer);
}

Sorting SpriteBaseItem::GetSorting() const {
    return Sorting::Of(*CurrentSpriteRenderer);
}

void SpriteBaseItem::ReCycledSelf() {
    if (std::exchange(mIsReCycled, true)) return;
    OnBeforeRemove();
    if (!mCurrentLevel || !GetBoard().IsRetired()) return PrefabPoolExtensions::GreenRecycle(Owner());

    // A script may have retired the board from inside this item's own code, and be about to load the next level.
    // The item sits out the frame, so that the rest of that code cannot find it in use there.
    Owner().SetActive(false);
    Owner().SetParent(nullptr);
    CallLater(0, [this] { PrefabPoolExtensions::GreenRecycle(Owner()); });
}

void SpriteBaseItem::OnDisable() {
    Tweens::Complete(Owner());
    if (!ParentContainer) return;
    Tweens::Complete(*ParentContainer);
    ParentContainer->ResetLocalPlacement();
}

}  // namespace kw
