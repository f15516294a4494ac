/*
 * Runs a two-step camera: counted hits flip an armed flag, and the flip back to unarmed hands out
 * a photo through the base class, which calls StartCollect. That plays the snapshot and starts a
 * delayed throw, held in a task so that a newer snapshot or the item's removal can abort it. The
 * light and the lamp are drawn from the flag, so ShowArmed has to follow every change to it.
 */
#include "items/multicell/JarCameraItem.h"

#include "board/managers/CollectManager.h"
#include "engine/animation/Animator.h"
#include "items/ItemParts.h"
#include "playscene/hud/CollectItemUi.h"
#include "playscene/hud/GoalUi.h"

namespace kw {
namespace {

constexpr int kSnapshotSound = 629;
constexpr int kArmSound = 630;
constexpr float kSnapshotSpeed = 2;
constexpr float kSecondsUntilThrow = 0.54f;

constexpr std::string_view kPhoto = "jar-photo";
constexpr std::string_view kLamp = "jar-lans";
constexpr std::string_view kReadyLight = "jar-iris-frame/red";
constexpr PartOrder kParts[] = {{"jar-polaroid-bottom", 2}, {kPhoto, 4},
                                {"jar-lans/inside", 8},     {kLamp, 10},
                                {"jar-polaroid-top", 12},   {"jar-iris-frame/iris", 12},
                                {"jar-iris-frame", 14},     {"jar-iris-frame/flash", 16},
                                {kReadyLight, 16}};

}  // namespace

KW_DEFINE_TYPE(JarCameraItem) {}

void JarCameraItem::SetData() {
    CurrentAnimator->Rebind();
    mIsExplodeRecording = false;
    ShowArmed();
}

void JarCameraItem::OnCountedHit() {
    ToggleArmed();
    // From unarmed, the first counted hit sets the flag and stops here; the second clears it and
    // hands out. Four counted hits thus give two photos.
    if (!mIsExplodeRecording) HandOut();
}

void JarCameraItem::OnTurnedInert() {
    // Calls the toggle directly and not OnCountedHit, so an armed camera goes dark without handing
    // out a photo.
    if (mIsExplodeRecording) ToggleArmed();
}

void JarCameraItem::ToggleArmed() {
    mIsExplodeRecording = !mIsExplodeRecording;
    PlaySound(kArmSound);
    ShowArmed();
}

void JarCameraItem::ShowArmed() {
    const SceneObject& parts = CurrentAnimator->Owner();
    if (SceneObject* light = parts.Find(kReadyLight)) light->SetActive(mIsExplodeRecording);
    TintPart(&parts, kLamp, mIsExplodeRecording ? kWhite : kBlack);
}

void JarCameraItem::StartCollect(GoalUi* collectGoalUi) {
    StopFallAnimation();
    PlaySound(kSnapshotSound);
    CurrentAnimator->Play("Snapshot", 0.f);
    CurrentAnimator->SetSpeed(kSnapshotSpeed);
    // A snapshot within 0.54 s of the last replaces its pending throw. The goal count was raised
    // in HandOut before this call, so it keeps both.
    mJarThrowTask.Abort();
    mJarThrowTask = Work().Start(CoPlayCollectAnimation(collectGoalUi), kSecondsUntilThrow);
}

Routine JarCameraItem::CoPlayCollectAnimation(Ref<GoalUi> collectGoalUi) {
    if (!collectGoalUi) co_return;
    const Ref<SceneObject> blank = CurrentAnimator->Owner().Find(kPhoto);
    CollectItemUi* photo =
        CollectManager::GetJarCollectItem(collectGoalUi->mCollectGoal, *mCurrentCell, blank->Position());
    if (photo) photo->PlayStartAnimation(collectGoalUi.Get());
}

void JarCameraItem::ArrangeSortingOrders(Sorting sorting) {
    JarItem::ArrangeSortingOrders(sorting);
    SortParts(CurrentAnimator->Owner(), kParts, sorting);
}

void JarCameraItem::OnBeforeRemove() {
    mJarThrowTask.Abort();
    JarItem::OnBeforeRemove();
}

}  // namespace kw
