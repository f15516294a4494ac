#pragma once

#include <span>

#include "board/BlockSpaceGrid.h"

namespace kw::CarryInItems {

// Drops the selected power-ups, one after the other, onto random items of a kind that the level also refills. The
// board is held until the last has landed. The scripts hear at once of each one that found a place.
void CreateSelectedSpecialItems(Board& board, std::span<const SpecialItemType> selectedPaidItems,
                                BlockSpaceGrid::Cells cellsNotAvailable, bool playCreationParticle);

}  // namespace kw::CarryInItems
