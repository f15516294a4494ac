/*
 * Picks a sprite for each frame piece from which of the cells around it are playable. DrawCell
 * asks about its cell and the neighbours to the left and below, GetCorner turns four such answers
 * into an index into kCorners, and FillBorderSpace puts the name on the view's piece. The views
 * must be bound first, because an unbound one counts as a gap.
 */
#include "playscene/views/BorderCalculator.h"

#include <string_view>

#include "engine/scene/SceneObject.h"
#include "engine/ui/SpriteWidget.h"
#include "playscene/views/BlockSpaceUi.h"
#include "playscene/views/BlockSpaceUiGrid.h"

namespace kw::BorderCalculator {
namespace {

using enum BlockSpaceUi::Piece;

// Doubles as the mark for "nothing to draw": FillBorderSpace hides a piece that gets this name.
constexpr std::string_view Borders0 = "BordersUi-0";
constexpr std::string_view kTile = "BordersUi-Tile";

// By the four cells that meet at a piece, as bits from high to low: right top, right bottom, left top, left bottom.
constexpr std::string_view kCorners[] = {
    Borders0,                       // 0000
    "BordersUi-RightTopCorner",     // 0001
    "BordersUi-RightBottomCorner",  // 0010
    "BordersUi-Right-Side",         // 0011
    "BordersUi-LeftTopCorner",      // 0100
    "BordersUi-Top-Side",           // 0101
    "BordersUi-Cross-1",            // 0110
    "BordersUi-Interior-9",         // 0111
    "BordersUi-LeftBottomCorner",   // 1000
    "BordersUi-Cross-2",            // 1001
    "BordersUi-Bottom-Side",        // 1010
    "BordersUi-Interior-3",         // 1011
    "BordersUi-Left-Side",          // 1100
    "BordersUi-Interior-7",         // 1101
    "BordersUi-Interior-1",         // 1110
    "BordersUi-Middle",             // 1111
};

std::string_view GetCorner(bool rightTop, bool rightBottom, bool leftTop, bool leftBottom) {
    // The order of the bits must match kCorners. With only the left bottom cell present the index
    // is 1, "BordersUi-RightTopCorner", because the point is that cell's own right top corner.
    return kCorners[rightTop << 3 | rightBottom << 2 | leftTop << 1 | leftBottom << 0];
}

// An edge is a corner with the same cell on two of its sides.
std::string_view LineGap(bool top, bool bottom) {
    // A cell above and a gap below give 1010, index 10, the bottom side.
    return GetCorner(top, bottom, top, bottom);
}
std::string_view ColumnGap(bool left, bool right) {
    // A gap on the left and a cell on the right give 1100, index 12, the left side.
    return GetCorner(right, right, left, left);
}

// An empty piece is hidden too, which spares its panel the work.
void FillBorderSpace(const BlockSpaceUi& view, int index, std::string_view sprite) {
    const Ref<SpriteWidget> piece = view.Borders[index];
    if (!piece) return;
    piece->SetSpriteName(sprite);
    piece->Owner().SetActive(sprite != Borders0);
}

void DrawCell(const BlockSpaceUiGrid& grid, int x, int y) {
    const auto isPresent = [&](int column, int row) {
        // Item gives null outside the grid, so the board's rim is treated like a hole within it.
        const BlockSpaceUi* view = grid.Item(column, row);
        return view && view->BlockSpaceObject && view->BlockSpaceObject->GetIsNormal();
    };
    const bool here = isPresent(x, y);
    const bool below = isPresent(x, y - 1);
    const bool left = isPresent(x - 1, y);
    const bool isLastColumn = x == grid.XLength - 1;
    const bool isTopRow = y == grid.YLength - 1;

    const BlockSpaceUi& view = *grid.Item(x, y);
    const auto fill = [&](BlockSpaceUi::Piece piece, bool isUsed, std::string_view sprite) {
        FillBorderSpace(view, piece, isUsed ? sprite : Borders0);
    };
    fill(Tile, here, kTile);
    fill(Centre, true, GetCorner(here, here, here, here));
    fill(Bottom, true, LineGap(here, below));
    fill(Left, true, ColumnGap(left, here));
    fill(BottomLeft, true, GetCorner(here, below, left, isPresent(x - 1, y - 1)));
    // Elsewhere the next column's Left and BottomLeft pieces draw this line. The unused piece is
    // still set to Borders0, so a view that is drawn again keeps no old sprite.
    fill(Right, isLastColumn, ColumnGap(here, false));
    fill(BottomRight, isLastColumn, GetCorner(false, false, here, below));
    fill(Top, isTopRow, LineGap(false, here));
    fill(TopLeft, isTopRow, GetCorner(false, here, false, left));
    fill(TopRight, isLastColumn && isTopRow, GetCorner(false, false, false, here));
}

}  // namespace

void DrawBordersForBlockSpace(const BlockSpaceUiGrid& grid) {
    for (int x = 0; x < grid.XLength; ++x) {
        for (int y = 0; y < grid.YLength; ++y) DrawCell(grid, x, y);
    }
}

}  // namespace kw::BorderCalculator
