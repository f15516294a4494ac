#pragma once

#include <span>
#include <vector>

#include "board/match/MatchGroup.h"

namespace kw {

class BlockSpaceGrid;

// Finds groups of touching cells, depth first, trying the neighbours up, down, left and right.
class MatchCalculator {
public:
    // The resting, matchable cubes of one colour around a cell. No members when the cell holds no such cube.
    static MatchGroup GetSolidMatch(BlockSpace& cell);
    // The power-ups around a power-up. A jailed one joins, but the search does not go on from it.
    static MatchGroup GetCombo(BlockSpace& cell);

    // Splits the whole board into groups, falling items included. The groups last until the next scan, which reuses
    // their storage: the hints may scan in every frame.
    std::span<const MatchGroup> PopulateAllMatches(const BlockSpaceGrid& grid);

private:
    std::vector<MatchGroup> mGroups;
};

}  // namespace kw
