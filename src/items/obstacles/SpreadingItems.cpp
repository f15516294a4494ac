/*
 * Lets an obstacle freeze a neighbouring cell while a sliding piece covers the change. Dyeing
 * spawns the piece and the ice, Capture gives the cell to the ice at once, and AnimationEnded
 * recycles the old item and shows the ice. mSpread is the state that spans these steps, and its
 * target marks a spread as running. The new ice points back through mSpreadedBy, so that its own
 * removal can end the spread first.
 */
#include "items/obstacles/SpreadingItems.h"

#include <cstdlib>
#include <utility>

#include "board/Board.h"
#include "items/ClipEffect.h"
#include "items/obstacles/IceAnimatorWaiter.h"
#include "playscene/views/BoardFooter.h"
#include "playscene/views/BoardUi.h"
#include "resources/pools/PrefabPoolExtensions.h"

namespace kw {
namespace {

constexpr int kIceBreakSound = 602;
constexpr int kPenguinLeaveSound = 618;
constexpr int kFreezeSound = 640;
constexpr int kPenguinSpreadSound = 642;

constexpr ClipEffect kFreeze{"Game/IceCreationParticle", 1, 0, {"explode-icecube-creation", 1.2f, 0.52f}};
constexpr ClipEffect kBlast{"Game/IceCubeExplosionParticle", 3, 48012, {"explode-icecube-blast", 1.2f, 0.62f}};

// The sliding piece's order, from that of the item that it leaves.
int WaiterLift(int rowsUp) {
    // From an item of order 100 the piece gets 105 sideways, 99 on the way down and 205 on the way
    // up.
    return rowsUp == 0 ? 5 : rowsUp < 0 ? -1 : 105;
}

}  // namespace

KW_DEFINE_TYPE(SpreadingItem) {}

bool SpreadingItem::TryExplode() {
    if (!ObstacleItem::TryExplode()) return false;
    GetBoard().InformIceBlockExplode();
    return true;
}

void SpreadingItem::Dyeing(BlockSpace& cellSelected) {
    if (mIsReCycled || !mCurrentCell || mSpread.target) return;
    BoardUi* view = GetBoard().GetBoardUi();
    const int right = cellSelected.X - mCurrentCell->X;
    const int up = cellSelected.Y - mCurrentCell->Y;
    // Exactly one step along a row or a column: (1, 0) adds up to 1, while a diagonal gives 2 and
    // the item's own cell 0.
    if (!view || std::abs(right) + std::abs(up) != 1) return;

    auto* waiter = PrefabPoolExtensions::Spawn<IceAnimatorWaiter>(view->mBoardCenter.Get(), "Game/IceAnimatorWaiter");
    if (!waiter) return;
    auto* ice = dynamic_cast<IceBlockItem*>(view->CreateBlockUiInternal({BlockType::Ice}));
    // Nothing on the board has changed yet, so giving the piece back is all the undoing that is
    // needed.
    if (!ice) return PrefabPoolExtensions::GreenRecycle(waiter->Owner());

    OnSpreadStarted();
    // The old item is recorded before Capture, after which the cell's current block is the ice.
    mSpread = {cellSelected, waiter, ice, cellSelected.CurrentBlock()};
    Capture(cellSelected, *ice);

    const Vec3 start = Owner().Position();
    waiter->Owner().SetPosition(start);
    waiter->Owner().SetLocalScale(Vec3(BoardFooter::zoomTree));
    waiter->Move(start + Vec3(right, up, 0) * BoardFooter::CellWorldSize(), GetSorting().Order + WaiterLift(up))
        .OnComplete(this, [this] { AnimationEnded(); });
}

void SpreadingItem::Capture(BlockSpace& target, IceBlockItem& ice) {
    if (AbstractBlock* captured = target.CurrentBlock()) captured->StopFallAnimation();
    target.SetCurrentBlock(&ice);
    ice.Owner().SetLocalPosition(target.mFrozenLocalPosition);
    ice.ParentContainer->SetActive(false);
    ice.OnBlockUiCreated(*mCurrentLevel);
    ice.mSpreadedBy = this;
}

void SpreadingItem::AnimationEnded() {
    // Emptied before anything is recycled, so a second call during the clean-up, or one with no
    // spread running, finds no ice and returns.
    const auto [target, waiter, ice, captured] = std::exchange(mSpread, {});
    if (waiter) PrefabPoolExtensions::GreenRecycle(waiter->Owner());
    if (!ice) return;
    ice->mSpreadedBy = nullptr;
    // A retired board recycles all of its items itself.
    if (GetBoard().IsRetired()) return;

    // A power-up that was about to be fired may have been recycled meanwhile, and stand elsewhere by now.
    if (captured && (!captured->CurrentBlockSpace() || captured->CurrentBlockSpace() == target)) {
        captured->ReCycledSelf();
    }
    ice->ParentContainer->SetActive(true);
    ice->PlayIceCreationAnimation();
    OnSpreadEnded();
}

void SpreadingItem::AfterPoolInit() {
    ObstacleItem::AfterPoolInit();
    // Ice that was recycled while still hidden would otherwise come back from the pool invisible.
    ParentContainer->SetActive(true);
}

void SpreadingItem::OnBlockUiCreated(Level& level) {
    ObstacleItem::OnBlockUiCreated(level);
    GetBoard().AddIceBlock(*this);
}

void SpreadingItem::OnBeforeRemove() {
    // New ice has to be added to its goal before it is counted for it.
    if (const Ref<SpreadingItem> spreader = mSpreadedBy) spreader->AnimationEnded();
    // An item removed in the middle of its own spread finishes it here, so that the ice does not
    // stay hidden and the sliding piece is given back.
    AnimationEnded();
    if (mCurrentLevel) GetBoard().RemoveIceBlock(*this);
    ObstacleItem::OnBeforeRemove();
}

KW_DEFINE_TYPE(IceBlockItem) {}

void IceBlockItem::SetData() {
    ShowSprite(kItemAtlas, "Blocks-Item-Ice-1");
}

void IceBlockItem::PlayIceCreationAnimation() const {
    PlaySound(kFreezeSound);
    kFreeze.PlayOver(Owner(), Owner().Position());
}

void IceBlockItem::PlayExplodeAudio() {
    PlaySoundUnlessBlasted(kIceBreakSound);
}

void IceBlockItem::PlayOnExplodeStartedAnimation() {
    kBlast.PlayAt(Owner().Position(), "BlastAnimator");
}

void IceBlockItem::OnSpreadEnded() {
    // The goal rises when the spread ends, not when the ice takes the cell. PenguinItem keeps the
    // empty default, so its ice raises no goal here.
    GetBoard().TriggerIncreaseCollectGoalEvents(CollectGoal::Ice);
}

KW_DEFINE_TYPE(PenguinItem) {}

void PenguinItem::SetData() {
    ShowSprite(kItemAtlas, "Blocks-Item-SuperIce");
}

void PenguinItem::PlayExplodeAudio() {
    PlaySoundUnlessBlasted(kPenguinLeaveSound, PlayMode::Single);
}

void PenguinItem::PlayOnExplodeStartedAnimation() {
    PlayEffect("Game/PenguinExplosionParticle", kLongEffect);
}

void PenguinItem::OnSpreadStarted() {
    PlaySound(kPenguinSpreadSound);
}

}  // namespace kw
