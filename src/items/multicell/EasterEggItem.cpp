/*
 * Colours the eggs of a basket one hit at a time and bursts it at the end. For cubes,
 * AcceptsNeighbour refuses a colour seen before and notes a new one; for blasts, TransformToLayer
 * picks the colour itself. Either way `mExplodedByColorItem` carries it to the egg that the layer
 * count selects. The list of used colours and the egg tints last until AfterPoolInit resets them
 * for the next use.
 */
#include "items/multicell/EasterEggItem.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/GameAppLogic.h"
#include "engine/animation/Animator.h"
#include "foundation/BrulUITools.h"
#include "items/ClipEffect.h"
#include "items/ItemParts.h"
#include "playscene/effects/TrailParticlePlayer.h"
#include "resources/caches/SpriteAnim.h"

namespace kw {
namespace {

constexpr int kFinalLayers = 1;
constexpr int kExplodeSound = 600;
constexpr int kColoringSound = 601;
constexpr float kShakeSpeed = 1.2f;

constexpr HitClip kGlow{"explode-colorfill-glow", 2, 0.4f};
constexpr HitClip kSmoke{"explode-colorfill-smoke-hl", 1, 0.4f};
constexpr int kGlowPoolId = 46012;
constexpr int kSmokePoolId = 46022;
constexpr ClipEffect kBurst{"Game/EasterEggExplosionParticle", 3, 45051, {"explode-colorfill-smoke", 1, 0.8f}};
constexpr float kBurstSmokeScale = 2;

constexpr PartOrder kEggParts[] = {{".", 10}, {"eggPattern", 14}, {"eggShadow", 16}};
constexpr int kOrdersPerEgg = 6;
constexpr PartOrder kBasketParts[] = {{"TopStraw", 50}};

constexpr MatchColorType kRandomColors[] = {MatchColorType::Yellow, MatchColorType::Red, MatchColorType::Blue,
                                            MatchColorType::Green, MatchColorType::Purple};

SpriteAnim* FindClipPlayer(const SceneObject& root, std::string_view path, int poolId) {
    auto* animator = BrulUIPrefs::FindCall<SpriteAnim>(&root, path);
    // The pool id is set once here, while the clips are played many times by PlayAt, which accepts
    // a missing animator.
    if (animator) animator->Init(poolId);
    return animator;
}

void PlayAt(const Ref<SpriteAnim>& animator, const HitClip& clip, Vec3 position) {
    if (!animator) return;
    animator->Owner().SetPosition(position);
    clip.Play(*animator);
}

}  // namespace

KW_DEFINE_TYPE(EasterEggController) {}

SceneObject& EasterEggController::Egg(int eggIndex) const {
    return *Ref<SceneObject>(Owner().Find(fmt::format("Egg{}", eggIndex + 1)));
}

void EasterEggController::SetColorsFill(int eggIndex, Color colorsFill) {
    TintPart(&Egg(eggIndex), ".", colorsFill);
}

void EasterEggController::SetEggShake(int eggIndex, MatchColorType colorType) {
    SetColorsFill(eggIndex, BlockTypeExtension::AsColoredSprite(colorType));
    if (auto* animator = Egg(eggIndex).GetComponent<Animator>()) {
        animator->SetSpeed(kShakeSpeed);
        animator->Play(fmt::format("Egg{}ShakeAnimation", eggIndex + 1));
    }
}

void EasterEggController::Sort(Sorting sorting) {
    // Each egg lies 6 above the one before it: egg 0 takes 10 to 16 and egg 4 takes 34 to 40, so
    // all stay behind the straw at 50.
    for (int i = 0; i < kEggs; ++i) SortParts(Egg(i), kEggParts, sorting + kOrdersPerEgg * i);
    SortParts(Owner(), kBasketParts, sorting);
}

KW_DEFINE_TYPE(EasterEggItem) {}

// Five layers are for the eggs, and one more remains when all of them are coloured.
EasterEggItem::EasterEggItem() : StagedObstacle(EasterEggController::kEggs + kFinalLayers, kFinalLayers) {}

void EasterEggItem::OnCreate() {
    StagedObstacle::OnCreate();
    // This comes first, as the controller and both clip players are looked up on or below it.
    mPositionFixer = ParentContainer->Find("PositionFixer");
    mEggController = mPositionFixer->GetComponent<EasterEggController>();
    mColorGlow = FindClipPlayer(*mPositionFixer, "ColorGlow", kGlowPoolId);
    mColorSmoke = FindClipPlayer(*mPositionFixer, "ColorSmoke", kSmokePoolId);
}

void EasterEggItem::AfterPoolInit() {
    StagedObstacle::AfterPoolInit();
    mExplodedByColorItem = MatchColorType::None;
    // Without this, a basket from the pool would refuse the colours of its previous use.
    mExplodedInColorsDic.clear();
    for (int i = 0; i < EasterEggController::kEggs; ++i) mEggController->SetColorsFill(i, kWhite);
    if (mColorGlow) HitClip::Hide(*mColorGlow);
    if (mColorSmoke) HitClip::Hide(*mColorSmoke);
}

// Asking has a side effect: the colour is noted at once, so a second call with the same colour
// returns false.
bool EasterEggItem::AcceptsNeighbour(MatchColorType color) {
    if (IsUsed(color)) return false;
    UseColor(color);
    return true;
}

bool EasterEggItem::IsUsed(MatchColorType color) const {
    // Any count above zero will do, since the fallback in PickUnusedColor can enter yellow twice.
    return std::ranges::count(mExplodedInColorsDic, color) > 0;
}

void EasterEggItem::UseColor(MatchColorType color) {
    mExplodedInColorsDic.push_back(color);
    mExplodedByColorItem = color;
}

MatchColorType EasterEggItem::PickUnusedColor() const {
    std::vector<MatchColorType> unused;
    for (const MatchColorType color : kRandomColors) {
        if (!IsUsed(color)) unused.push_back(color);
    }
    // Once all five colours are used, yellow serves again, so a blast still colours an egg.
    return unused.empty() ? MatchColorType::Yellow : unused[GameAppLogic::Random(0, static_cast<int>(unused.size()))];
}

void EasterEggItem::TransformToLayer() {
    // A blast brings no colour of its own, so one must be chosen before the egg is tinted below. A
    // cube's colour was already noted by AcceptsNeighbour.
    if (mExplodedByReason != ExplodeReason::None) UseColor(PickUnusedColor());
    PlaySound(kColoringSound);

    // Eggs are coloured from the last to the first: 5 layers left give index 4, "Egg5", and 1 left
    // gives index 0, "Egg1". The hit's layer must be off by now, as 6 would point past the last
    // egg.
    const int egg = LayersLeft() - kFinalLayers;
    mEggController->SetEggShake(egg, mExplodedByColorItem);
    const Vec3 position = mEggController->GetPosition(egg);
    PlayAt(mColorGlow, kGlow, position);
    PlayAt(mColorSmoke, kSmoke, position);
    TrailParticlePlayer::PlayAt("Game/EggColoringExplosionParticle", position, kLongEffect);
}

void EasterEggItem::PlayExplodeAudio() {
    PlaySoundUnlessBlasted(kExplodeSound);
}

void EasterEggItem::PlayOnExplodeStartedAnimation() {
    // "ColorSmoke" is here a child of the pooled burst effect, not the basket's own `mColorSmoke`.
    kBurst.PlayAt(mPositionFixer->Position(), "ColorSmoke", kBurstSmokeScale);
}

void EasterEggItem::ArrangeSortingOrders(Sorting sorting) {
    StagedObstacle::ArrangeSortingOrders(sorting);
    mEggController->Sort(sorting);
}

}  // namespace kw
