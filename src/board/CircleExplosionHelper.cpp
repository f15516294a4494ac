/*
 * Sorts the cells of a board into blast rings by looking up their row and column distance from the
 * centre in a fixed table.
 */
#include "board/CircleExplosionHelper.h"

#include <cstdlib>

#include "board/BlockSpaceGrid.h"

namespace kw::CircleExplosionHelper {
namespace {

// Lies outside the ring numbers, since ring 0 already holds the nearest neighbours.
constexpr int kCenter = -1;

// The ring of a cell, by its distance from the centre in rows and in columns.
constexpr int kRings[kMaxBoardSize][kMaxBoardSize] = {
    {kCenter, 0, 1, 2, 3, 4, 5, 6, 7},  //
    {0, 0, 1, 2, 3, 4, 5, 6, 7},        //
    {1, 1, 2, 3, 4, 4, 5, 6, 7},        //
    {2, 2, 3, 3, 4, 5, 6, 7, 8},        //
    {3, 3, 4, 4, 5, 5, 6, 7, 8},        //
    {4, 4, 4, 5, 5, 6, 7, 8, 9},        //
    {5, 5, 5, 6, 6, 7, 8, 8, 9},        //
    {6, 6, 6, 7, 7, 8, 8, 9, 9},        //
    {7, 7, 7, 8, 8, 9, 9, 9, 9},
};

}  // namespace

std::map<int, std::vector<CellRef>> Calculate(const BlockSpace& center) {
    std::map<int, std::vector<CellRef>> rings;
    for (BlockSpace* cell : center.CurrentGrid().WalkOnAll()) {
        // Absolute distances let one table serve all four quadrants. A cell 2 rows and 3 columns
        // away reads kRings[2][3] and lands in ring 3; a diagonal neighbour reads kRings[1][1],
        // ring 0.
        const int ring = kRings[std::abs(cell->Y - center.Y)][std::abs(cell->X - center.X)];
        if (ring != kCenter) rings[ring].emplace_back(cell);
    }
    return rings;
}

}  // namespace kw::CircleExplosionHelper
