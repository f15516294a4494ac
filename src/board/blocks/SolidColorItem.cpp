/*
 * Gives a cube its picture, goal, score, sounds and effects from its block type and the cell it
 * stands in. A cube leaves play either by exploding, through the base class's hit path, or by
 * merging through MoveToSpecialItem; both charge the board's listeners. A cube bound while in a
 * bag also listens to moves, and OnBeforeRemove undoes that and resets the visuals for the next
 * use.
 */
#include "board/blocks/SolidColorItem.h"

#include <string_view>

#include "board/Board.h"
#include "board/blocks/BlockAnimationController.h"
#include "board/blocks/SharedSpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/AudioSourceMgr.h"
#include "playscene/effects/TrailParticlePlayer.h"
#include "resources/caches/AssetPoolSprite.h"

namespace kw {
namespace {

struct CubeColor {
    CollectGoal goal;
    std::string_view explosion;
};

// Indexed by a type's distance from SolidColor1, so the rows must keep the order of the block
// types: SolidColor3 reads row 2, the blue cube.
constexpr CubeColor kColors[kMatchColorCount] = {
    {CollectGoal::YellowCube, "Game/CubeExplosionParticleYellow"},
    {CollectGoal::RedCube, "Game/CubeExplosionParticleRed"},
    {CollectGoal::BlueCube, "Game/CubeExplosionParticleBlue"},
    {CollectGoal::GreenCube, "Game/CubeExplosionParticleGreen"},
    {CollectGoal::PurpleCube, "Game/CubeExplosionParticlePurple"},
    {CollectGoal::OrangeCube, "Game/CubeExplosionParticleOrange"},
};

constexpr int kScore = 20;
constexpr int kScoreInBag = 40;
constexpr int kExplodeSound = 520;
constexpr int kWrongMoveSound = 509;
constexpr float kExplosionSeconds = 2;
// A merging cube draws over every item at rest, with its glow just behind it.
constexpr int kMergeLift = 1600;
constexpr int kGlowOffset = 2;

const CubeColor* FindColor(BlockType type) {
    using namespace BlockTypeExtension;
    // Null stands for a type that is no colour, and callers have to check for it.
    return IsSolidColorBlockType(type) ? &kColors[IndexIn(BlockType::SolidColor1, type)] : nullptr;
}

}  // namespace

KW_DEFINE_TYPE(SolidColorItem) {
    type.Field("GlowSpriteRenderer", &SolidColorItem::GlowSpriteRenderer);
}

void SolidColorItem::SetData(BlockType blockType) {
    mCubeBlockType = blockType;
    GlowSpriteRenderer->SetEnabled(false);
    GlowSpriteRenderer->SetSprite(AssetPoolSprite::GetSprite("BlocksCube", "Blocks-Cube-Glow"));
    // The picture is switched on again here as well, since a pooled cube may have been hidden by
    // its last type.
    CurrentSpriteRenderer->SetEnabled(FindColor(blockType) != nullptr);
    SharedSpriteLibrary::FillSolidColorBlock(*CurrentSpriteRenderer, GetMatchType());
}

Tween SolidColorItem::MoveToSpecialItem(BlockSpace& targetCell) {
    // The fall ends first, so that it does not pull the cube away from its flight to the target.
    StopFallAnimation();
    // The lift is relative, so merging cubes keep their order among themselves: 100 becomes 1700,
    // with the glow at 1698.
    const int order = CurrentSpriteRenderer->SortingOrder() + kMergeLift;
    CurrentSpriteRenderer->SetSortingOrder(order);
    GlowSpriteRenderer->SetSortingOrder(order - kGlowOffset);
    GlowSpriteRenderer->SetEnabled(true);
    GetBoard().TriggerChargingEvents(*this);
    return mCurrentMoveToSpecialItemAnimation.MoveTo(*this, targetCell);
}

void SolidColorItem::PlayCubeExplodeAnimation() {
    if (const CubeColor* color = FindColor(mCubeBlockType)) {
        TrailParticlePlayer::PlayAt(color->explosion, Owner().Position(), kExplosionSeconds);
    }
}

CollectGoal SolidColorItem::AsGoal() const {
    const CubeColor* color = FindColor(mCubeBlockType);
    return color ? color->goal : CollectGoal::None;
}

int SolidColorItem::GetScore() const {
    // Depends on the cell, so the score has to be read while the cube is still linked to it.
    return IsInBag() ? kScoreInBag : kScore;
}

// Power-ups and boosters bring their own sounds.
void SolidColorItem::PlayExplodeAudio() {
    if (mExplodedByReason == ExplodeReason::None) AudioSourceMgr::PlaySound(kExplodeSound);
}

void SolidColorItem::PlayOnExplodeStartedAnimation() {
    GetBoard().TriggerChargingEvents(*this);
    PlayCubeExplodeAnimation();
}

void SolidColorItem::PlayWrongMoveAnimation() {
    AudioSourceMgr::PlaySound(kWrongMoveSound);
    if (mBlockAnimator) mBlockAnimator->StartWrongMoveAnimation();
}

void SolidColorItem::ArrangeSortingOrders(Sorting sorting) {
    SpriteBaseItem::ArrangeSortingOrders(sorting);
    (sorting + kGlowOffset).ApplyTo(*GlowSpriteRenderer);
}

void SolidColorItem::AfterPoolInit() {
    SpriteBaseItem::AfterPoolInit();
    // May be null, as the animation controller is optional; its users here check for it.
    mBlockAnimator = ParentContainer->GetComponent<BlockAnimationController>();
    ParentContainer->SetLocalRotation({});
}

void SolidColorItem::OnBlockUiCreated(Level& level) {
    SpriteBaseItem::OnBlockUiCreated(level);
    // RoundPrepare overwrites this at each move it hears of. A cube bound with 12 moves left holds
    // 12; RoundPrepare(11) makes it 11, and ExplosionOccured(11) then toggles the bag.
    mLastestCreatedByMovesLeft = GetBoard().GetMovesLeft();
    if (IsInBag()) GetBoard().AddExplodeAwake(*this);
}

void SolidColorItem::OnBeforeRemove() {
    SpriteBaseItem::OnBeforeRemove();
    // Leaves the listeners while the level is still known. A cube that was never bound has no
    // board to leave.
    if (mCurrentLevel) GetBoard().RemoveExplodeAwake(*this);
    mCurrentMoveToSpecialItemAnimation.ResetToCycle();
    GlowSpriteRenderer->SetEnabled(false);
    GlowSpriteRenderer->SetSprite(nullptr);
    if (mBlockAnimator) mBlockAnimator->StopAnimation();
    // Undoes shifts, turns or scaling of the picture, which would otherwise show in the next use.
    CurrentSpriteRenderer->Owner().ResetLocalPlacement();
}

void SolidColorItem::ExplosionOccured(int movesLeft) {
    // The cube may have lost its cell by the time the move ends.
    if (mCurrentCell && movesLeft == mLastestCreatedByMovesLeft) mCurrentCell->ToggleBinaryBagState();
}

}  // namespace kw
