/*
 * Runs a shelf whose ducks are knocked off row by row, with the layer count as the only record of
 * which ducks are gone. OnBlockUiCreated colours the rows, puts them to sleep and wakes the first.
 * TransformToLayer then removes the duck that the count points to, and MoveOnFromEmptyRow wakes
 * the next row once one is empty. The last hit makes TakeHit start the collapse, a routine that
 * ends by recycling the item.
 */
#include "items/multicell/DuckPatItem.h"

#include <fmt/format.h>

#include "board/Board.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/AudioSourceMgr.h"
#include "foundation/BrulUITools.h"
#include "items/ItemParts.h"
#include "playscene/effects/SortingParticlePlayer.h"
#include "resources/caches/AssetPoolSprite.h"

namespace kw {
namespace {

constexpr int kRows = DuckPatItemController::kRows;
constexpr int kDucksPerRow = DuckPatItemController::kDucksPerRow;
constexpr int kDucks = DuckPatItemController::kDucks;
constexpr int kMiddleRow = 1;

constexpr int kCollapseSound = 598;
constexpr int kDuckSound = 599;
constexpr float kBurstSeconds = 2;
constexpr float kCollapseSpeed = 2;
constexpr float kSecondsUntilSmoke = 0.12f;
constexpr float kSecondsInSmoke = 0.8f;

constexpr PartOrder kShelfParts[] = {{"Duck-shelf-left", 4}, {"Duck-shelf-right", 6}, {"Duck-left", 8},
                                     {"Duck-right", 8},      {"Duck-shelf-1", 10},    {"Duck-shelf-2", 10},
                                     {"Duck-roof", 1000}};
// Ducks are drawn at 40 to 44, in front of the shelf's 4 to 10 and behind the roof at 1000.
constexpr PartOrder kDuckParts[] = {{"shadow", 40}, {".", 42}, {"g", 44}};

struct DuckLook {
    std::string_view path;
    std::string_view off;
    std::string_view on;
};

constexpr DuckLook kLooks[] = {{"shadow", "Blocks-Duck-Off-shadow", "Blocks-Duck-shadow"},
                               {".", "Blocks-Duck-Off-base", "Blocks-Duck-base"},
                               {"g", "Blocks-Duck-Off-pat", "Blocks-Duck-pat"}};

void PlayDuckPatCrashParticle(Color color, Vec3 position) {
    auto* burst = SortingParticlePlayer::PlayAt("Game/DuckExplosionParticle", position, kBurstSeconds);
    if (burst) burst->SetColored(color);
}

}  // namespace

KW_DEFINE_TYPE(DuckPatItemController) {}

SceneObject& DuckPatItemController::Duck(int index) const {
    // Index 5 gives row 5 / 4 + 1 = 2 and place 5 % 4 + 1 = 2, hence "Duck-m22".
    const std::string name = fmt::format("Duck-m{}{}", index / kDucksPerRow + 1, index % kDucksPerRow + 1);
    return *Ref<SceneObject>(Owner().Find(name));
}

void DuckPatItemController::SetDuckColored(int row, Color color) {
    for (int i = 0; i < kDucksPerRow; ++i) TintPart(&Duck(row * kDucksPerRow + i), ".", color);
}

void DuckPatItemController::SetDuckOffSprite(int row, bool duckIsOff) {
    for (int i = 0; i < kDucksPerRow; ++i) {
        SceneObject& duck = Duck(row * kDucksPerRow + i);
        // A duck that was knocked off has been deactivated, so it must be switched on again when
        // the shelf is set up anew.
        duck.SetActive(true);
        for (const auto& [path, off, on] : kLooks) {
            auto* renderer = BrulUIPrefs::FindCall<SpriteRenderer>(&duck, path);
            if (renderer) renderer->SetSprite(AssetPoolSprite::GetSprite("DuckRoof", duckIsOff ? off : on));
        }
    }
}

void DuckPatItemController::SetDuckCrashSprite(int index, Color color) {
    SceneObject& duck = Duck(index);
    // The burst needs the "fixer" child for its position; without one the duck still vanishes with
    // its sound.
    if (const SceneObject* fixer = duck.Find("fixer")) PlayDuckPatCrashParticle(color, fixer->Position());
    duck.SetActive(false);
    AudioSourceMgr::PlaySound(kDuckSound);
}

void DuckPatItemController::Sort(Sorting sorting) {
    SortParts(Owner(), kShelfParts, sorting);
    for (int i = 0; i < kDucks; ++i) SortParts(Duck(i), kDuckParts, sorting);
}

KW_DEFINE_TYPE(DuckPatItem) {
    type.Field("DuckAnimator", &DuckPatItem::DuckAnimator);
}

DuckPatItem::DuckPatItem() : StagedObstacle(kDucks, 0) {}

void DuckPatItem::OnCreate() {
    StagedObstacle::OnCreate();
    mDuckPatController = DuckAnimator->GetComponent<DuckPatItemController>();
    mDuckShelfAnimator = DuckAnimator->GetComponent<Animator>();
}

void DuckPatItem::OnBlockUiCreated(Level& level) {
    StagedObstacle::OnBlockUiCreated(level);
    for (int row = 0; row < kRows; ++row) {
        mDuckPatController->SetDuckColored(row, BlockTypeExtension::AsColoredSprite(ShownColorOf(row)));
        mDuckPatController->SetDuckOffSprite(row, true);
    }
    // This has to follow the loop, which puts every row to sleep, the first included.
    StartRow(0);
    // The collapse leaves the animator at double speed, so a reused shelf must be set back.
    mDuckShelfAnimator->SetSpeed(1);
    mDuckShelfAnimator->Play("DuckRoofIdleAnimation");
}

MatchColorType DuckPatItem::DuckColorAt(int dx, int row) const {
    if (!mCurrentCell) return MatchColorType::None;
    // Row 0 reads the cells at Y + 1, row 1 those at Y and row 2 those at Y - 1.
    const int y = mCurrentCell->Y + kMiddleRow - row;
    return BlockTypeExtension::AsMatchType(
        mCurrentCell->CurrentGrid().GetBlockSpace(mCurrentCell->X + dx, y)->mDuckCreatorId);
}

// That of the row's last coloured cell in the ring.
MatchColorType DuckPatItem::ShownColorOf(int row) const {
    for (const int dx : {1, 0, -1}) {
        const MatchColorType color = DuckColorAt(dx, row);
        // The item's own cell, in the middle of the 3 x 3, is not part of the ring and is passed
        // over.
        if (color != MatchColorType::None && (dx != 0 || row != kMiddleRow)) return color;
    }
    return MatchColorType::None;
}

void DuckPatItem::StartRow(int row) {
    mCurrentInRow = row;
    // The colour that cubes must match comes from the row's left cell, but for the middle row from
    // the item's own cell.
    mColoredMatchType = DuckColorAt(row == kMiddleRow ? 0 : -1, row);
    mDuckPatController->SetDuckOffSprite(row, false);
}

// No round takes ducks from two rows.
int DuckPatItem::LowestFloor() const {
    // With 12 to 9 layers left the floor is 8, with 8 to 5 it is 4, and from 4 down it is 0. The
    // integer division also gives 0 when no layer is left.
    return (LayersLeft() - 1) / kDucksPerRow * kDucksPerRow;
}

// Returns false even for the last hit, because the item starts its own collapse here and recycles
// itself when that is over.
bool DuckPatItem::TakeHit() {
    if (StagedObstacle::TakeHit()) StartExplode();
    return false;
}

void DuckPatItem::TransformToLayer() {
    const Color color = BlockTypeExtension::AsColoredSprite(mColoredMatchType);
    // The layer must already have been taken off: 11 left gives duck 0, and 0 left gives duck 11.
    // The colour is still that of this duck's row, since the row changes only in
    // MoveOnFromEmptyRow.
    mDuckPatController->SetDuckCrashSprite(kDucks - 1 - LayersLeft(), color);
    GetBoard().CollectInstantlyIfNeeded(CollectGoal::DuckPat);
}

// A finger that was already down can tap during a blast, and so start a round before the last one has ended.
void DuckPatItem::RoundPrepare(int movesLeft) {
    MoveOnFromEmptyRow();
    StagedObstacle::RoundPrepare(movesLeft);
}

void DuckPatItem::MoveOnFromEmptyRow() {
    // 9 layers left still give row 0, and 8 give row 1. An empty shelf gives 3, which is no row,
    // so nothing is woken. Calling this again in the same row changes nothing.
    const int row = (kDucks - LayersLeft()) / kDucksPerRow;
    if (row < kRows && row != mCurrentInRow) StartRow(row);
}

void DuckPatItem::StartExplode() {
    PlaySound(kCollapseSound);
    Work().Start(CoExplodeDuckShelf());
}

Routine DuckPatItem::CoExplodeDuckShelf() {
    mDuckShelfAnimator->SetSpeed(kCollapseSpeed);
    mDuckShelfAnimator->Play("DuckRoofCrashAnimation");
    co_yield Seconds(kSecondsUntilSmoke);

    PlayEffect("Game/DarkSmokeParticle", kShortEffect);
    co_yield Seconds(kSecondsInSmoke);
    // The item goes 0.12 + 0.8 = 0.92 seconds after the collapse began.
    ReCycledSelf();
}

void DuckPatItem::ArrangeSortingOrders(Sorting sorting) {
    StagedObstacle::ArrangeSortingOrders(sorting);
    mDuckPatController->Sort(sorting);
}

}  // namespace kw
