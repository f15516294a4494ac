/*
 * Turns a hit on the item into a flight that strikes one other cell. TryExplode starts
 * CoExplodeCells, which takes off, has ChooseTarget pick and claim a cell, flies there through
 * CoFly and strikes it through HitTarget. After that the plane gives up its own cell and is
 * recycled. The holds taken in TryExplode travel with the routine as its parameter, so they last
 * through its closing pause.
 */
#include "items/obstacles/PaperPlaneItem.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Random.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/effects/TrailRenderer.h"
#include "foundation/BrulUITools.h"
#include "playscene/effects/TrailParticlePlayer.h"
#include "playscene/motion/AutoMotionExtensions.h"
#include "playscene/views/BoardFooter.h"
#include "resources/tables/MBRows.h"

namespace kw {
namespace {

constexpr int kTakeOffSound = 611;
constexpr int kHitSound = 624;
constexpr int kTrailLift = -8;
// No cell is picked that lies this near in both directions.
constexpr int kSparedCells = 2;

constexpr int kFlightCurve = 100006;
constexpr float kSecondsToTakeOff = 0.2f;
constexpr float kLoopSeconds = 1;
constexpr float kLoopRadiusInCells = 1.42f;
constexpr float kDiveSeconds = 0.6f;
// In world units.
constexpr float kDiveSwerve = 0.12f;
constexpr float kSecondsAfterVanishing = 0.42f;
// The plane is drawn with its nose up.
constexpr float kNoseAngle = -90;

}  // namespace

KW_DEFINE_TYPE(PaperPlaneItem) {}

bool PaperPlaneItem::IsPaperPlaneBlock(const AbstractBlock* block) {
    return block && block->AsBlockType() == BlockType::PaperPlane;
}

void PaperPlaneItem::SetData() {
    ShowSprite(kItemAtlas, "Blocks-Item-PaperPlane");
}

bool PaperPlaneItem::TryExplode() {
    if (!ObstacleItem::TryExplode()) return false;
    // The new holds are taken before the old flight is aborted, so a second hit leaves no moment
    // without any between the two flights.
    BusyHolds holds;
    holds.push_back(GetBoard().IncreaseWaitFallBlocker());
    holds.push_back(GetBoard().IncreaseMechanicAnimation());
    holds.push_back(mCurrentCell->RejectsFallInside());
    mFlyingTask.Abort();
    mFlyingTask = Work().Start(CoExplodeCells(std::move(holds)));
    // False although the hit was accepted: the routine itself clears the cell and recycles the
    // item when the flight is over.
    return false;
}

void PaperPlaneItem::PlayOnExplodeStartedAnimation() {
    TrailParticlePlayer::PlayAt("Game/PS_PillarFireParticle", ParentContainer->Position(), kLongEffect);
}

void PaperPlaneItem::ArrangeToFrontDecor() {
    ArrangeSortingOrders(DefinedSorting::SpecialCombo);
    // kTrailLift is negative, so the trail gets an order 8 lower than the one handed to the plane.
    if (mTrail) (DefinedSorting::SpecialCombo + kTrailLift).ApplyTo(*mTrail);
}

void PaperPlaneItem::AfterPoolInit() {
    ObstacleItem::AfterPoolInit();
    // A new id for each use of the pooled object, which the target is given along with the hit.
    mIdForPaperPlaneItem = LevelManager::GenerateIdForSpeicalItem();
    ShowTrails(false);
}

// The member is emptied before Stop runs, so whatever Stop leads to finds no flight in it.
void PaperPlaneItem::OnBeforeRemove() {
    ObstacleItem::OnBeforeRemove();
    // A flight that is ending here still has its last pause.
    std::exchange(mFlyingTask, {}).Stop();
}

void PaperPlaneItem::OnCreate() {
    ObstacleItem::OnCreate();
    mTrailParticle = BrulUIPrefs::FindCall<ParticleSystem>(ParentContainer.Get(), "StarTrail");
    mTrail = BrulUIPrefs::FindCall<TrailRenderer>(ParentContainer.Get(), "PositionFixer/SmokeTrail");
}

Routine PaperPlaneItem::CoExplodeCells([[maybe_unused]] BusyHolds holds) {
    const Vec3 start = ParentContainer->Position();
    ArrangeToFrontDecor();
    ShowTrails(true);
    co_yield Seconds(kSecondsToTakeOff);

    PlaySound(kTakeOffSound);
    // Chosen after the wait, so the cells are judged as they stand at take-off and not as they
    // stood when the hit came. With no target the plane skips the flight and just vanishes.
    const CellRef target = ChooseTarget();
    if (target) {
        co_yield CoFly(start, target->mFrozenPosition);
        GetBoard().TriggerRaiseScore(HitTarget(*target));
        GetBoard().ExplodeEnded();
    }

    PlayOnExplodeStartedAnimation();
    SetCurrentBlockSpace(nullptr);
    ReCycledSelf();
    // The item is already recycled, but the holds stay with the routine for this pause.
    co_yield Seconds(kSecondsAfterVanishing);
}

Routine PaperPlaneItem::CoFly(Vec3 start, Vec3 destination) {
    const MBDataCurveList* row = MBDataCurveList::Find(kFlightCurve);
    // Without the curve the plane does not move, but the hit still comes after the time of a dive.
    if (!row) {
        co_yield Seconds(kDiveSeconds);
        co_return;
    }
    const Curve ease = row->GetCurve();
    // Mirrors both the loop and the swerve for a target on the left. One straight above or below
    // counts as right.
    const float sign = destination.x >= start.x ? 1 : -1;
    const float radius = kLoopRadiusInCells * BoardFooter::CellWorldSize();
    co_yield AutoMotionExtensions::Circle2DToGlobal(ParentContainer, radius, kLoopSeconds, sign, ease, true,
                                                    kNoseAngle);

    // The control points lie beside the midpoint, one below the other. From (0, 0) to (1, 1) aside
    // is (0.62, 0.5), which gives (0.62, 0.38) and then (0.62, 0.62).
    const Vec3 aside = (start + destination) / 2.f + Vec3(kDiveSwerve * sign, 0, 0);
    const Vec3 rise(0, kDiveSwerve, 0);
    co_yield AutoMotionExtensions::Bezier4Global(ParentContainer, aside - rise, aside + rise, destination, kDiveSeconds,
                                                 ease, true, kNoseAngle);
}

BlockSpace* PaperPlaneItem::ChooseTarget() {
    std::vector<BlockSpace*> candidates;
    for (BlockSpace* cell : GetBoard().CurrentBlockSpaceGrid.WalkOnExistings()) {
        if (CanTarget(*cell)) candidates.push_back(cell);
    }
    if (candidates.empty()) return nullptr;
    BlockSpace* target = candidates[Random::Global().Range(0, static_cast<int>(candidates.size()))];
    // From here on CanTarget refuses this cell, so another plane does not pick it as well.
    GetBoard().AddExplodeByPaperPlane(*target);
    return target;
}

bool PaperPlaneItem::CanTarget(const BlockSpace& cell) const {
    const AbstractBlock* block = cell.CurrentBlock();
    if (!block || block->mIsFalling || block->mIsFilledNewly || IsPaperPlaneBlock(block)) return false;
    // For a plane at (4, 4) the cell (6, 2) is spared, being 2 away both ways, while (7, 4)
    // qualifies, as 3 in one direction is enough.
    if (std::abs(cell.X - mCurrentCell->X) <= kSparedCells && std::abs(cell.Y - mCurrentCell->Y) <= kSparedCells) {
        return false;
    }
    return !GetBoard().HasExplodeByPaperPlane(cell) && !block->IsSpecialItem() && block->CanBeExplodedBySpecialItem();
}

int PaperPlaneItem::HitTarget(BlockSpace& cell) {
    const AbstractBlock* block = cell.CurrentBlock();
    // The cell may have emptied during the flight; then there is neither a sound nor a score.
    if (!block) return 0;
    PlaySound(kHitSound);
    // The explosion is tried first. If it returns false, the points still count when the cell
    // holds a block that scores on each attempt and may score this turn.
    const bool scores =
        ExplodeByPaperPlaneItem(cell) ||
        (cell.HasBlock() && block->CanGenerateScoreOnEachTryExplode() && block->CanGenerateScoreThisTurn());
    return scores ? block->GetScore() : 0;
}

bool PaperPlaneItem::ExplodeByPaperPlaneItem(BlockSpace& cell) {
    AbstractBlock& block = *cell.CurrentBlock();
    if (Board::CheckIfJailDestroyNeeded(&cell) || !block.CanBeExplodedBySpecialItem()) return false;
    // The reason and the notice reach the block ahead of the explosion, so that they are in place
    // while it is handled.
    block.mExplodedByReason = BlockTypeExtension::AsExplodeReasonComboSpecial(AsBlockType());
    block.InformToBeExplodedBySpecialItem(mIdForPaperPlaneItem, mCurrentCell->GetDirectionTo(&cell));
    return GetBoard().ExplodeCell(&cell);
}

void PaperPlaneItem::ShowTrails(bool show) {
    if (mTrailParticle) show ? mTrailParticle->Play() : mTrailParticle->Stop();
    if (!mTrail) return;
    mTrail->Owner().SetActive(show);
    mTrail->Clear();
}

}  // namespace kw
