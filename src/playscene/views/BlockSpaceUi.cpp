/*
 * Draws one board cell: its border pieces, the bubble or jail cover on it, and its binary bag.
 * Bind attaches the view to a cell, clears what the previous use left and shows the cover that the
 * cell has now. Later changes swap a sprite, move the flap or play a burst, and read the bound
 * cell for counts and positions, so they need Bind first. GreenRecycleToPool clears the view and
 * gives it back for reuse.
 */
#include "playscene/views/BlockSpaceUi.h"

#include <fmt/format.h>

#include "board/blocks/AbstractBlock.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/render/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteWidget.h"
#include "foundation/BrulUITools.h"
#include "playscene/effects/TrailParticlePlayer.h"
#include "playscene/views/BoardFooter.h"
#include "resources/caches/AssetPoolSprite.h"
#include "resources/pools/PrefabPoolExtensions.h"

namespace kw {
namespace {

// Neighbouring colliders overlap a little, so that no tap falls between two cells.
constexpr float kColliderShare = 1.02f;
// In world units, which makes it several cells: most falling items can be tapped.
constexpr float kTouchDistance = 0.5f;
// A cover is drawn over its row's items and under the next row's.
constexpr int kCoverLift = 110;

constexpr std::string_view kBubble = "Blocks-Item-Bubble-1";
constexpr std::string_view kDoubleBubble = "Blocks-Item-Bubble-2";
constexpr std::string_view kJail = "Blocks-Item-bars-1";
constexpr std::string_view kLockedJail = "Blocks-Item-bars-2";
constexpr float kBurstSeconds = 3;
constexpr float kUnlockSeconds = 2;
// A playback rate for the animator, so the roof clip runs at double speed.
constexpr float kRoofCrashSpeed = 2;

// A renderer of the bag, found by its path. The lift is added to the sorting of the row's blocks:
// -1 puts a part behind them, a positive one in front.
struct BagPart {
    std::string_view path;
    int lift;
    std::string_view sprite;
};

constexpr std::string_view kBagFlap = "BagFade";
constexpr BagPart kBagParts[] = {
    {"BagBack", -1, "particles-binary-stone-back"},
    {"BagFront", 3, "particles-binary-stone-front"},
    {"BagState", 4, "particles-binary-stone-open"},
    {kBagFlap, 6, "particles-binary-stone-close"},
};
constexpr float kBagToggleSeconds = 0.2f;

// The flap's vertical scale: an open bag has it squashed flat, any other state shows it in full.
float FlapHeight(BagState state) {
    return state == BagState::Open ? 0 : 1;
}

}  // namespace

KW_DEFINE_TYPE(BlockSpaceUi) {
    type.Field("BordersGO", &BlockSpaceUi::BordersGO);
    type.Field("Borders", &BlockSpaceUi::Borders);
    type.Field("Constraint", &BlockSpaceUi::Constraint);
}

void BlockSpaceUi::ArrangeBordersFooter() {
    // Sizes round up and offsets round down, so that the pieces overlap rather than leave a gap. A
    // PixelF of 75 gives pieces of 38 set 37 apart.
    const int side = CeilToInt(BoardFooter::PixelF / 2);
    const int step = FloorToInt(BoardFooter::PixelF / 2);
    for (int piece = BottomLeft; piece <= TopRight; ++piece) {
        Borders[piece]->SetSize(side, side);
        // The remainder by 3 gives the column, so the pieces of a row land at -step, 0 and step.
        // Their height comes from the row objects moved below, which relies on the enumerators
        // running in threes from BottomLeft.
        Borders[piece]->Owner().SetLocalPosition(Vec3(step * ((piece - BottomLeft) % 3 - 1), 0, 0));
    }
    if (Borders[Tile]) Borders[Tile]->SetSize(2 * side, 2 * side);
    if (SceneObject* row = BordersGO->Find("BottomRow")) row->SetLocalPosition(Vec3(0, -step, 0));
    if (SceneObject* row = BordersGO->Find("TopRow")) row->SetLocalPosition(Vec3(0, step, 0));
    if (auto* collider = Owner().GetComponent<BoxCollider2D>())
        collider->size = Vec2(BoardFooter::PixelF * kColliderShare);
}

void BlockSpaceUi::Bind(BlockSpace& cell) {
    BlockSpaceObject = cell;
    cell.FreezePosition(*this);
    // A ghost cell has its collider switched off, so the lookup of a tap does not find it.
    if (auto* collider = Owner().GetComponent<BoxCollider2D>())
        collider->SetEnabled(cell.mType != BlockSpaceType::Ghost);
    // A blocking cell gets no cover or bag, and returns before either is touched.
    if (cell.mType == BlockSpaceType::Blocking) return;

    // The view may come from another cell, so old covers go first. Then at most one is shown: a
    // bubble wins over a jail, and a jail over a bag.
    HideConstraint();
    PlayBinaryBagExlode();
    if (cell.HasBubble()) {
        AddBubbleSpriteToBlockSpace();
    } else if (cell.HasJail()) {
        AddJailSpriteToBlockSpace();
    } else if (cell.HasBag()) {
        AddBinaryBagToBlockSpace();
    }
}

void BlockSpaceUi::GreenRecycleToPool() {
    PlayBinaryBagExlode();
    HideConstraint();
    // Undoes a layer set through ArrangeNegativeSortingLayer, which would otherwise stay with the
    // pooled view.
    if (Constraint) Constraint->SetSortingLayer(SortingLayer::BlockShape);
    // Unbound before pooling, so CanTouch answers false until the next Bind.
    BlockSpaceObject = {};
    PrefabPoolExtensions::EffectCache(&Owner());
}

bool BlockSpaceUi::CanTouch() const {
    const AbstractBlock* block = BlockSpaceObject ? BlockSpaceObject->CurrentBlock() : nullptr;
    // Measures from the item to the view, so an item still on its way in can be tapped once it is
    // near: at 0.4 units it can, at 0.6 it cannot.
    return block && glm::distance(block->Owner().Position(), Owner().Position()) <= kTouchDistance;
}

// Two bubble layers have become one: only the sprite changes, while the cover keeps its place,
// scale and sorting.
void BlockSpaceUi::TransformToBubbleLayer() {
    Constraint->SetSprite(AssetPoolSprite::GetSprite("BlocksItem", kBubble));
    TrailParticlePlayer::PlayAt("Game/BubbleSnapParticle", BlockSpaceObject->mFrozenPosition, kBurstSeconds);
}

void BlockSpaceUi::TransformToJailLayer() {
    Constraint->SetSprite(AssetPoolSprite::GetSprite("BlocksItem", kJail));
    TrailParticlePlayer::PlayAt("Game/JailLockedExplosionParticle", BlockSpaceObject->mFrozenPosition, kUnlockSeconds);
}

void BlockSpaceUi::TransformToBinaryBagLayer() {
    SceneObject* flap = BrulUIPrefs::GO_FindCall(mBinaryBagCtrl.Get(), kBagFlap);
    if (!flap || !BlockSpaceObject || !BlockSpaceObject->HasBag()) return;
    // A toggle still running is stopped, so that two tweens do not scale the flap at once. The new
    // one sets out from the height reached so far.
    Tweens::Kill(*flap);
    Tweens::Scale(*flap, Axis::Y, FlapHeight(BlockSpaceObject->mBinaryBagCount), kBagToggleSeconds);
}

void BlockSpaceUi::PlaySoftBubbleExplode() {
    HideConstraint();
    TrailParticlePlayer::PlayAt("Game/BubbleExplodeParticle", BlockSpaceObject->mFrozenPosition, kBurstSeconds);
}

void BlockSpaceUi::PlayJailExplosionAnimation() {
    HideConstraint();
    // Its sprites need the board's scale, which the effect keeps as it is detached.
    auto* effect = PrefabPoolExtensions::Spawn<TrailParticlePlayer>(&Owner(), "Game/JailExplosionParticle");
    if (!effect) return;
    if (auto* animator = BrulUIPrefs::FindCall<Animator>(&effect->Owner(), "ExplodeAnimator")) {
        // The effect is pooled and may have played before, so its animator is rebound before the
        // clip starts.
        animator->Rebind();
        animator->SetSpeed(kRoofCrashSpeed);
        animator->Play("JailRoofCrashAnimation", 0);
    }
    effect->Owner().SetLocalScale(Vec3(BoardFooter::zoomTree));
    effect->Owner().SetParent(nullptr);
    // Set after detaching, since the parent no longer affects where the effect stands.
    effect->Owner().SetPosition(BlockSpaceObject->mFrozenPosition);
    effect->DeadToGreenRecycle(kBurstSeconds);
    effect->Play();
}

// Clears the bag without any effect of its own. It therefore also serves as the reset in OnCreate,
// Bind and GreenRecycleToPool, and does nothing for a view without a bag object.
void BlockSpaceUi::PlayBinaryBagExlode() {
    if (!mBinaryBagCtrl) return;
    // The flap keeps its sprite, which the next bag's layout sets again anyway.
    for (const auto& [path, lift, sprite] : kBagParts) {
        auto* part = BrulUIPrefs::FindCall<SpriteRenderer>(mBinaryBagCtrl.Get(), path);
        if (part && path != kBagFlap) part->SetSprite(nullptr);
    }
    mBinaryBagCtrl->SetActive(false);
}

void BlockSpaceUi::ArrangeNegativeSortingLayer(Sorting sorting) {
    Constraint->SetSortingLayer(sorting.LayerId);
}

void BlockSpaceUi::OnCreate() {
    // Each run names its cells from the first.
    [[maybe_unused]] static const bool kStartsAgain = StartsAgainEachRun(mBlockSpaceUiCounter);
    Owner().SetName(fmt::format("SpaceUi_{}", ++mBlockSpaceUiCounter));
    // Looked up before the reset below, which would return at once without it.
    mBinaryBagCtrl = Owner().Find("BinaryBag");
    PlayBinaryBagExlode();
}

void BlockSpaceUi::AddBubbleSpriteToBlockSpace() {
    ShowConstraint(BlockSpaceObject->mWaffleLayerCount > 1 ? kDoubleBubble : kBubble);
}

void BlockSpaceUi::AddJailSpriteToBlockSpace() {
    ShowConstraint(BlockSpaceObject->mJailLayerCount > 1 ? kLockedJail : kJail);
}

void BlockSpaceUi::AddBinaryBagToBlockSpace() {
    if (!mBinaryBagCtrl) return;
    mBinaryBagCtrl->SetActive(true);
    mBinaryBagCtrl->SetLocalScale(Vec3(BoardFooter::zoomTree));
    // With a block order of 50 for the row, the back is drawn at 49, the front at 53, the state at
    // 54 and the flap at 56, so the row's item sits inside the bag.
    for (const auto& [path, lift, sprite] : kBagParts) {
        auto* part = BrulUIPrefs::FindCall<SpriteRenderer>(mBinaryBagCtrl.Get(), path);
        if (!part) continue;
        (DefinedSorting::GetBlockSorting(BlockSpaceObject->Y) + lift).ApplyTo(*part);
        part->SetSprite(AssetPoolSprite::GetSprite("BinaryStone", sprite));
    }
    if (SceneObject* flap = mBinaryBagCtrl->Find(kBagFlap)) {
        // It may still be moving for the last level.
        Tweens::Kill(*flap);
        // Set directly rather than tweened, so a newly bound bag appears in its state at once.
        flap->SetLocalScale({1, FlapHeight(BlockSpaceObject->mBinaryBagCount), 1});
    }
}

// Sets every property a reused cover may have kept from earlier: scale, sprite, alpha and sorting.
// The column is added to the order so that covers in one row never tie: column 3 gets the row's
// order plus 113. Enabling comes last, when all is in place.
void BlockSpaceUi::ShowConstraint(std::string_view sprite) {
    Constraint->Owner().SetLocalScale(Vec3(BoardFooter::zoomTree));
    Constraint->SetSprite(AssetPoolSprite::GetSprite("BlocksItem", sprite));
    Constraint->SetAlpha(1);
    (DefinedSorting::GetBlockSorting(BlockSpaceObject->Y) + BlockSpaceObject->X + kCoverLift).ApplyTo(*Constraint);
    Constraint->SetEnabled(true);
}

// Drops the sprite as well as disabling the renderer, so enabling it again cannot bring back an
// old cover. A view without the renderer is left alone.
void BlockSpaceUi::HideConstraint() {
    if (!Constraint) return;
    Constraint->SetEnabled(false);
    Constraint->SetSprite(nullptr);
}

}  // namespace kw
