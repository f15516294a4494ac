#include "engine/ui/text/Font.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SDL_ttf.h>

#include "engine/core/Utf8.h"
#include "engine/ui/text/GlyphSheet.h"

namespace kw {
namespace {

// The library measures in whole pixels, so it is asked at a size where those are fine enough.
constexpr int kMeasuringSize = 1000;

// Clear texels around a glyph, for filtering to fade into.
constexpr int kRim = 1;

using FontHandle = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The library counts its users.
struct LibraryUse {
    LibraryUse() { TTF_Init(); }
    LibraryUse(const LibraryUse&) = delete;
    ~LibraryUse() { TTF_Quit(); }
};

struct Metrics {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
};

Metrics MetricsOf(TTF_Font* font, char32_t character) {
    Metrics m;
    TTF_GlyphMetrics32(font, character, &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance);
    return m;
}

// A rendered character, and the box around the texels of it that are not clear.
class Ink {
public:
    Ink(TTF_Font* font, char32_t character)
        : mSurface(TTF_RenderGlyph32_Blended(font, character, {255, 255, 255, 255}), SDL_FreeSurface) {
        if (!mSurface) return;
        mMin = {mSurface->w, mSurface->h};
        for (int y = 0; y < mSurface->h; ++y) {
            for (int x = 0; x < mSurface->w; ++x) {
                if (AlphaAt(x, y) == 0) continue;
                mMin = glm::min(mMin, {x, y});
                mMax = glm::max(mMax, {x + 1, y + 1});
            }
        }
    }

    bool IsBlank() const { return mMax.x <= mMin.x; }
    glm::ivec2 TopLeft() const { return mMin; }
    glm::ivec2 Size() const { return mMax - mMin; }

    void StampInMiddleOf(Image& picture) const {
        const glm::ivec2 shift = (picture.Size() - Size()) / 2 - mMin;
        const glm::ivec2 from = glm::max(mMin, -shift), to = glm::min(mMax, picture.Size() - shift);
        for (int y = from.y; y < to.y; ++y) {
            for (int x = from.x; x < to.x; ++x) {
                std::uint8_t& alpha = picture.At(x + shift.x, y + shift.y).a;
                alpha = std::min(alpha + AlphaAt(x, y), 255);
            }
        }
    }

private:
    int AlphaAt(int x, int y) const {
        const auto* pixels = static_cast<const std::uint32_t*>(mSurface->pixels);
        return static_cast<int>(pixels[y * (mSurface->pitch / 4) + x] >> 24);
    }

    SurfaceHandle mSurface;
    glm::ivec2 mMin{0}, mMax{0};
};

// Adds the band of `width` texels around the ink that is in the picture, softened over one texel, in half the time
// that the font library takes to trace the glyph with a pen. Each texel learns the offset to its nearest inked texel
// from its neighbours, in one pass down the picture and one back up; the coverage of that texel tells where in it the
// edge runs.
void StampOutline(Image& picture, int width) {
    const int pictureWidth = picture.Width();
    // A frame of clear texels around the picture spares the neighbours' bounds checks.
    const int rowLength = pictureWidth + 2;
    const int rows = picture.Height() + 2;
    const auto inFrame = [rowLength](int x, int y) { return (y + 1) * rowLength + x + 1; };

    constexpr int kNone = 1 << 12;
    struct Nearest {
        int dx = kNone, dy = kNone;
        int squared = 2 * kNone * kNone;
    };
    std::vector<Nearest> nearest(static_cast<std::size_t>(rowLength) * rows);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            if (picture.At(x, y).a > 0) nearest[inFrame(x, y)] = {0, 0, 0};
        }
    }

    const auto learn = [&nearest](Nearest& known, int neighbour, int stepX, int stepY) {
        const int dx = nearest[neighbour].dx + stepX, dy = nearest[neighbour].dy + stepY;
        const int squared = dx * dx + dy * dy;
        if (squared < known.squared) known = {dx, dy, squared};
    };
    // Down the picture each texel hears from its left and from the row above, then from its right; up, the other way.
    const auto pass = [&](int firstRow, int direction) {
        const int row = direction * rowLength;
        for (int y = firstRow; y > 0 && y < rows - 1; y += direction) {
            const int left = y * rowLength + 1, right = left + pictureWidth - 1;
            const int first = direction > 0 ? left : right, last = direction > 0 ? right : left;
            for (int texel = first; texel != last + direction; texel += direction) {
                Nearest known = nearest[texel];
                learn(known, texel - direction, -direction, 0);
                learn(known, texel - row - direction, -direction, -direction);
                learn(known, texel - row, 0, -direction);
                learn(known, texel - row + direction, direction, -direction);
                nearest[texel] = known;
            }
            for (int texel = last; texel != first - direction; texel -= direction) {
                learn(nearest[texel], texel + direction, direction, 0);
            }
        }
    };
    pass(1, 1);
    pass(rows - 2, -1);

