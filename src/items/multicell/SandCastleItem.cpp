/*
 * Shows a sand castle that loses one stage with each layer. The item takes its layer count from
 * StagedObstacle and passes it to the controller, which shows the one stage that fits and runs the
 * flag on the full castle only. Each lost layer also plays blast clips in front of the castle.
 * SetData puts the full castle back and hides the clips.
 */
#include "items/multicell/SandCastleItem.h"

#include <fmt/format.h>

#include "foundation/BrulUITools.h"
#include "items/HitClip.h"
#include "items/ItemParts.h"
#include "playscene/effects/TrailParticlePlayer.h"
#include "resources/caches/SpriteAnim.h"

namespace kw {
namespace {

constexpr int kLayers = 6;
constexpr int kFinalLayers = 1;
// Five stages for six layers, since the final layer has no picture of its own.
constexpr int kStages = kLayers - kFinalLayers;
// With fewer layers nothing is left of the keep, over which the middle blast plays.
constexpr int kLayersWithKeep = 4;
constexpr std::size_t kKeepBlast = 1;

constexpr int kExplodeSound = 593;
constexpr int kHitSound = 594;
constexpr HitClip kBlast{"explode-castle-blast", 1.2f, 0.52f, true};

constexpr std::string_view kFlagPath = "CastleStage4/FlagLoop";
constexpr int kFlagPoolId = 410000;
constexpr float kFlagSpeed = 1.2f;

constexpr PartOrder kParts[] = {
    {"CastleStage0", 4},    {"CastleStage1", 4},     {"CastleStage1/02", 6}, {"CastleStage1/04", 6},
    {"CastleStage1/05", 8}, {"CastleStage2", 4},     {"CastleStage3", 4},    {"CastleStage3/03", 2},
    {"CastleStage3/04", 6}, {"CastleStage4", 4},     {"CastleStage4/03", 2}, {"CastleStage4/04", 2},
    {"CastleStage4/05", 4}, {"CastleStage4/07", 10}, {"CastleStage4/08", 8}, {kFlagPath, 20},
};

}  // namespace

KW_DEFINE_TYPE(CastleItemController) {}

void CastleItemController::TransformState(int layers) {
    for (int stage = 0; stage < kStages; ++stage) {
        SceneObject* shown = Owner().Find(fmt::format("CastleStage{}", stage));
        // Six layers show stage 4 and two show stage 0. With one layer left no stage matches, and
        // all are hidden.
        if (shown) shown->SetActive(layers == kFinalLayers + 1 + stage);
    }
    auto* flag = BrulUIPrefs::FindCall<SpriteAnim>(&Owner(), kFlagPath);
    if (!flag) return;
    // The flag hangs under stage 4, which only the full six layers show, so it is stopped for any
    // other count.
    if (layers != kLayers) return flag->Stop();
    flag->Init(kFlagPoolId);
    flag->PlayAnimation("explode-castle-flagloop", kFlagSpeed);
}

void CastleItemController::Sort(Sorting sorting) {
    SortParts(Owner(), kParts, sorting);
}

KW_DEFINE_TYPE(SandCastleItem) {
    type.Field("PositionFixer", &SandCastleItem::PositionFixer);
}

SandCastleItem::SandCastleItem() : StagedObstacle(kLayers, kFinalLayers) {}

void SandCastleItem::OnCreate() {
    StagedObstacle::OnCreate();
    // Must find the controller, which the later methods use without a test. The blast clips may be
    // missing and are checked at each use.
    mCastleController = PositionFixer->GetComponent<CastleItemController>();
    for (std::size_t i = 0; i < mCastleExplode.size(); ++i) {
        mCastleExplode[i] = BrulUIPrefs::FindCall<SpriteAnim>(PositionFixer.Get(), fmt::format("Explode-{}", i));
    }
}

void SandCastleItem::SetData() {
    // Uses the constant and not LayersLeft, so the full castle appears whatever the count says at
    // this point.
    mCastleController->TransformState(kLayers);
    for (const Ref<SpriteAnim>& blast : mCastleExplode) {
        if (blast) HitClip::Hide(*blast);
    }
}

void SandCastleItem::TransformToLayer() {
    PlaySound(kHitSound, PlayMode::Single);
    mCastleController->TransformState(LayersLeft());
    for (std::size_t i = 0; i < mCastleExplode.size(); ++i) {
        const Ref<SpriteAnim>& blast = mCastleExplode[i];
        // With 5 or 4 layers left all the clips play; from 3 down, clip 1 is left out.
        if (blast && (i != kKeepBlast || LayersLeft() >= kLayersWithKeep)) kBlast.PlayInFrontOf(GetSorting(), *blast);
    }
}

void SandCastleItem::PlayExplodeAudio() {
    // Whether the sound plays is up to the base class, unlike the hit sound above, which is asked
    // for each time.
    PlaySoundUnlessBlasted(kExplodeSound);
}

void SandCastleItem::PlayOnExplodeStartedAnimation() {
    // Placed at PositionFixer, the object that also carries the castle and its blast clips.
    TrailParticlePlayer::PlayAt("Game/SandBoxExplodeParticle", PositionFixer->Position(), kLongEffect);
}

void SandCastleItem::ArrangeSortingOrders(Sorting sorting) {
    StagedObstacle::ArrangeSortingOrders(sorting);
    mCastleController->Sort(sorting);
}

}  // namespace kw
