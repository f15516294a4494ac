/*
 * Builds the picture of a level's board and makes its items. InitBlockSpaceUiGrid stores the
 * level, spawns and binds one view per cell, fills the empty cells with their start items and has
 * the frame drawn last. Items come from ItemFactory by way of CreateBlockUiInternal and then go
 * one of two ways: into a cell, by local position, or loose through CreateLooseItem, by world
 * position plus the board's shake. Both ways pass mLevel to OnBlockUiCreated, so
 * InitBlockSpaceUiGrid has to run before an item is asked for.
 */
#include "playscene/views/BoardUi.h"

#include <optional>
#include <utility>

#include "board/level/Level.h"
#include "board/level/LevelFactory.h"
#include "engine/core/Random.h"
#include "foundation/BrulUITools.h"
#include "items/powerups/WindBallCombos.h"
#include "playscene/views/BlockSpaceUi.h"
#include "playscene/views/BoardFooter.h"
#include "playscene/views/BorderCalculator.h"
#include "playscene/views/ItemFactory.h"
#include "resources/pools/PrefabPoolExtensions.h"

namespace kw {
namespace {

// The tutorial of this level tells the player which way its rockets will fly.
constexpr int kRocketTutorialLevel = 2;

// True for a row rocket; nothing where chance decides.
std::optional<bool> TutorialRocketIsHorizontal(const BlockSpace& cell) {
    // Columns 0 and 1 force a column rocket above row 3, columns 2 to 4 force one in rows 3 to 6,
    // and columns from 5 on force a row rocket in rows 0 to 2. A tap at (3, 5) gives false, one at
    // (3, 2) gives nothing.
    if (cell.X < 2) return cell.Y > 3 ? std::optional(false) : std::nullopt;
    if (cell.X <= 4) return cell.Y >= 3 && cell.Y <= 6 ? std::optional(false) : std::nullopt;
    return cell.Y <= 2 ? std::optional(true) : std::nullopt;
}

BlockType AsBlockType(ComboType type) {
    switch (type) {
        case ComboType::DoubleWindBall: return BlockType::DoubleWindBall;
        case ComboType::WindBallAndBomb: return BlockType::WindBallAndBomb;
        case ComboType::WindBallAndRocket: return BlockType::WindBallAndRocket;
        case ComboType::DoubleBomb: return BlockType::DoubleBomb;
        case ComboType::RocketAndBomb: return BlockType::RocketAndBomb;
        case ComboType::DoubleRocket: return BlockType::DoubleRocket;
        // ItemFactory's table names no row for Empty, so CreateComboItem ends with null for such a
        // type.
        default: return BlockType::Empty;
    }
}

Vec3 LocalPositionOf(float column, float row) {
    return {column * BoardFooter::coordinate.SizeX(), row * BoardFooter::coordinate.SizeY(), 0};
}

}  // namespace

KW_DEFINE_TYPE(BoardUi) {
    type.Field("BlockContainer", &BoardUi::BlockContainer);
    type.Field("BorderUiSpace", &BoardUi::BorderUiSpace);
}

void BoardUi::InitBlockSpaceUiGrid(Level& level) {
    // The level must be owned by a shared_ptr, or shared_from_this throws. The share held here
    // keeps it alive for items made later.
    mLevel = level.shared_from_this();
    const BlockSpaceGrid& cells = level.CurrentBoard.CurrentBlockSpaceGrid;
    // Views that are already there are kept and only bound again, so a board of another size needs
    // ClearBoardUiSpaceGrid first.
    if (mCurrentBlockSpaceUiGrid.views.empty()) SpawnCellViews(cells);

    for (BlockSpace* cell : cells.WalkOnAll()) {
        const Ref<BlockSpaceUi> view = mCurrentBlockSpaceUiGrid.Item(cell->X, cell->Y);
        view->Bind(*cell);
    }
    // A large item fills its further cells as it is built, and those are then no longer empty.
    for (BlockSpace* cell : cells.WalkOnAll()) {
        if (cell->IsEmpty()) CreateBlockUiInsideBlockSpaceUi(*cell);
    }
    // The frame asks each view for its bound cell, so it has to come after the Bind loop.
    BorderCalculator::DrawBordersForBlockSpace(mCurrentBlockSpaceUiGrid);
}

void BoardUi::ClearBoardUiSpaceGrid() {
    // The member is emptied before the first view goes back, so Item finds no recycled view and
    // the next InitBlockSpaceUiGrid spawns afresh. The loop's range keeps the old grid alive until
    // the last view is done.
    for (const Ref<BlockSpaceUi>& view : std::exchange(mCurrentBlockSpaceUiGrid, {}).views) {
        if (view) view->GreenRecycleToPool();
    }
}

void BoardUi::GreenRecycleToDestroyer() {
    PrefabPoolExtensions::GreenDestroyer(Owner());
    BrulUITools::DestroySceneObject(&Owner());
}

AbstractBlock* BoardUi::CreateBlockUiInsideBlockSpaceUi(BlockSpace& cell) {
    AbstractBlock* block = CreateBlockUiInternal(cell.mBlockDecor);
    if (!block) return nullptr;
    block->SetCurrentBlockSpace(&cell);
    // A large item that does not fit there has gone straight back.
    if (block->mIsReCycled) return nullptr;
    block->OnBlockUiCreated(*mLevel);
    // A local position is enough, as the items' parent and the views' parent share one placement.
    // No shake has to be added here.
    block->Owner().SetLocalPosition(cell.mFrozenLocalPosition);
    if (SpecialItem* powerUp = cell.CurrentSpecialItem()) powerUp->StartAnimation();
    return block;
}

AbstractBlock* BoardUi::CreateBlockUiForColumn(BlockSpace& cell) {
    const std::optional<BlockType> drop = mLevel->CurrentBlockGroups.GetItemForColumn(mLevel->CurrentBoard, cell.X);
    // InitBlockSpace has to succeed first, since the item is then made from the cell's own
    // description. Without a drop it is not even called.
    return drop && LevelFactory::InitBlockSpace(*drop, cell) ? CreateBlockUiInsideBlockSpaceUi(cell) : nullptr;
}

SpecialItem* BoardUi::CreateComboItem(ComboType type, Vec3 position, const AbstractBlock* firstWindBall) {
    SpecialItem* combo = CreateLooseItem(AsBlockType(type), position);
    if (!combo) return nullptr;
    // The cast lets through this class and what derives from it. The colour is set before the
    // animation starts, and a null firstWindBall leaves it alone.
    if (auto* coloured = dynamic_cast<WindBallAndRocketItem*>(combo); coloured && firstWindBall) {
        coloured->SetData(firstWindBall->AsBlockType());
    }
    combo->StartAnimation();
    return combo;
}

SpecialItem* BoardUi::CreateSpecialItem(SpecialItemType type, MatchColorType color,
                                        const BlockSpace& tappedBlockSpace) {
    const Vec3 position = tappedBlockSpace.mFrozenPosition;
    const bool isTutorialRocket = type == SpecialItemType::Rocket && mLevel->mLevelNo == kRocketTutorialLevel;
    const std::optional<bool> horizontal =
        isTutorialRocket ? TutorialRocketIsHorizontal(tappedBlockSpace) : std::nullopt;
    return horizontal ? CreateRotorRocket(*horizontal, position)
                      : CreateSpecialItemWithoutBlockSpace(type, color, position);
}

SpecialItem* BoardUi::CreateSpecialItemWithoutBlockSpace(SpecialItemType type, MatchColorType color, Vec3 position) {
    switch (type) {
        case SpecialItemType::Rocket: return CreateRandomRocket(position);
        case SpecialItemType::Bomb: return CreateLooseItem(BlockType::Bomb, position);
        case SpecialItemType::WindBall: return CreateLooseItem(BlockTypeExtension::AsWindBallType(color), position);
        default: return nullptr;
    }
}

SpecialItem* BoardUi::CreateRotorRocket(bool rotorHorizontal, Vec3 position) {
    return CreateLooseItem(rotorHorizontal ? BlockType::Rotor : BlockType::RotorVertical, position);
}

SpecialItem* BoardUi::CreateRandomRocket(Vec3 position) {
    return CreateRotorRocket(Random::Global().Range(0, 2) == 1, position);
}

AbstractBlock* BoardUi::CreateBlockUiInternal(const BlockDescription& description) {
    return ItemFactory::Create(description, *BlockContainer);
}

void BoardUi::OnCreate() {
    mBoardCenter = Owner().Find("BoardCenter");
}

void BoardUi::SpawnCellViews(const BlockSpaceGrid& cells) {
    mCurrentBlockSpaceUiGrid = {cells.XLength(), cells.YLength(), {}};
    for (const BlockSpace* cell : cells.WalkOnAll()) {
        const Ref<BlockSpaceUi> view = PrefabPoolExtensions::Spawn<BlockSpaceUi>(
            BorderUiSpace.Get(), "Game/BlockSpaceUiPrefab", LocalPositionOf(cell->X, cell->Y));
        view->ArrangeBordersFooter();
        // Item looks a view up at x * YLength + y, so the walk must go column by column from the
        // bottom: with 9 rows, cell (2, 3) has to be view 21.
        mCurrentBlockSpaceUiGrid.views.push_back(view);
    }
    // Halfway between the first and the last cell: 9 columns of 52 pixels at a zoom of 1 give 8 *
    // 52 / 2 = 208.
    if (mBoardCenter) mBoardCenter->SetLocalPosition(LocalPositionOf(cells.XLength() - 1, cells.YLength() - 1) / 2.f);
}

Vec3 BoardUi::ShakeOffset() const {
    // One view can speak for the whole board, as all of them have the same parent. It must be
    // bound by now; without a grid the offset is zero.
    const BlockSpaceUi* view = mCurrentBlockSpaceUiGrid.Item(0, 0);
    return view ? view->Owner().Position() - view->BlockSpaceObject->mFrozenPosition : Vec3();
}

SpecialItem* BoardUi::CreateLooseItem(BlockType type, Vec3 position) {
    // The cast gives null both when the factory made nothing and when the block is no SpecialItem.
    auto* item = dynamic_cast<SpecialItem*>(CreateBlockUiInternal({type}));
    if (!item) return nullptr;
    item->Owner().SetPosition(position + ShakeOffset());
    item->OnBlockUiCreated(*mLevel);
    item->SetCurrentBlockSpace(nullptr);
    return item;
}

}  // namespace kw
