/*
 * Charges a coloured obstacle with rays and then drives it off the board as a line sweep. Charging
 * sends a ray from a cube, and CoReceiveRay counts it when it lands; the ray that fills the bar
 * explodes the lawnmower's own cell. CoExplodeCells holds the ending: a wind-up, the drive in
 * CoDrive, then the score and the recycling. OnBlockUiCreated starts the count and registers the
 * item with the board under its colour, and OnBeforeRemove takes that back.
 */
#include "items/obstacles/LawnmowerItem.h"

#include <algorithm>

#include "board/blocks/SolidColorItem.h"
#include "board/level/Level.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/effects/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioSourceMgr.h"
#include "foundation/BrulUITools.h"
#include "items/ItemParts.h"
#include "items/powerups/Sweep.h"
#include "playscene/effects/BorrowedEffect.h"
#include "playscene/effects/SortingParticlePlayer.h"

namespace kw {
namespace {

constexpr int kStartSound = 611;
constexpr int kHorizontalDriveSound = 612;

// In world units a second.
constexpr float kRaySpeed = 0.82f;
// How far a ray bends towards the lawnmower's column, as a share of the way across.
constexpr float kRayBend = 0.2f;

constexpr std::string_view kBar = "BarFillColor";
constexpr std::string_view kSmoke = "SmokeTrail";

constexpr PartOrder kParts[] = {
    {"BarTop/Shadow", 0},
    {"SpriteRenderer/Shadow", 2},
    {"SpriteRenderer", 4},
    {"BarTop", 4},
    {"BarShell", 6},
    {kSmoke, 8},
    {"Charging", 10},
    {"BarBase", 12},
    {kBar, 14},
    {"BarLight", 16},
};
constexpr std::string_view kTintedParts[] = {"SpriteRenderer", "BarTop", "BarBase", kBar};

struct Facing {
    int rotation;
    Direction direction;
    Vec3 offset;
};

constexpr Facing kFacings[] = {
    {0, Direction::Up, {0, -10, 0}},
    {90, Direction::Left, {6, -6, 0}},
    {180, Direction::Down, {0, 3, 0}},
    {270, Direction::Right, {-6, -6, 0}},
};

}  // namespace

KW_DEFINE_TYPE(LawnmowerController) {}

void LawnmowerController::SetColorsFill(Color color) {
    for (const std::string_view part : kTintedParts) TintPart(&Owner(), part, color);
}

void LawnmowerController::SetBarFilling(float share) {
    if (auto* bar = BrulUIPrefs::FindCall<SpriteRenderer>(&Owner(), kBar)) bar->OwnMaterial()->SetFloat("_Fill", share);
}

void LawnmowerController::ShowTrails(bool show) {
    if (auto* stars = BrulUIPrefs::FindCall<ParticleSystem>(&Owner(), "StarTrail"))
        show ? stars->Play() : stars->Stop();
    if (auto* smoke = BrulUIPrefs::FindCall<TrailRenderer>(&Owner(), kSmoke)) {
        smoke->SetEnabled(show);
        // Cleared on showing as well as on hiding, so that no trail begins with points left from
        // an earlier place.
        smoke->Clear();
    }
}

void LawnmowerController::Sort(Sorting sorting) {
    SortParts(Owner(), kParts, sorting);
}

KW_DEFINE_TYPE(LawnmowerItem) {}

void LawnmowerItem::SetData(BlockType type, int rotation) {
    mColoredLawnmowerType = type;
    // The match is exact: 270 finds Right, while -90, 45 or 360 finds no row and leaves the
    // direction at None.
    const Facing* facing = std::ranges::find(kFacings, rotation, &Facing::rotation);
    const bool isValid = facing != std::end(kFacings);
    mFixerDirection = isValid ? facing->direction : Direction::None;

    if (mPositionFixer) {
        // A rotation without a row still turns the picture, but its position stays as it was.
        mPositionFixer->SetLocalEulerAngles(Vec3(0, 0, rotation));
        if (isValid) mPositionFixer->SetLocalPosition(facing->offset);
    }
    if (!mLawnmowerController) return;
    mLawnmowerController->SetColorsFill(BlockTypeExtension::AsColoredSprite(OwnColor()));
    mLawnmowerController->SetBarFilling(0);
    mLawnmowerController->ShowTrails(false);
}

void LawnmowerItem::Charging(SolidColorItem& coloredItem) {
    // This counts the rays that have landed, not those in flight, so more may be sent than are
    // needed. Before OnBlockUiCreated both counts are 0, and no ray is sent at all.
    if (!mLawnmowerController || mChargingCount >= mChargingCountLeft) return;
    const Vec3 start = coloredItem.Owner().Position();
    auto* ray = PrefabPoolExtensions::Spawn<SortingParticlePlayer>(nullptr, "Game/MoveRayTrailParticle", start);
    if (!ray) return;
    ray->SetColored(BlockTypeExtension::AsColoredSprite(OwnColor()));
    ray->Play();

    const Vec3 end = Owner().Position();
    // From x = 0 to x = 1 the midpoint 0.5 moves on by 0.2 to 0.7, so the ray makes most of its
    // way across in the first half. A ray from straight above or below does not bend.
    const Vec3 middle = (start + end) / 2.f + Vec3(kRayBend * (end.x - start.x), 0, 0);
    const Vec3 path[] = {middle, end};
    // The two straight legs stand in for the length of the curve: together 1.64 units, they take 2
    // seconds.
    const float seconds = (glm::distance(start, middle) + glm::distance(middle, end)) / kRaySpeed;
    const Tween flight = Work().Play(Tweens::Path(ray->Owner(), path, seconds, PathType::CatmullRom));
    // The ray goes into the routine's frame as a parameter, so its BorrowedEffect lives as long as
    // the routine, although the body never reads it.
    Work().Start(CoReceiveRay(BorrowedEffect(ray), flight));
}

Routine LawnmowerItem::CoReceiveRay([[maybe_unused]] BorrowedEffect ray, Tween flight) {
    co_yield flight;
    // Surplus rays end here. With 9 of 10 counted and two in flight, the first makes it 10 and
    // explodes the cell, and the second changes nothing.
    if (mChargingCount >= mChargingCountLeft) co_return;
    ++mChargingCount;
    // The check above leaves a divisor of at least 1. Without the casts, 3 of 10 would give 0
    // instead of 0.3.
    mLawnmowerController->SetBarFilling(static_cast<float>(mChargingCount) / static_cast<float>(mChargingCountLeft));
    if (mChargingCount == mChargingCountLeft) GetBoard().ExplodeCell(mCurrentCell);
}

void LawnmowerItem::ArrangeSortingOrders(Sorting sorting) {
    SpecialItem::ArrangeSortingOrders(sorting);
    if (mLawnmowerController) mLawnmowerController->Sort(sorting);
}

void LawnmowerItem::OnBlockUiCreated(Level& level) {
    SpecialItem::OnBlockUiCreated(level);
    mChargingCount = 0;
    mChargingCountLeft = level.LawnmowerHP;
    // The colour is the key here and again in OnBeforeRemove, so SetData has to come before this
    // and must not change the type while the item is registered.
    GetBoard().AddCharingPropertyBlock(OwnColor(), *this);
}

void LawnmowerItem::OnBeforeRemove() {
    SpecialItem::OnBeforeRemove();
    if (mCurrentLevel) GetBoard().RemoveChargingPropertyBlock(OwnColor(), *this);
}

void LawnmowerItem::OnCreate() {
    mPositionFixer = BrulUIPrefs::GO_FindCall(ParentContainer.Get(), "PositionFixer");
    if (mPositionFixer) mLawnmowerController = mPositionFixer->GetComponent<LawnmowerController>();
}

Routine LawnmowerItem::CoExplodeCells() {
    AudioSourceMgr::PlaySound(kStartSound);
    ArrangeToFrontDecor();
    // A local of the routine, so the pause spans the wind-up and the whole drive and ends with the
    // routine.
    const BusyHold gravityPause = BlockFalls();
    co_yield Seconds(Sweep::kWindUpSeconds);

    // Without a direction the drive is skipped, but the item still scores and is recycled.
    if (mFixerDirection != Direction::None) co_yield CoDrive();
    RaiseScore();
    ReCycledSelf();
}

Routine LawnmowerItem::CoDrive() {
    if (mLawnmowerController) mLawnmowerController->ShowTrails(true);
    const bool horizontal = mFixerDirection == Direction::Left || mFixerDirection == Direction::Right;
    if (horizontal) AudioSourceMgr::PlaySound(kHorizontalDriveSound);
    // Held until the afterglow at the end is over, not just until the flight has left the board.
    const BusyHolds closedLine = Sweep::CloseCrossingLine(*mLastBlockSpace, horizontal);

    // The item's own cell is hit by a callback of its own at the very start of the drive.
    const Sequence drive = Work().NewSequence().InsertCallback(0, [this] { Mow(*mLastBlockSpace); });
    Sweep::AddFlight(drive, *ParentContainer, *mLastBlockSpace, mFixerDirection,
                     [this](BlockSpace& cell) { Mow(cell); });
    co_yield drive;
    co_yield Seconds(Sweep::kAfterglowSeconds);
}

void LawnmowerItem::Mow(BlockSpace& cell) {
    // This reason lets the hit through to an item that no blast may hit.
    if (cell.HasBlock() && cell.CurrentBlock()->AsBlockType() == BlockType::SuperIce) {
        cell.CurrentBlock()->mExplodedByReason = ExplodeReason::Lawnmower;
    }
    ExplodeAndScore(cell, Sweep::kScoring);
}

}  // namespace kw
