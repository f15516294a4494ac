/*
 * Turns SVG sheets into rasters by editing their text and letting librsvg and Cairo draw the
 * result. The constructor loads palette and shared drawings, which later calls only read. For each
 * sheet, comments are stripped, references checked and the symbol tags collected; each tint of a
 * symbol is then measured, has its names and colours filled in, is drawn, and has its colour
 * spread into the clear texels around it. The sheet is searched as plain text up to the drawing,
 * so the steps depend on exact spellings such as a double quote after the equals sign.
 */
#include "art/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include "engine/core/Files.h"
#include "engine/core/Text.h"

namespace kw {
namespace {

namespace fs = std::filesystem;
using Palette = std::map<std::string, std::string, std::less<>>;

constexpr const char* kPaletteFile = "palette.css";
constexpr const char* kSharedFile = "shared.svg";
// Texels to one unit of the viewBox, unless the tag sets data-density.
constexpr float kDefaultDensity = 2;
constexpr int kLongestSide = 4096;
// Far enough for bilinear filtering of the first mipmap levels.
constexpr int kBleedTexels = 4;

// Replaces every `open`...`close` in the text by what `replacement` makes of the part between the two.
template <typename Replacement>
std::string ReplaceBetween(std::string_view text, std::string_view open, std::string_view close,
                           Replacement replacement) {
    // The view shrinks past each match, so what the replacement returns is not searched again.
    std::string result;
    for (auto start = text.find(open); start != text.npos; start = text.find(open)) {
        const auto inside = start + open.size();
        const auto end = text.find(close, inside);
        if (end == text.npos) throw std::runtime_error(fmt::format("\"{}\" is never closed", open));
        result += text.substr(0, start);
        result += replacement(text.substr(inside, end - inside));
        text.remove_prefix(end + close.size());
    }
    return result += text;
}

// Must run before the symbols and references are searched for, as those searches cannot tell a
// comment from live markup and would paint a symbol that was commented out.
std::string WithoutComments(std::string_view svg) {
    return ReplaceBetween(svg, "<!--", "-->", [](std::string_view) { return ""; });
}

// Fills in "{Tint}" as the tint is written, and "{tint}" in lower case.
std::string WithTintName(std::string_view text, const std::string& tint) {
    return ReplaceAll(ReplaceAll(text, "{Tint}", tint), "{tint}", ToLower(tint));
}

// Colours are resolved in all the drawings, not just in the symbol being painted, so one unknown
// name anywhere stops the picture.
std::string WithColours(std::string_view svg, const Palette& palette, const std::string& tint) {
    constexpr std::string_view kTint = "tint";
    const std::string ramp = ToLower(tint);
    return ReplaceBetween(svg, "var(--", ")", [&](std::string_view variable) {
        std::string name(variable);
        // With the tint "Sea", "tint-dark" becomes "sea-dark" and "tint" becomes "sea".
        if (name.starts_with(kTint)) name.replace(0, kTint.size(), ramp);
        const auto colour = palette.find(name);
        if (colour == palette.end()) throw std::runtime_error(fmt::format("the palette has no \"{}\"", name));
        return colour->second;
    });
}

// The blank-separated values of an attribute in a start tag; none when it is absent.
template <typename Value>
std::vector<Value> Attribute(const std::string& tag, const char* name) {
    std::smatch match;
    // The blank before the name keeps "id" from matching the end of a longer attribute such as
    // "data-id".
    if (!std::regex_search(tag, match, std::regex(fmt::format(R"re(\s{}="([^"]*)")re", name)))) return {};
    std::istringstream values(match[1]);
    // Reading stops at the first value that does not parse: "0,0,4,4" read as numbers yields just
    // one. Callers therefore have to check the count.
    return {std::istream_iterator<Value>(values), {}};
}

std::vector<std::string> SymbolTags(std::string_view sheet) {
    std::vector<std::string> tags;
    // Used only to visit the matches; the text it returns is dropped. Each tag keeps the blank
    // after "<symbol", which the search for an attribute relies on.
    ReplaceBetween(sheet, "<symbol", ">", [&](std::string_view attributes) {
        tags.emplace_back(attributes);
        return "";
    });
    return tags;
}

// A picture of the size, pivot and border that a <symbol> tag asks for, still blank.
Picture Measure(const std::string& tag) {
    const auto id = Attribute<std::string>(tag, "id");
    const auto box = Attribute<float>(tag, "viewBox");
    const auto border = Attribute<float>(tag, "data-border");
    const auto density = Attribute<float>(tag, "data-density");
    // An id with a blank in it yields two values and is refused like a missing one. A border may
    // be absent, but not incomplete.
    if (id.size() != 1 || box.size() != 4 || (!border.empty() && border.size() != 4)) {
        throw std::runtime_error(fmt::format("<symbol{}> needs an id, and four numbers to a viewBox or border", tag));
    }

    Picture picture;
    picture.name = id[0];
    picture.density = density.empty() ? kDefaultDensity : density[0];
    const auto texels = [&](float pixels) { return static_cast<int>(std::lround(pixels * picture.density)); };
    const int width = texels(box[2]);
    const int height = texels(box[3]);
    // Also keeps zero out of the divisions for the pivot below.
    if (std::min(width, height) < 1 || std::max(width, height) > kLongestSide) {
        throw std::runtime_error(fmt::format("\"{}\" would be {} by {} texels", id[0], width, height));
    }
    picture.raster = {width, height, std::vector<Raster::Texel>(static_cast<std::size_t>(width) * height)};
    // The pivot is the drawing's origin as a fraction of the size, counted from the bottom left,
    // while SVG counts y downwards. A viewBox of "-2 -1 8 10" gives 0.25 and 0.9.
    picture.pivot = {-box[0] / box[2], 1 + box[1] / box[3]};
    if (!border.empty()) picture.border = {texels(border[0]), texels(border[1]), texels(border[2]), texels(border[3])};
    return picture;
}

[[noreturn]] void ThrowAndFree(GError* error) {
    // Frees the error as the exception leaves, after its message has been copied into it.
    const std::unique_ptr<GError, decltype(&g_error_free)> owner(error, g_error_free);
    throw std::runtime_error(error->message);
}

// Cairo keeps premultiplied ARGB in native words.
Raster::Texel Straightened(const Raster::Texel& premultiplied) {
    std::uint32_t word = 0;
    // Reading the bytes as one native word makes the shifts below right for either byte order.
    std::memcpy(&word, premultiplied.data(), sizeof word);
    const std::uint32_t alpha = word >> 24;
    // Nothing to divide by, and the colour of a clear texel is unknown; BleedColours fills it in
    // later.
    if (alpha == 0) return {};
    const auto channel = [&](int shift) {
        // Half of alpha is added to round to the nearest value. A red of 51 under an alpha of 51
        // gives (13005 + 25) / 51, which is 255. The minimum guards against a channel larger than
        // its alpha.
        return static_cast<std::uint8_t>(std::min(((word >> shift & 0xFF) * 255 + alpha / 2) / alpha, 255u));
    };
    return {channel(16), channel(8), channel(0), static_cast<std::uint8_t>(alpha)};
}

void DrawSymbol(const std::string& drawings, const std::string& id, Raster& raster) {
    // The drawings sit in defs, where they stay invisible, and a single use element shows the
    // wanted symbol, scaled from its viewBox to the full raster.
    const std::string svg = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" color-interpolation-filters="sRGB" )"
        R"(stroke-linecap="round" stroke-linejoin="round"><defs>{2}</defs><use href="#{3}" width="{0}" height="{1}"/></svg>)",
        raster.width, raster.height, drawings, id);
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> document(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
    if (!document) ThrowAndFree(error);

    // Cairo draws straight into the raster's own texels and does not own them, so the vector must
    // not be resized while the surface lives. Rows follow each other without gaps, hence the
    // stride.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(raster.texels.front().data(), CAIRO_FORMAT_ARGB32, raster.width,
                                            raster.height, raster.width * static_cast<int>(sizeof(Raster::Texel))),
        cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
    const RsvgRectangle viewport{0, 0, static_cast<double>(raster.width), static_cast<double>(raster.height)};
    if (!rsvg_handle_render_document(document.get(), context.get(), &viewport, &error)) ThrowAndFree(error);
    // Cairo may hold back drawing until it is flushed, so this has to come before the texels are
    // read and converted in place.
    cairo_surface_flush(surface.get());
    std::ranges::transform(raster.texels, raster.texels.begin(), Straightened);
}

// Gives the clear texels around a shape its colour. Left black, they would be filtered into a dark fringe.
void BleedColours(Raster& raster) {
    // Marks the texels that have a colour to pass on. Alpha cannot serve for this later, as filled
    // texels stay clear.
    std::vector<char> coloured(raster.texels.size());
    std::ranges::transform(raster.texels, coloured.begin(), [](const Raster::Texel& texel) { return texel[3] != 0; });
    const int count = static_cast<int>(coloured.size());
    for (int pass = 0; pass < kBleedTexels; ++pass) {
        // Each pass widens the coloured area by one texel on every side. The steps along the rows
        // come first, so those along the columns fill the corners in the same pass.
        for (const int step : {1, -1, raster.width, -raster.width}) {
            // Without the copy, a texel filled in this sweep would pass its colour on at once, and
            // a step of -1 would run to the end of the row.
            const std::vector<char> before = coloured;
            // The bounds keep both texels inside the raster: a step of -1 starts at 1, and a step
            // of 1 ends before the last texel.
            for (int to = std::max(0, -step); to < std::min(count, count - step); ++to) {
                const int from = to + step;
                if (before[to] || !before[from]) continue;
                // In a raster 16 wide, texels 15 and 16 are neighbours in the list but lie at
                // opposite ends of two rows.
                if (std::abs(step) == 1 && from / raster.width != to / raster.width) continue;
                // Only the three colour channels are copied, so the picture looks the same when
                // drawn unscaled.
                std::copy_n(raster.texels[from].begin(), 3, raster.texels[to].begin());
                coloured[to] = true;
            }
        }
    }
}

// librsvg silently draws nothing for a reference that leads nowhere.
void CheckReferences(const std::string& svg) {
    const auto check = [&](std::string_view id) {
        // An id with a brace still waits for its tint and is let through. The blank before "id"
        // keeps longer attribute names from counting.
        const bool known = id.find('{') != id.npos || svg.find(fmt::format(" id=\"{}\"", id)) != svg.npos;
        if (!known) throw std::runtime_error(fmt::format("nothing has the id \"{}\"", id));
        return "";
    };
    ReplaceBetween(svg, "href=\"#", "\"", check);
    ReplaceBetween(svg, "url(#", ")", check);
}

std::vector<fs::path> SheetsOf(const fs::path& source) {
    if (!fs::is_directory(source)) return {source};
    std::vector<fs::path> sheets;
    for (const auto& entry : fs::directory_iterator(source)) {
        if (entry.path().extension() == ".svg") sheets.push_back(entry.path());
    }
    // The order in which a folder is listed is unspecified; sorting makes the pictures come out
    // the same everywhere.
    std::ranges::sort(sheets);
    return sheets;
}

}  // namespace

Painter::Painter(const fs::path& artFolder)
    : mSharedDrawings(WithoutComments(Files::ReadText(artFolder / kSharedFile))) {
    const std::string css = Files::ReadText(artFolder / kPaletteFile);
    // A value runs up to its semicolon, so a declaration without one is not picked up. Names are
    // kept as written, but tints are looked up in lower case, so the colours of a tint need
    // lower-case names.
    const std::regex variable(R"(--([\w-]+):\s*([^;]+);)");
    for (std::sregex_iterator match(css.begin(), css.end(), variable), end; match != end; ++match) {
        // A later declaration of the same name replaces the earlier one.
        mPalette[(*match)[1]] = (*match)[2];
    }
}

std::vector<fs::path> Painter::CommonFiles(const fs::path& artFolder) {
    return {artFolder / kPaletteFile, artFolder / kSharedFile};
}

std::vector<Picture> Painter::Paint(const fs::path& source) const {
    std::vector<Picture> pictures;
    for (const fs::path& path : SheetsOf(source)) {
        const std::string sheet = Files::ReadText(path);
        // One faulty sheet ends the whole call, and the pictures of the sheets before it are
        // dropped.
        try {
            std::ranges::move(PaintSheet(WithoutComments(sheet)), std::back_inserter(pictures));
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(fmt::format("{}: {}", path.string(), error.what()));
        }
    }
    return pictures;
}

std::vector<Picture> Painter::PaintSheet(const std::string& sheet) const {
    // The sheet comes first, so that the line numbers of its syntax errors are its own.
    const std::string drawings = sheet + mSharedDrawings;
    CheckReferences(drawings);

    std::vector<Picture> pictures;
    // Only the sheet's own symbols become pictures; those in the shared drawings can be used but
    // are not painted by themselves.
    for (const std::string& tag : SymbolTags(sheet)) {
        auto tints = Attribute<std::string>(tag, "data-tints");
        // An untinted symbol is painted once, and "{Tint}" or "var(--tint)" in it then resolves to
        // white.
        if (tints.empty()) tints = {"White"};
        for (const std::string& tint : tints) {
            // Tag and drawings get the same tint name, so the picture's name is also the id by
            // which DrawSymbol finds the symbol.
            Picture picture = Measure(WithTintName(tag, tint));
            // Tint names go in before colours, so that "var(--{tint}-dark)" is complete when it is
            // looked up.
            DrawSymbol(WithColours(WithTintName(drawings, tint), mPalette, tint), picture.name, picture.raster);
            BleedColours(picture.raster);
            pictures.push_back(std::move(picture));
        }
    }
    return pictures;
}

}  // namespace kw
