/*
 * Picks a tap by giving each cell of the board a worth in plain cubes and keeping the highest.
 * WorthOfTap sends a power-up to WorthOfPowerUp and a cube to WorthOfCubes. Both add up
 * WorthOfBlowing over the cells that would be cleared, and a cube group also adds WorthOfTouching
 * for the cells beside it. A worth of zero means that the tap is no move. Nothing is simulated:
 * falling blocks and chains do not count.
 */
#include "support/GreedyPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "board/Board.h"
#include "board/blocks/AbstractBlock.h"
#include "items/powerups/RotorRocketItem.h"

namespace kw::GreedyPlayer {
namespace {

using namespace BlockTypeExtension;

// In plain cubes.
constexpr int kGoalCube = 2;
constexpr int kBelowToy = 4;
constexpr int kGoalHit = 6;
constexpr int kObstacleHit = 2;
// Indexed by the value of the group's mSpecialItemType, so the order must follow that enum.
constexpr int kPowerUpMade[] = {6, 10, 16};
constexpr int kCombo = 60;

int WorthOfHit(const Board& board, CollectGoal goal) {
    return board.CanBeCollectGoal(goal) ? kGoalHit : kObstacleHit;
}

bool IsCube(const AbstractBlock& item) {
    return IsSolidColorBlockType(item.AsBlockType());
}

// Works by exclusion: a block type that is not ruled out here counts as an obstacle.
bool IsObstacle(const AbstractBlock& item) {
    const BlockType type = item.AsBlockType();
    return !IsCube(item) && !item.IsSpecialItem() && !IsToy(type) &&
           !IsBetween(type, BlockType::ColoredLawnmower, BlockType::OrangeLawnmower);
}

int WorthOfObstacle(const Board& board, const AbstractBlock& item) {
    return WorthOfHit(board, item.AsBlockType() == BlockType::DuckGenerator ? CollectGoal::DuckPat : item.AsGoal());
}

// Looks through the whole column above, so blocks between the cell and the toy make no difference.
bool IsBelowToy(const BlockSpace& cell) {
    const BlockSpaceGrid& grid = cell.CurrentGrid();
    for (int y = cell.Y + 1; y < grid.YLength(); ++y) {
        const AbstractBlock* above = grid.GetBlockSpace(cell.X, y)->CurrentBlock();
        if (above && IsToy(above->AsBlockType())) return true;
    }
    return false;
}

int WorthOfBlowing(const BlockSpace& cell) {
    const Board& board = cell.CurrentBoard();
    const AbstractBlock* item = cell.CurrentBlock();
    // A jail hides whatever it holds, so only the jail is counted, even before the cell is known
    // to have a block.
    if (cell.HasJail()) return WorthOfHit(board, CollectGoal::JailCage);
    if (!item || IsToy(item->AsBlockType())) return 0;

    // The parts add up: a goal cube in a goal bubble below a toy is worth 4 + 6 + 2 = 12. An
    // obstacle returns early, without its bubble or bag.
    int worth = IsBelowToy(cell) ? kBelowToy : 0;
    if (IsObstacle(*item)) return worth + WorthOfObstacle(board, *item);
    if (cell.HasBubble()) worth += WorthOfHit(board, CollectGoal::Waffle);
    if (cell.HasBag()) worth += WorthOfHit(board, CollectGoal::BinaryBag);
    return worth + (IsCube(*item) && board.CanBeCollectGoal(item->AsGoal()) ? kGoalCube : 1);
}

// It knows the colours of balloons and cacti, but not those that baskets, shelves and magnets are waiting for.
int WorthOfTouching(const BlockSpace& cell, MatchColorType color) {
    const AbstractBlock* item = cell.CurrentBlock();
    if (!item) return 0;
    if (cell.HasJail()) return IsCube(*item) ? WorthOfHit(cell.CurrentBoard(), CollectGoal::JailCage) : 0;
    const MatchColorType wanted = AsMatchType(item->AsBlockType());
    // An obstacle without a colour counts for any group, one with a colour only for a group of
    // that colour.
    return IsObstacle(*item) && (!IsColor(wanted) || wanted == color) ? WorthOfObstacle(cell.CurrentBoard(), *item) : 0;
}

int WorthOfCubes(BlockSpace& tapped) {
    const MatchGroup group = MatchCalculator::GetSolidMatch(tapped);
    if (!group.mCanMatchExplode) return 0;

    int worth = group.mCanGenerateSpecialItem ? kPowerUpMade[static_cast<int>(group.mSpecialItemType)] : 0;
    // A neighbour shared by several members is hit once, so it must be counted once. Three goal
    // cubes around one goal obstacle give 3 * 2 + 6 = 12, not 18 or more.
    std::set<const BlockSpace*> touched;
    for (const BlockSpace* member : group.mMatchedCells) {
        worth += WorthOfBlowing(*member);
        for (const BlockSpace* neighbour : tapped.CurrentGrid().AroundWithoutCorners(*member)) {
            if (touched.insert(neighbour).second) worth += WorthOfTouching(*neighbour, group.mClickedMatchType);
        }
    }
    return worth;
}

// The origin must hold a power-up. A rocket reaches its row or column, a bomb the square of 3 by 3
// around it, and any other power-up the cubes of its own colour.
bool Reaches(const BlockSpace& origin, const BlockSpace& cell) {
    const AbstractBlock& powerUp = *origin.CurrentBlock();
    if (const auto* rocket = dynamic_cast<const RotorRocketItem*>(&powerUp))
        return rocket->IsHorizontal() ? cell.Y == origin.Y : cell.X == origin.X;
    if (powerUp.AsBlockType() == BlockType::Bomb)
        return std::max(std::abs(cell.X - origin.X), std::abs(cell.Y - origin.Y)) <= 1;
    return cell.HasBlock() && cell.CurrentBlock()->AsBlockType() == AsSolidColor(AsMatchType(powerUp.AsBlockType()));
}

int WorthOfPowerUp(BlockSpace& tapped) {
    if (MatchCalculator::GetCombo(tapped).mCanGenerateCombo) return kCombo;
    // Starts at one, so that a power-up that hits nothing of worth is still a move.
    int worth = 1;
    for (const BlockSpace* cell : tapped.CurrentGrid().WalkOnExistings()) {
        if (Reaches(tapped, *cell)) worth += WorthOfBlowing(*cell);
    }
    return worth;
}

int WorthOfTap(BlockSpace& cell) {
    if (!cell.HasBlock() || cell.HasJail() || !cell.CurrentBlock()->CanBeTapped()) return 0;
    return cell.CurrentBlock()->IsSpecialItem() ? WorthOfPowerUp(cell) : WorthOfCubes(cell);
}

}  // namespace

BlockSpace* ChooseTap(const Board& board) {
    BlockSpace* best = nullptr;
    // Only a positive worth is ever kept, so a tie with bestWorth means that best is set and its Y
    // can be read.
    int bestWorth = 0;
    for (BlockSpace* cell : board.CurrentBlockSpaceGrid.WalkOnExistings()) {
        const int worth = WorthOfTap(*cell);
        // Of equal taps, the lowest stirs the board most.
        if (worth < bestWorth || worth == 0 || (worth == bestWorth && cell->Y >= best->Y)) continue;
        best = cell;
        bestWorth = worth;
    }
    return best;
}

}  // namespace kw::GreedyPlayer
