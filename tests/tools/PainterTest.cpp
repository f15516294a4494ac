/*
 * These tests write a tiny art folder, paint it and compare single texels, sizes and error texts
 * with values worked out by hand. The painter tests all go through one fixture, whose helper
 * writes palette, shared drawing and sheet before it builds a fresh painter. The atlas tests need
 * no files: they make plain one-colour pictures and hand them straight to the packer.
 */
#include "art/Painter.h"

#include <gmock/gmock.h>

#include "art/PackedAtlas.h"
#include "engine/core/Files.h"
#include "support/TempDir.h"

namespace kw {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class PainterTest : public testing::Test {
protected:
    // The symbols are wrapped in a bare svg element. The shared square covers 0 to 4 on both axes,
    // so the viewBox of a symbol alone decides where it lands in the raster.
    std::vector<Picture> Paint(const std::string& symbols) {
        Files::Replace(mArt / "palette.css", ":root { --red: #ff0000; --red-dark: #800000; --sea-dark: #000080; }");
        Files::Replace(mArt / "shared.svg", R"(<svg><rect id="square" width="4" height="4"/></svg>)");
        Files::Replace(mArt / "sheet.svg", "<svg>" + symbols + "</svg>");
        return Painter(mArt.Path()).Paint(mArt / "sheet.svg");
    }

    TempDir mArt;
};

TEST_F(PainterTest, ASymbolGivesOnePictureForEachTint) {
    // The symbol inside the comment must not be counted, or there would be more than two pictures.
    const auto pictures = Paint(R"svg(
        <!-- <symbol id="Retired" viewBox="0 0 1 1"/> -->
        <symbol id="{Tint}-{tint}" viewBox="-2 -1 8 10" data-border="1 2 3 4" data-tints="Red Sea">
          <use href="#square" fill="var(--tint-dark)"/>
        </symbol>)svg");

    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].name, "Red-red");
    EXPECT_EQ(pictures[1].name, "Sea-sea");
    // At two texels to a unit, the viewBox origin of -2 -1 moves the square's corner to texel 4,
    // 2. The texel left of it has to stay clear.
    EXPECT_THAT(pictures[0].raster.At(4, 2), ElementsAre(128, 0, 0, 255));
    EXPECT_THAT(pictures[1].raster.At(4, 2), ElementsAre(0, 0, 128, 255));
    EXPECT_EQ(pictures[1].raster.At(3, 2)[3], 0);
    EXPECT_THAT(pictures[1].raster, FieldsAre(16, 20, testing::_));
    EXPECT_THAT(pictures[1].border, FieldsAre(2, 4, 6, 8));
    // The origin lies 2 of 8 units from the left, which is 0.25, and 1 of 10 units below the top,
    // which is 0.9 counted from the bottom.
    EXPECT_FLOAT_EQ(pictures[1].pivot.x, 0.25f);
    EXPECT_FLOAT_EQ(pictures[1].pivot.y, 0.9f);
}

TEST_F(PainterTest, FaintAndClearTexelsKeepTheColourOfTheShape) {
    const auto pictures = Paint(R"svg(
        <symbol id="Veil" viewBox="-2 -2 8 8" data-density="1">
          <use href="#square" fill="var(--red)" opacity=".2"/>
        </symbol>)svg");

    EXPECT_THAT(pictures.at(0).raster.At(3, 3), ElementsAre(255, 0, 0, 51));
    // The square fills texels 2 to 5 both ways, so the corner at 0, 7 lies two steps away
    // diagonally. It takes on the red but keeps an alpha of zero.
    EXPECT_THAT(pictures.at(0).raster.At(0, 7), ElementsAre(255, 0, 0, 0));
}

TEST_F(PainterTest, FaultsNameTheSheetAndTheCause) {
    const std::pair<const char*, const char*> cases[] = {
        {R"svg(<symbol id="A" viewBox="0 0 4 4" fill="var(--mauve)"/>)svg", "mauve"},
        {R"svg(<symbol id="A" viewBox="0 0 4 4"><use href="#circle"/></symbol>)svg", "circle"},
        {R"svg(<symbol id="A" viewBox="0 0 4 4" filter="url(#haze)"/>)svg", "haze"},
        {R"svg(<symbol id="A" viewBox="0 0 4"/>)svg", "four numbers"},
        {R"svg(<symbol id="A" viewBox="0 0 0 4"/>)svg", "0 by 8"},
        {R"svg(<symbol id="A" viewBox="0 0 4 4"><g></symbol>)svg", "XML"},
    };
    for (const auto& fault : cases) {
        EXPECT_THAT([&] { Paint(fault.first); },
                    ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("sheet.svg"), HasSubstr(fault.second))));
    }
}

// The shade serves as both name and colour, so texel 0, 0 stands for the whole picture and a wrong
// neighbour shows up as another red.
Picture Plain(std::uint8_t shade, int width, int height) {
    return {std::to_string(shade), {width, height, std::vector(width * height, Raster::Texel{shade, 0, 0, 255})}};
}

TEST(PackedAtlasTest, EverySpriteLiesWholeWithinItsOwnRepeatedEdge) {
    std::vector<Picture> pictures;
    // Widths run from 1 to 90 and heights from 1 to 70 in a scattered order; the first picture is
    // 38 by 54.
    for (int i = 1; i <= 40; ++i) pictures.push_back(Plain(i, 1 + i * 37 % 90, 1 + i * 53 % 70));

    const PackedAtlas atlas = PackAtlas(pictures);

    ASSERT_EQ(atlas.entries.size(), pictures.size());
    EXPECT_LE(atlas.raster.texels.size(), 512u * 512u);
    for (const auto& [picture, left, top] : atlas.entries) {
        // Two texels beyond each edge are checked as well, half of the packer's padding.
        for (int y = -2; y < picture.raster.height + 2; ++y) {
            for (int x = -2; x < picture.raster.width + 2; ++x) {
                ASSERT_EQ(atlas.raster.At(left + x, top + y), picture.raster.At(0, 0)) << picture.name;
            }
        }
    }
}

TEST(PackedAtlasTest, TwinsAndOversizedSpritesAreRefused) {
    // The twins differ in size, so sorting by height leaves the 6 by 6 picture between them. They
    // meet only once the entries are sorted by name.
    EXPECT_THROW(PackAtlas({Plain(1, 4, 4), Plain(2, 6, 6), Plain(1, 8, 8)}), std::runtime_error);
    // With its padding the slot is 4104 texels wide, more than the widest atlas.
    EXPECT_THROW(PackAtlas({Plain(1, 4096, 1)}), std::runtime_error);
}

}  // namespace
}  // namespace kw
