/*
 * Draws a sheet of tile pictures with cairo and writes it as one PNG. Tiles builds the table from
 * id to Tile, which holds sprite names and placement but no pixels. Paint renders the atlases,
 * indexes their pictures by name, then walks the table: it clips to the tile's square, moves the
 * origin to its middle and scales to UI pixels, so that DrawMark and DrawLayer need not know the
 * tile's place. Layers count y upwards while cairo counts it downwards, and DrawLayer converts
 * between them; the marks are given in cairo's direction.
 */
#include "pack/LevelTiles.h"

#include <array>
#include <map>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include <cairo.h>
#include <fmt/format.h>

#include "art/Painter.h"
#include "board/BlockType.h"
#include "pack/ContentLayout.h"

namespace kw::LevelTiles {
namespace {

namespace fs = std::filesystem;

// A cell of the board is about this many UI pixels across, as the items are drawn.
constexpr double kCellUnits = 68;
// The big items are drawn about their middle, which is where their cells meet.
constexpr double kHalfCell = 33;

// Indexed by colour number, which is also the offset of a tile id within its colour family, so the
// order must not change.
constexpr std::array<std::string_view, 6> kTints = {"Yellow", "Red", "Blue", "Green", "Purple", "Orange"};
constexpr std::array<std::string_view, 6> kBalloonTints = {"yellow", "red", "blue", "green", "purple", "orange"};

// One picture of a tile, placed from the tile's middle in UI pixels, y up.
struct Layer {
    // Must be the name of a picture in one of the atlases that Paint loads, or DrawLayer throws.
    std::string sprite;
    double scale = 1;
    double x = 0;
    double y = 0;
    // Anticlockwise, about the picture's pivot.
    double degrees = 0;
    double alpha = 1;
    Color tint = kWhite;
};

// What is drawn by hand rather than from a sprite.
enum class Mark { None, EmptyCell, DropGroup, FallArrow };

// The mark is drawn first and the layers over it, from first to last. The number matters to
// DropGroup alone.
struct Tile {
    std::vector<Layer> layers;
    Mark mark = Mark::None;
    int number = 0;
};

constexpr double kFillerAlpha = 0.35;
constexpr double kBadgeScale = 0.42;
constexpr double kBadgeOffset = 20;

// Sits at the lower right, as y is up in a Layer and its offset is negated.
Layer Badge(std::string sprite) {
    return {.sprite = std::move(sprite), .scale = kBadgeScale, .x = kBadgeOffset, .y = -kBadgeOffset};
}

std::string Cube(int color) {
    return fmt::format("Blocks-Cube-{}-0", kTints.at(color));
}

// Tinted as the game tints it; the seventh is the colourless one.
std::vector<Layer> Lawnmower(double degrees, int color) {
    const Color tint = BlockTypeExtension::AsColoredSprite(color < kMatchColorCount ? static_cast<MatchColorType>(color)
                                                                                    : MatchColorType::None);
    std::vector<Layer> layers;
    for (const char* sprite : {"Mower-Shadow", "Mower-Chassis", "Mower-Body", "Mower-Grip"}) {
        layers.push_back(
            {.sprite = sprite, .degrees = degrees, .tint = sprite == std::string_view("Mower-Body") ? tint : kWhite});
    }
    return layers;
}

// Tile ids as the level reader takes them. A big item's first tile shows it whole, and the tiles that it covers
// besides show it faded, except the big doll's, which show their quarter of it.
std::map<int, Tile> Tiles() {
    std::map<int, Tile> tiles;
    // Adds a layer rather than replacing those present, so calling it twice for an id would stack
    // two pictures.
    const auto one = [&](int id, std::string sprite, double alpha = 1) {
        tiles[id].layers.push_back({.sprite = std::move(sprite), .alpha = alpha});
    };
    // Colour 2, for example, fills the blue tiles 3, 43, 73, 183, 124 and 133.
    for (int color = 0; color < 6; ++color) {
        one(1 + color, Cube(color));
        one(41 + color, fmt::format("WindMill-{}", kTints[color]));
        one(71 + color, fmt::format("Blocks-Cactus-{}", kTints[color]));
        // Reads the sprite name back from the tile filled just above, so it must follow it. The
        // smaller cactus is drawn over the larger one, up and to the right.
        tiles[181 + color].layers = {{.sprite = tiles[71 + color].layers[0].sprite, .x = -6, .y = -4},
                                     {.sprite = tiles[71 + color].layers[0].sprite, .scale = 0.7, .x = 12, .y = 10}};
        one(122 + color, fmt::format("Blocks-Balloon-{}", kBalloonTints[color]));
        tiles[131 + color].layers = {{.sprite = "Blocks-Item-Duck-Goal", .scale = 0.8, .alpha = 0.6},
                                     Badge(Cube(color))};
    }
    for (int facing = 0; facing < 4; ++facing) {
        // Up, right, down and left; the game turns them anticlockwise.
        constexpr std::array<double, 4> kDegrees = {0, 270, 180, 90};
        for (int color = 0; color <= 6; ++color) {
            // Facing 1 with colour 3 is tile 141 + 10 + 3 = 154, turned by 270 degrees.
            Tile& tile = tiles[141 + 10 * facing + color];
            tile.layers = Lawnmower(kDegrees[facing], color);
        }
    }
    one(7, "Blocks-jar");
    one(8, "Blocks-Item-bottle-1");
    one(9, "Blocks-Item-wood-3");
    one(14, "Blocks-Item-Pumpkin");
    one(21, "Blocks-coconut-1");
    one(23, "Bomb");
    one(25, "Blocks-Item-ball-r-3");
    one(27, "Blocks-Item-SnowGlobe");
    one(34, "Blocks-Item-Lego-0");
    one(35, "Blocks-Ball-1");
    one(36, "Rocket");
    tiles[38].layers = {{.sprite = "Rocket", .degrees = 90}};
    one(55, "Blocks-Item-PaperPlane");
    one(56, "Blocks-Item-Ice-1");
    one(57, "Blocks-Item-SuperIce");
    one(58, "Blocks-Item-Vase-3");
    one(59, "Blocks-Item-Mimic-cube");
    // The first four toys cross over: tile 61 is the third, 63 the first.
    tiles[61].layers = {{.sprite = "Blocks-Item-Toy-3"}};
    tiles[62].layers = {{.sprite = "Blocks-Item-Toy-4"}};
    tiles[63].layers = {{.sprite = "Blocks-Item-Toy-1"}};
    tiles[64].layers = {{.sprite = "Blocks-Item-Toy-2"}};
    for (const int toy : {6, 7, 8}) tiles[60 + toy].layers = {{.sprite = fmt::format("Blocks-Item-Toy-{}", toy)}};

    // The big doll: its own cell lower left, then the one above, above right and right.
    const std::array<std::array<double, 2>, 4> kQuarters = {{{1, 1}, {1, -1}, {-1, -1}, {-1, 1}}};
    // Each of the four tiles draws the whole doll, moved so that its own quarter falls inside the
    // tile; the clip in Paint cuts off the rest. Tile 51, the lower left cell, moves it by (33,
    // 33), up and to the right.
    for (int quarter = 0; quarter < 4; ++quarter) {
        tiles[51 + quarter].layers = {{.sprite = "Blocks-Item-Toy-5",
                                       .x = kQuarters[quarter][0] * kHalfCell,
                                       .y = kQuarters[quarter][1] * kHalfCell}};
    }
    const auto big = [&](int id, std::vector<int> fillers, const char* sprite) {
        one(id, sprite);
        for (const int filler : fillers) one(filler, sprite, kFillerAlpha);
    };
    big(28, {29, 30, 31}, "Blocks-jar-r");
    big(81, {82, 83, 84}, "Blocks-Item-castle");
    big(85, {86, 87, 88}, "Blocks-Item-EasterEgg");
    // The nine ids are consecutive, and the opaque one is in the middle rather than first.
    big(115, {111, 112, 113, 114, 116, 117, 118, 119}, "Blocks-Item-Duck-Goal");
    one(15, "Blocks-Item-EasterEgg");
    one(191, "Blocks-Item-Magent");

    // Covers. Tile 39 is also an egg, but it is met in the bubble layer.
    one(24, "Blocks-Item-bars-1");
    one(26, "Blocks-Item-bars-2");
    one(37, "Blocks-Item-Bubble-1");
    one(39, "Blocks-Item-Bubble-2");
    one(195, "Blocks-Item-BinaryStone");
    tiles[196].layers = {{.sprite = "Blocks-Item-BinaryStone", .alpha = 0.55}};

    tiles[101].mark = Mark::EmptyCell;
    tiles[202].mark = Mark::FallArrow;
    // Group 1 is tile 90 and group 10 is tile 99.
    for (int group = 1; group <= 10; ++group) tiles[89 + group] = {.mark = Mark::DropGroup, .number = group};
    return tiles;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Cairo takes premultiplied texels in the machine's order.
Surface SurfaceOf(const Raster& raster, Color tint) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, raster.width, raster.height),
                    cairo_surface_destroy);
    // Cairo asks for a flush before its pixels are touched directly, and for mark_dirty afterwards
    // so that it does not use stale ones.
    cairo_surface_flush(surface.get());
    unsigned char* rows = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < raster.height; ++y) {
        // Rows are found by the stride, as cairo may pad them beyond four bytes a pixel.
        auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < raster.width; ++x) {
            const auto& [r, g, b, a] = raster.At(x, y);
            // Tints and multiplies by alpha in one step, dropping the fraction: 200 at alpha 128
            // and factor 1 gives 100. Factors must lie between 0 and 1, since a result above 255
            // would spill into the next channel's bits.
            const auto premultiplied = [a](std::uint8_t value, float factor) {
                return static_cast<std::uint32_t>(value * factor * a / 255);
            };
            row[x] = static_cast<std::uint32_t>(a) << 24 | premultiplied(r, tint.r) << 16 |
                     premultiplied(g, tint.g) << 8 | premultiplied(b, tint.b);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

void DrawLayer(cairo_t* cairo, const Layer& layer, const std::map<std::string, const Picture*, std::less<>>& pictures) {
    const auto found = pictures.find(layer.sprite);
    if (found == pictures.end()) throw std::runtime_error(fmt::format("no picture is named \"{}\"", layer.sprite));
    const Picture& picture = *found->second;
    const Surface surface = SurfaceOf(picture.raster, layer.tint);
    // The density is picture pixels per UI pixel: 100 pixels at density 2 make 50 units.
    const double width = picture.raster.width / picture.density;
    const double height = picture.raster.height / picture.density;

    cairo_save(cairo);
    // Moving before turning and scaling keeps the offset itself unturned and unscaled.
    cairo_translate(cairo, layer.x, -layer.y);
    cairo_rotate(cairo, -layer.degrees * std::numbers::pi / 180);
    cairo_scale(cairo, layer.scale / picture.density, layer.scale / picture.density);
    // Coordinates are picture pixels by now. The pivot is a fraction with y from the bottom, hence
    // 1 - y: for a 100 by 80 picture, the pivot (0.5, 0.25) puts the top left corner at (-50,
    // -60).
    cairo_set_source_surface(cairo, surface.get(), -picture.pivot.x * width * picture.density,
                             -(1 - picture.pivot.y) * height * picture.density);
    cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_BEST);
    cairo_paint_with_alpha(cairo, layer.alpha);
    cairo_restore(cairo);
}