    // The ink is read before any of the band is written.
    const float reach = static_cast<float>(width) + 0.5f;
    std::vector<std::uint8_t> band(static_cast<std::size_t>(pictureWidth) * picture.Height());
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            const Nearest& ink = nearest[inFrame(x, y)];
            if (ink.squared > (width + 1) * (width + 1)) continue;
            const float coverage = static_cast<float>(picture.At(x + ink.dx, y + ink.dy).a) / 255;
            const float distance = std::sqrt(static_cast<float>(ink.squared)) + 0.5f - coverage;
            band[y * pictureWidth + x] = static_cast<std::uint8_t>(std::clamp(reach - distance, 0.f, 1.f) * 255 + 0.5f);
        }
    }
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            std::uint8_t& alpha = picture.At(x, y).a;
            alpha = std::max(alpha, band[y * pictureWidth + x]);
        }
    }
}

}  // namespace

struct Font::Face {
    explicit Face(ByteView payload) : file(ToBytes(payload)), measurer(Open()), painter(Open()) {}

    FontHandle Open() const {
        SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
        FontHandle font(source ? TTF_OpenFontRW(source, 1, kMeasuringSize) : nullptr, TTF_CloseFont);
        if (font) TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
        return font;
    }

    // Between two bars, which keep the overhang of the first and the last letter out of the result.
    int Measure(std::u32string_view characters) const {
        std::string text = "|";
        for (const char32_t character : characters) Utf8::Append(text, character);
        int width = 0;
        TTF_SizeUTF8(measurer.get(), (text + '|').c_str(), &width, nullptr);
        return width;
    }

    // One character between the bars, less the bars themselves.
    int MeasureAlone(char32_t character) {
        const auto [entry, isNew] = alone.try_emplace(character);
        if (isNew) entry->second = Measure({&character, 1}) - bars;
        return entry->second;
    }

    Glyph Paint(char32_t character, int texels, int outline) const {
        TTF_Font* font = painter.get();
        TTF_SetFontSize(font, texels);
        const Ink face(font, character);
        if (face.IsBlank()) return {};

        // The rendered line starts at the pen and at the ascent, unless the glyph reaches beyond them.
        const Metrics metrics = MetricsOf(font, character);
        const Vec2 inkTopLeft(std::min(metrics.minX, 0) + face.TopLeft().x,
                              std::max(TTF_FontAscent(font), metrics.maxY) - face.TopLeft().y);

        const int margin = outline + kRim;
        Image picture(face.Size() + 2 * margin, Rgba8(255, 255, 255, 0));
        face.StampInMiddleOf(picture);
        if (outline > 0) StampOutline(picture, outline);

        const Vec2 bottomLeft = inkTopLeft + Vec2(-margin, margin - picture.Height());
        const float em = static_cast<float>(texels);
        return {{bottomLeft / em, (bottomLeft + Vec2(picture.Size())) / em}, sheet->Add(picture)};
    }

    LibraryUse library;
    Bytes file;
    FontHandle measurer, painter;
    std::shared_ptr<GlyphSheet> sheet = GlyphSheet::Shared();

    int bars = measurer ? Measure({}) : 0;
    std::unordered_map<char32_t, int> alone;
    std::unordered_map<char32_t, float> advances;
    std::unordered_map<std::uint64_t, float> kernings;
    std::map<std::tuple<char32_t, int, int>, Glyph> glyphs;
    int sheetGeneration = 0;  // that `glyphs` lie on
};

KW_DEFINE_TYPE(Font) {}

Font::Font() = default;
Font::~Font() = default;

void Font::Read(const FieldSource& fields, ByteView payload) {
    Typeface::Read(fields, payload);
    mFace = std::make_unique<Face>(payload);
    if (!mFace->measurer || !mFace->painter) fields.Fail("the payload is no font file");
}

float Font::Advance(char32_t character) {
    const auto [entry, isNew] = mFace->advances.try_emplace(character);
    if (isNew) entry->second = static_cast<float>(MetricsOf(mFace->measurer.get(), character).advance) / kMeasuringSize;
    return entry->second;
}

// The library's own kerning call reads only a table that modern fonts lack, whereas its shaper knows them all.
float Font::Kerning(char32_t left, char32_t right) {
    const auto [entry, isNew] = mFace->kernings.try_emplace(std::uint64_t{left} << 32 | right);
    if (isNew) {
        const int together = mFace->Measure(std::u32string{left, right}) - mFace->bars;
        const int apart = mFace->MeasureAlone(left) + mFace->MeasureAlone(right);
        entry->second = static_cast<float>(together - apart) / kMeasuringSize;
    }
    return entry->second;
}

float Font::CapHeight() {
    return static_cast<float>(MetricsOf(mFace->measurer.get(), U'H').maxY) / kMeasuringSize;
}

Typeface::Glyph Font::GetGlyph(char32_t character, int texels, int outline) {
    const auto forgetOldSheet = [face = mFace.get()] {
        const int generation = face->sheet->Generation();
        if (std::exchange(face->sheetGeneration, generation) != generation) face->glyphs.clear();
    };
    const std::tuple key(character, texels, outline);
    forgetOldSheet();
    if (const auto known = mFace->glyphs.find(key); known != mFace->glyphs.end()) return known->second;

    const Glyph glyph = mFace->Paint(character, texels, outline);
    forgetOldSheet();
    return mFace->glyphs[key] = glyph;
}

std::shared_ptr<Texture> Font::GetTexture() {
    return mFace->sheet->GetTexture();
}

}  // namespace kw
