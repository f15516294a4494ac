/*
 * Packs glyph pictures into rows of a square texture, filling each row from the left and adding
 * rows downwards. When neither a row nor the space below has room, the sheet starts over on a
 * fresh texture and raises its generation, by which a font can tell that its stored coordinates
 * are stale.
 */
#include "engine/ui/text/GlyphSheet.h"

#include <algorithm>

namespace kw {
namespace {

// The first sheet is enough for a small window.
constexpr int kFirstSide = 1024;
constexpr int kLaterSide = 2048;

// Rows come in heights that are multiples of this, so that glyphs of about one size share them.
constexpr int kRowStep = 8;

constexpr Rgba8 kClearWhite(255, 255, 255, 0);

}  // namespace

std::shared_ptr<GlyphSheet> GlyphSheet::Shared() {
    static std::weak_ptr<GlyphSheet> shared;
    std::shared_ptr<GlyphSheet> sheet = shared.lock();
    if (!sheet) shared = sheet = std::make_shared<GlyphSheet>();
    return sheet;
}

const std::shared_ptr<Texture>& GlyphSheet::GetTexture() {
    if (!mTexture) mTexture = Texture::FromImage(Image(glm::ivec2(mGeneration ? kLaterSide : kFirstSide), kClearWhite));
    return mTexture;
}

Rect GlyphSheet::Add(const Image& picture) {
    std::optional<glm::ivec2> topLeft = FindRoom(picture.Size());
    if (!topLeft) {
        // Raised before FindRoom() creates the next texture, whose side depends on it.
        ++mGeneration;
        mTexture.reset();
        mRows.clear();
        // If even an empty sheet has no room, this stays unset and value() below throws.
        topLeft = FindRoom(picture.Size());
    }
    mTexture->SetPixels(topLeft.value(), picture);

    const Vec2 side = mTexture->Size();
    // Rows count from the top, texture coordinates from the bottom.
    const Vec2 bottomLeft(topLeft->x, side.y - topLeft->y - picture.Height());
    return {bottomLeft / side, (bottomLeft + Vec2(picture.Size())) / side};
}

std::optional<glm::ivec2> GlyphSheet::FindRoom(glm::ivec2 size) {
    const int side = GetTexture()->Width();
    // Rounds up to a whole step: 17 becomes 24, and 24 stays.
    const int height = (size.y + kRowStep - 1) / kRowStep * kRowStep;
    auto row = std::ranges::find_if(mRows, [&](const Row& r) { return r.height == height && r.used + size.x <= side; });
    if (row == mRows.end()) {
        const int top = mRows.empty() ? 0 : mRows.back().top + mRows.back().height;
        if (top + height > side || size.x > side) return std::nullopt;
        row = mRows.insert(row, {.top = top, .height = height});
    }
    row->used += size.x;
    return glm::ivec2(row->used - size.x, row->top);
}

}  // namespace kw