// Leaves a path about the origin for the caller to fill or stroke. Cairo joins the corner arcs
// with straight lines; the new sub-path keeps it from also drawing a line from an earlier point.
void RoundedSquare(cairo_t* cairo, double half, double radius) {
    cairo_new_sub_path(cairo);
    const double inner = half - radius;
    constexpr double kQuarterTurn = std::numbers::pi / 2;
    cairo_arc(cairo, inner, -inner, radius, -kQuarterTurn, 0);
    cairo_arc(cairo, inner, inner, radius, 0, kQuarterTurn);
    cairo_arc(cairo, -inner, inner, radius, kQuarterTurn, 2 * kQuarterTurn);
    cairo_arc(cairo, -inner, -inner, radius, 2 * kQuarterTurn, 3 * kQuarterTurn);
    cairo_close_path(cairo);
}

void DrawMark(cairo_t* cairo, const Tile& tile) {
    switch (tile.mark) {
        case Mark::None: return;
        case Mark::EmptyCell:
            RoundedSquare(cairo, 30, 8);
            cairo_set_source_rgba(cairo, 0.35, 0.55, 0.85, 0.35);
            cairo_fill(cairo);
            return;
        case Mark::DropGroup: {
            RoundedSquare(cairo, 28, 10);
            cairo_set_source_rgb(cairo, 0.98, 0.85, 0.35);
            // Keeps the path, which the outline below still needs.
            cairo_fill_preserve(cairo);
            cairo_set_source_rgb(cairo, 0.6, 0.4, 0.1);
            cairo_set_line_width(cairo, 3);
            cairo_stroke(cairo);
            cairo_select_font_face(cairo, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            cairo_set_font_size(cairo, 20);
            const std::string text = fmt::format("?{}", tile.number);
            cairo_text_extents_t extents;
            cairo_text_extents(cairo, text.c_str(), &extents);
            // Centres the ink rather than the advance: with a width of 24 and a bearing of 2 the
            // pen starts at -14, and the ink spans -12 to 12.
            cairo_move_to(cairo, -extents.width / 2 - extents.x_bearing, -extents.height / 2 - extents.y_bearing);
            cairo_show_text(cairo, text.c_str());
            return;
        }
        case Mark::FallArrow:
            cairo_move_to(cairo, -10, -26);
            cairo_line_to(cairo, 10, -26);
            cairo_line_to(cairo, 10, 4);
            cairo_line_to(cairo, 24, 4);
            cairo_line_to(cairo, 0, 28);
            cairo_line_to(cairo, -24, 4);
            cairo_line_to(cairo, -10, 4);
            cairo_close_path(cairo);
            cairo_set_source_rgb(cairo, 0.2, 0.7, 0.35);
            cairo_fill_preserve(cairo);
            cairo_set_source_rgb(cairo, 0.1, 0.35, 0.15);
            cairo_set_line_width(cairo, 3);
            cairo_stroke(cairo);
            return;
    }
}

}  // namespace

