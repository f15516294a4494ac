/*
 * Packs pictures into one atlas by dropping padded slots onto a skyline, tallest first. The atlas
 * starts small and is doubled one side at a time until an arrangement fits. Only then are the
 * entries put in the order of their names, checked for twins and copied, since the positions
 * travel with the entries. Without pictures the result is a blank atlas of the smallest size.
 */
#include "art/PackedAtlas.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include <fmt/format.h>

namespace kw {
namespace {

using Entry = PackedAtlas::Entry;

constexpr int kShortestSide = 64;
constexpr int kLongestSide = 4096;
// Slots begin and end on multiples of the padding, which keeps neighbours apart in the first two mipmap levels.
constexpr int kPadding = 4;

// Adds at least one padding on both sides and rounds up: 4 texels need a slot of 12, and 5 need
// 16, of which 4 lie before the picture and 7 after it.
int SlotSize(int texels) {
    return (texels + 3 * kPadding - 1) / kPadding * kPadding;
}

// Drops each entry in turn where it comes to rest nearest the top edge. False when one does not fit.
bool Arrange(std::vector<Entry>& entries, int width, int height) {
    // One number for every four texels of width: the first row still free beneath what has been
    // dropped there.
    std::vector<int> filled(width / kPadding);
    for (Entry& entry : entries) {
        const int columns = SlotSize(entry.picture.raster.width) / kPadding;
        int bestColumn = 0;
        // A slot wider than the atlas finds no column and keeps this value, so its bottom exceeds
        // the height and it is refused.
        int bestTop = height;
        for (int column = 0; column + columns <= std::ssize(filled); ++column) {
            const int top = *std::max_element(filled.begin() + column, filled.begin() + column + columns);
            // On a tie the leftmost column wins.
            if (top >= bestTop) continue;
            bestColumn = column;
            bestTop = top;
        }
        const int bottom = bestTop + SlotSize(entry.picture.raster.height);
        if (bottom > height) return false;
        // Any gap below the new slot is given up, as only its bottom is remembered.
        std::fill_n(filled.begin() + bestColumn, columns, bottom);
        entry.x = (bestColumn + 1) * kPadding;
        entry.y = bestTop + kPadding;
    }
    return true;
}

void CopyWithPadding(const Entry& entry, Raster& atlas) {
    const Raster& source = entry.picture.raster;
    // The whole slot is filled, its rounding included. For a source 5 wide, x runs from -4 to 11,
    // and the clamp repeats column 0 on the left and column 4 on the right.
    for (int y = -kPadding; y < SlotSize(source.height) - kPadding; ++y) {
        for (int x = -kPadding; x < SlotSize(source.width) - kPadding; ++x) {
            atlas.At(entry.x + x, entry.y + y) =
                source.At(std::clamp(x, 0, source.width - 1), std::clamp(y, 0, source.height - 1));
        }
    }
}

}  // namespace

PackedAtlas PackAtlas(std::vector<Picture> pictures) {
    PackedAtlas atlas;
    for (Picture& picture : pictures) atlas.entries.push_back({std::move(picture)});
    // Equal heights keep the caller's order, so the same input gives the same layout.
    std::ranges::stable_sort(atlas.entries, std::greater{}, [](const Entry& e) { return e.picture.raster.height; });

    int width = kShortestSide;
    int height = kShortestSide;
    while (!Arrange(atlas.entries, width, height)) {
        // The width doubles first, so the height reaches the limit only when the width is there
        // already.
        if (height == kLongestSide) throw std::runtime_error("the sprites do not fit one atlas");
        (width == height ? width : height) *= 2;
    }

    const auto name = [](const Entry& entry) -> const std::string& { return entry.picture.name; };
    std::ranges::sort(atlas.entries, {}, name);
    if (const auto twin = std::ranges::adjacent_find(atlas.entries, {}, name); twin != atlas.entries.end()) {
        throw std::runtime_error(fmt::format("two sprites are named \"{}\"", name(*twin)));
    }

    atlas.raster = {width, height, std::vector<Raster::Texel>(static_cast<std::size_t>(width) * height)};
    for (const Entry& entry : atlas.entries) CopyWithPadding(entry, atlas.raster);
    return atlas;
}

}  // namespace kw
