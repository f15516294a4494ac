#pragma once

namespace kw {

struct BlockSpaceUiGrid;

namespace BorderCalculator {

// Draws a frame around every stretch of playable cells. Each view draws what lies left of and below its cell's middle,
// and those of the last column and the top row close the frame.
void DrawBordersForBlockSpace(const BlockSpaceUiGrid& grid);

}  // namespace BorderCalculator
}  // namespace kw