void Paint(const fs::path& contentRoot, const fs::path& picture) {
    const fs::path art = contentRoot / kArtFolder;
    const Painter painter(art);
    std::vector<Picture> painted;
    for (const char* atlas : {"BlocksCube", "BlocksItem", "WindMill"}) {
        std::vector<Picture> sheet = painter.Paint(art / "atlases" / atlas);
        std::move(sheet.begin(), sheet.end(), std::back_inserter(painted));
    }
    // Holds pointers into `painted`, so it is built after the last atlas is appended; growing the
    // vector later could leave them dangling. Of pictures with the same name the first is kept.
    std::map<std::string, const Picture*, std::less<>> pictures;
    for (const Picture& each : painted) pictures.emplace(each.name, &each);

    // A new surface is transparent, which leaves ids without a tile blank. It measures 928 by 754
    // pixels.
    const Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kColumns * kTilePixels, kRows * kTilePixels),
                        cairo_surface_destroy);
    const Context cairo(cairo_create(sheet.get()), cairo_destroy);
    for (const auto& [id, tile] : Tiles()) {
        // The tile set's first tile is id 1, as the levels' only tile set starts there.
        const int index = id - 1;
        // The sheet has 16 * 13 = 208 places, so ids must lie in 1 to 208.
        if (index < 0 || index >= kColumns * kRows) throw std::logic_error("a tile lies outside the tile set");
        cairo_save(cairo.get());
        // Tile 42 has index 41, hence column 9 and row 2: its square starts at (522, 116) and its
        // middle is (551, 145). The clip keeps large pictures out of the neighbouring tiles until
        // cairo_restore lifts it.
        cairo_rectangle(cairo.get(), index % kColumns * kTilePixels, index / kColumns * kTilePixels, kTilePixels,
                        kTilePixels);
        cairo_clip(cairo.get());
        cairo_translate(cairo.get(), (index % kColumns + 0.5) * kTilePixels, (index / kColumns + 0.5) * kTilePixels);
        cairo_scale(cairo.get(), kTilePixels / kCellUnits, kTilePixels / kCellUnits);
        DrawMark(cairo.get(), tile);
        for (const Layer& layer : tile.layers) DrawLayer(cairo.get(), layer, pictures);
        cairo_restore(cairo.get());
    }
    // Made absolute first, as a bare file name has no parent folder to create.
    fs::create_directories(fs::absolute(picture).parent_path());
    // Written beside the target and then renamed, so that a failed write leaves the former picture
    // in place.
    const fs::path temporary = fs::path(picture).concat(".tmp");
    if (cairo_surface_write_to_png(sheet.get(), temporary.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(fmt::format("cannot write {}", picture.string()));
    }
    fs::rename(temporary, picture);
}

}  // namespace kw::LevelTiles
