/*
 * Runs the mimic's idle clip and its two endings. CanExplodeDueToExplodeInNeigbour stores the
 * colour of a neighbour's explosion, and TryExplode calls StartExplode, which branches on it: no
 * colour goes to the usual explosion, while a stored one starts a half-second turn that puts a
 * cube in the cell and recycles the mimic. TryExplode answers false on both paths and does the
 * counting itself. AfterPoolInit clears the colour and the flag that steer all this.
 */
#include "items/obstacles/DyeingMimicItem.h"

#include "board/Board.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "foundation/BrulUITools.h"
#include "items/HitClip.h"
#include "playscene/views/BoardUi.h"
#include "resources/caches/SpriteAnim.h"

namespace kw {
namespace {

constexpr int kSound = 626;
constexpr int kPoolId = 76002;
constexpr int kClipLift = 2;

constexpr float kSecondsToFirstIdle = 1.2f;
constexpr float kIdleSeconds = 0.8f;
constexpr float kIdlePauses[] = {6, 2, 3, 5, 2};

constexpr float kShineSpeed = 2;
constexpr float kTurnSeconds = 0.5f;

}  // namespace

KW_DEFINE_TYPE(MimicToyController) {}

void MimicToyController::Play() {
    // Aborting first leaves at most one idle loop running, however often Play is called.
    mMimicTask.Abort();
    mMimicTask = TaskCoroutine(CoPlayAnimation());
}

void MimicToyController::Shine() {
    mMimicTask.Abort();
    mMimicPlayer->PlayAnimation("explode-mimic-shine", kShineSpeed);
}

void MimicToyController::Stop() {
    mMimicTask.Abort();
    HitClip::Hide(*mMimicPlayer);
}

void MimicToyController::OnCreate() {
    mMimicPlayer = Owner().GetOrAddComponent<SpriteAnim>();
    mMimicPlayer->Init(kPoolId);
}

Routine MimicToyController::CoPlayAnimation() {
    co_yield Seconds(kSecondsToFirstIdle);
    while (Owner().IsActive()) {
        mMimicPlayer->PlayAnimation("explode-mimic-blast");
        co_yield Seconds(kIdleSeconds);
        co_yield Seconds(kIdlePauses[Random::Global().Range(0, static_cast<int>(std::size(kIdlePauses)))]);
    }
}

KW_DEFINE_TYPE(DyeingMimicItem) {
    type.Field("PositionFixer", &DyeingMimicItem::PositionFixer);
}

void DyeingMimicItem::SetData() {
    ShowSprite(kCubeAtlas, "Blocks-Item-Mimic-cube");
    if (mExplodeCtrl) mExplodeCtrl->Play();
}

bool DyeingMimicItem::CanExplodeDueToExplodeInNeigbour(MatchColorType color) {
    // Refuses a second colour during the turn, so the first one decides the cube; in a jailed cell
    // no colour is taken.
    if (HasColor() || (mCurrentCell && mCurrentCell->HasJail())) return false;
    mLastestMatchType = color;
    return true;
}

bool DyeingMimicItem::TryExplode() {
    if (!ObstacleItem::TryExplode()) return false;
    // Read before StartExplode, which sets the flag when there is a colour: a first hit sees false
    // and is counted, and a further hit during the turn sees true and is not counted twice.
    const bool isCounted = mIsDyeingBlocker;
    StartExplode();
    if (!isCounted) GetBoard().CollectInstantlyIfNeeded(AsGoal());
    mExplodedByReason = ExplodeReason::None;
    return false;
}

void DyeingMimicItem::StartExplode() {
    if (!HasColor()) return ObstacleItem::StartExplode();
    StopFallAnimation();
    PlayExplodeAudio();
    // Also makes CanFall false, so that the mimic waits in its cell for the cube to replace it.
    mIsDyeingBlocker = true;
    mDyeingTask.Abort();
    mDyeingTask = Work().Start(CoTransformDyeingMimic());
}

void DyeingMimicItem::PlayExplodeAudio() {
    PlaySoundUnlessBlasted(kSound, PlayMode::Single);
}

void DyeingMimicItem::PlayOnExplodeStartedAnimation() {
    PlayEffect("Game/MimicExplosionParticle", kLongEffect);
}

void DyeingMimicItem::ArrangeSortingOrders(Sorting sorting) {
    ObstacleItem::ArrangeSortingOrders(sorting);
    if (mExplodeCtrl) (sorting + kClipLift).ApplyTo(mExplodeCtrl->Owner(), ".");
}

void DyeingMimicItem::AfterPoolInit() {
    ObstacleItem::AfterPoolInit();
    // A pooled mimic would otherwise start with its last colour and refuse every neighbour.
    mLastestMatchType = MatchColorType::None;
    mIsDyeingBlocker = false;
    if (SceneObject* animator = BrulUIPrefs::GO_FindCall(PositionFixer.Get(), "ExplodeAnimator")) {
        mExplodeCtrl = animator->GetOrAddComponent<MimicToyController>();
    }
}

void DyeingMimicItem::OnBeforeRemove() {
    if (mExplodeCtrl) mExplodeCtrl->Stop();
    mDyeingTask.Abort();
    SetCurrentBlockSpace(nullptr);
    ObstacleItem::OnBeforeRemove();
}

Routine DyeingMimicItem::CoTransformDyeingMimic() {
    if (mExplodeCtrl) mExplodeCtrl->Shine();
    co_yield Seconds(kTurnSeconds);
    // The cube takes the cell before the mimic is recycled; if no cube can be made, the mimic is
    // recycled all the same.
    TransformToLayer();
    ReCycledSelf();
}

void DyeingMimicItem::TransformToLayer() {
    BoardUi* view = GetBoard().GetBoardUi();
    // The cube's link to the cell ends the mimic's.
    const CellRef cell = mCurrentCell;
    if (!view || !cell) return;
    AbstractBlock* cube = view->CreateBlockUiInternal({BlockTypeExtension::AsSolidColor(mLastestMatchType)});
    if (!cube) return;

    cube->SetCurrentBlockSpace(cell);
    cube->OnBlockUiCreated(*mCurrentLevel);
    cube->Owner().SetLocalPosition(cell->mFrozenLocalPosition);
    // Uses the cube's goal, not the mimic's, which TryExplode has dealt with.
    GetBoard().TriggerIncreaseCollectGoalEvents(cube->AsGoal());
}

}  // namespace kw
