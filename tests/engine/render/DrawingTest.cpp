/*
 * Renders small scenes and compares pixels of the result with colours worked out by hand. The
 * fixture sets up a 64 by 64 screen and a camera on which one world unit is one pixel, so a world
 * point (x, y) shows at column 32 + x and row 32 - y. Sprites, materials and atlases are made in
 * memory, a screenshot draws the scene, and frame statistics tell how many quads and draw calls it
 * took. The last test loads a whole screen from the packaged resources instead.
 */
#include "engine/core/Files.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/effects/LineRenderer.h"
#include "support/Pixels.h"
#include "support/ResourcesTest.h"

namespace kw {
namespace {

constexpr int kSide = 64;
constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// Red and green above, blue and white below.
Image Quarters() {
    Image image({2, 2});
    std::ranges::transform(std::array{kRed, kGreen, kBlue, kWhite}, image.Pixels().begin(), ToRgba8);
    return image;
}

std::shared_ptr<Sprite> SpriteOf(Image image, float width, Sampling sampling = {.filter = FilterMode::Point}) {
    // Density is in texels per world unit: 2 texels over a width of 64 give 1/32. It has to be
    // worked out before the image is moved into the texture.
    const float density = image.Width() / width;
    return Sprite::OfWholeTexture(Texture::FromImage(std::move(image), sampling), Vec2(0.5f), density);
}

// Goes through the asset loader, so a material is read from JSON just as a stored one would be,
// and bad properties throw here.
std::shared_ptr<Material> MaterialFrom(std::string_view json) {
    return std::static_pointer_cast<Material>(Asset::Make("Material", "Test", json, {}, nullptr));
}

// White quads over the whole screen, seen through clip regions.
class Curtain : public Renderer {
    KW_TYPE(Curtain, Renderer);

public:
    std::vector<ClipRegion> clips;
    std::size_t hiddenQuads = 0;

protected:
    void Submit(DrawList& list) override {
        // The visible quad is the last one. With hidden quads in front of it, it shows only if
        // drawing reaches the very end of the list.
        const std::span<Quad> quads = list.AddQuads({.clips = clips}, GetSortKey(), hiddenQuads + 1);
        std::ranges::fill(quads, Quad());
        quads.back() = MakeQuad({}, Rect::Around({}, Vec2(kSide)), {}, Rgba8(255));
    }
};

KW_DEFINE_TYPE(Curtain) {}

// A square screen on which a world unit is a pixel.
class DrawingTest : public EngineTest {
protected:
    DrawingTest() { mOptions.width = mOptions.height = kSide; }

    void SetUp() override {
        EngineTest::SetUp();
        mCamera = AddCamera();
        // 32 units above and below the middle make 64 units on 64 pixels.
        mCamera->halfHeight = kSide / 2;
    }

    static SpriteRenderer& Add(std::shared_ptr<Sprite> sprite, Vec3 position = {}) {
        auto& renderer = SceneObject::Create("Sprite").AddComponent<SpriteRenderer>();
        renderer.SetSprite(std::move(sprite));
        renderer.Owner().SetPosition(position);
        return renderer;
    }

    // With a texture of its own.
    static SpriteRenderer& AddSquare(Color color, Vec3 position = {}, float side = kSide) {
        return Add(SpriteOf(Image({1, 1}, ToRgba8(color)), side), position);
    }

    static Rgba8 Centre() { return Screenshot().At(kSide / 2, kSide / 2); }

    Ref<Camera> mCamera;
};

TEST_F(DrawingTest, SortsByLayerThenOrderThenQueueThenDistance) {
    // In the cases for layer, order and queue, what ranks lower speaks for the object behind. In
    // "layer" it has the higher order, the higher queue and the nearer position, and must still
    // lose to the Default layer. A rule applied in the wrong place therefore turns the centre red.
    struct Case {
        const char* rule;
        SortKey behind, inFront;
        std::optional<Vec3> axis;
    };
    using enum SortingLayer;
    const Case cases[] = {
        {"layer", {Background, 9999, 4000, {0, 0, -5}}, {Default, -9999, 0, {0, 0, 5}}},
        {"order", {Header, -1, 4000, {0, 0, -5}}, {Header, 1, 0, {0, 0, 5}}},
        {"queue", {Header, 0, 2999, {0, 0, -5}}, {Header, 0, 3000, {0, 0, 5}}},
        {"distance", {.position = {0, 0, 2}}, {.position = {0, 0, 1}}},
        {"distance across 0", {.position = {0, 0, 1}}, {.position = {0, 0, -1}}},
        {"distance below 0", {.position = {0, 0, -1}}, {.position = {0, 0, -2}}},
        {"custom axis", {.position = {0, -1, -5}}, {.position = {0, 1, 5}}, Vec3(0, -1, 0)},
    };
    // The green square is the older one and loses a tie. The cases below put it in front, so age
    // alone cannot make them pass.
    SpriteRenderer& first = AddSquare(kGreen);
    SpriteRenderer& second = AddSquare(kRed);
    EXPECT_THAT(Centre(), IsColor(0xff0000)) << "a tie goes to the later one";

    const auto place = [](SpriteRenderer& renderer, const SortKey& key) {
        renderer.SetSortingLayer(key.layer);
        renderer.SetSortingOrder(key.order);
        // The queue belongs to the material, so a material of its own keeps this change from
        // reaching the other square.
        renderer.OwnMaterial()->SetRenderQueue(key.renderQueue);
        renderer.Owner().SetPosition(key.position);
    };
    for (const Case& test : cases) {
        place(first, test.inFront);
        place(second, test.behind);
        // Without an axis in the case this restores the default. With (0, -1, 0), y 1 counts as
        // nearer than y -1, although the z values say the opposite.
        mCamera->sortAxis = test.axis;
        EXPECT_THAT(Centre(), IsColor(0x00ff00)) << test.rule;
    }
}

TEST_F(DrawingTest, SpritesLieBetweenAndAbovePanels) {
    mCamera->halfHeight = 1;
    const auto white = [](std::string_view) { return Texture::White(); };
    // The four children are centred and 8, 24, 40 and 64 wide, listed from the front to the back
    // so that the order of creation cannot give the right picture. The columns probed below fall
    // one to a ring: 4 meets only the frame, 16 the item from 12 to 52, 24 the goals from 20 to
    // 44, and 32 the icon on top.
    MakeTemplate(R"({"components": {"UiRoot": {"height": 64}}, "children": {
        "Icon": {"components": {"SpriteRenderer": {"sprite": {"texture": "white"}, "size": [8, 64], "color": "#ffffff",
                                                   "sortingLayer": "Header", "sortingOrder": 1}}},
        "Goals": {"components": {"Panel": {"sortingLayer": "Header"},
                                 "TextureWidget": {"texture": "white", "size": [24, 64], "color": "#0000ff"}}},
        "Item": {"components": {"SpriteRenderer": {"sprite": {"texture": "white"}, "size": [40, 64], "color": "#00ff00",
                                                   "sortingLayer": "BlockShape"}}},
        "Frame": {"components": {"TextureWidget": {"texture": "white", "size": 64, "color": "#ff0000"}}}}})",
                 white)
        ->Instantiate();
    Step();
    const Image shot = Screenshot();
    for (const auto& [x, color] : {std::pair(4, 0xff0000), {16, 0x00ff00}, {24, 0x0000ff}, {32, 0xffffff}}) {
        EXPECT_THAT(shot.At(x, 32), IsColor(color)) << x;
    }
}

TEST_F(DrawingTest, DrawsOnlyWhatIsEnabledInRangeAndOnASeenLayer) {
    mCamera->background = kBlue;
    SpriteRenderer& square = AddSquare(kRed, {0, 0, -1});
    EXPECT_THAT(Centre(), IsColor(0xff0000));

    // One unit behind the far plane, so the square must not even be counted as a quad.
    square.Owner().SetPosition({0, 0, mCamera->farPlane + 1});
    Step();
    EXPECT_EQ(Graphics::LastFrame().quads, 0);
    square.Owner().SetPosition({});

    mCamera->cullingMask = Layers::Mask(Layers::kUi);
    EXPECT_THAT(Centre(), IsColor(0x0000ff));
    // The layer is right from here on, so the next check depends on the disabled renderer alone.
    square.Owner().SetLayer(Layers::kUi);
    square.SetEnabled(false);
    EXPECT_THAT(Centre(), IsColor(0x0000ff));
    square.SetEnabled(true);
    EXPECT_THAT(Centre(), IsColor(0xff0000));
    square.Owner().DestroyNow();
    EXPECT_THAT(Centre(), IsColor(0x0000ff));
}

TEST_F(DrawingTest, AStoredAtlasSpriteShowsUprightAroundItsPivot) {
    Image sheet({32, 32});
    for (int y = 0; y < 16; ++y) {
        // Blows the 2 by 2 picture up to blocks of 8 texels, placed off the sheet's corner and
        // diagonal so that a wrong origin or swapped axes would show.
        for (int x = 0; x < 16; ++x) sheet.At(12 + x, 4 + y) = Quarters().At(x / 8, y / 8);
    }
    const auto atlas = Asset::Make("SpriteAtlas", "Atlas", R"({"size": [32, 32], "sprites": [
        {"name": "flag", "rect": [12, 4, 16, 16], "pivot": [0, 0], "density": 0.5}]})",
                                   sheet.EncodePng(), nullptr);
    const auto findAtlas = [&](std::string_view) { return atlas; };
    // At density 0.5 the 16 texels cover 32 units. With the pivot in the lower left corner the
    // sprite fills the upper right quarter of the screen, and flipping both ways turns it about
    // the pivot into the lower left one. Pixel (24, 56) there mirrors (40, 8), so it is red, at
    // half strength over black.
    MakeTemplate(R"({"components": {
        "SpriteRenderer": {"sprite": "Atlas#flag"},
        "SpriteRenderer#2": {"sprite": "Atlas#flag", "flipX": true, "flipY": true, "color": [1, 1, 1, 0.5]}}})",
                 findAtlas)
        ->Instantiate();

    const Image shot = Screenshot();
    EXPECT_THAT(shot.At(40, 8), IsColor(0xff0000));
    EXPECT_THAT(shot.At(56, 8), IsColor(0x00ff00));
    EXPECT_THAT(shot.At(40, 24), IsColor(0x0000ff));
    EXPECT_THAT(shot.At(24, 8), IsColor(0x000000));
    EXPECT_THAT(shot.At(24, 56), IsColor(0x800000));
}

TEST_F(DrawingTest, ShrunkenArtNeitherShimmersNorGetsDarkFringes) {
    // Thin white lines between clear black texels, on white: any darkness comes from the filtering.
    Image lines({256, 256});
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; x += 2) lines.At(x, y) = Rgba8(255);
    }
    // 256 texels on 61 pixels is more than four to one and no whole ratio, so without smaller
    // levels the columns would show uneven lines.
    Add(SpriteOf(lines, 61, {.filter = FilterMode::Trilinear, .mipmaps = true}));
    // Half of the texels are clear, so over black the mean is half white. Over white it must stay
    // white: anything darker would be the black of the clear texels leaking in.
    for (const auto& [background, expected] : {std::pair(kWhite, 0xffffff), {kBlack, 0x808080}}) {
        mCamera->background = background;
        const Image shot = Screenshot();
        for (int x = 4; x < 60; ++x) ASSERT_THAT(shot.At(x, 32), IsColor(expected, 4)) << x;
    }
}

TEST_F(DrawingTest, AWindowHalfAsHighAsTheArtLeavesOutTheLevelsThatItCannotShow) {
    // Red and white columns a texel wide, drawn at two texels to a pixel.
    const auto stored = [](glm::ivec2 size) {
        Image stripes(size);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) stripes.At(x, y) = x % 2 ? Rgba8(255) : Rgba8(255, 0, 0, 255);
        }
        const auto atlas = std::static_pointer_cast<SpriteAtlas>(Asset::Make(
            "SpriteAtlas", "Stripes",
            fmt::format(
                R"({{"size": [{0}, {1}], "sprites": [{{"name": "all", "rect": [0, 0, {0}, {1}], "density": 2}}]}})",
                size.x, size.y),
            stripes.EncodePng(), nullptr));
        return atlas->GetSprite("all");
    };
    struct Upload {
        glm::ivec2 size;
        Image shot;
        std::size_t driverBytes;
    };
    // The screenshot is what uploads the texture, so the driver's bytes are taken before and after
    // it. The object is destroyed again, so that the next sprite is drawn alone.
    const auto upload = [&](const std::shared_ptr<Sprite>& sprite) {
        const std::size_t before = Texture::DriverBytes();
        SpriteRenderer& renderer = Add(sprite);
        Image shot = Screenshot();
        renderer.Owner().DestroyNow();
        return Upload{sprite->GetTexture()->UploadedSize(), std::move(shot), Texture::DriverBytes() - before};
    };

    const std::size_t before = Texture::DriverBytes();
    const auto [fullSize, fullShot, fullBytes] = upload(stored({128, 128}));
    // Art made for 128 pixels on a window of 64 is twice as fine as needed, so one level goes and
    // 128 becomes 64.
    Texture::SetArtHeight(2 * kSide);
    const auto [halfSize, halfShot, halfBytes] = upload(stored({128, 128}));
    // Art for 512 pixels would allow more than one halving, but 96 by 66 stops at 48 by 33,
    // because 33 is odd. A texture made from an image in memory keeps its full size at the same
    // setting.
    Texture::SetArtHeight(8 * kSide);
    const glm::ivec2 oddAfterOneHalving = upload(stored({96, 66})).size;
    const glm::ivec2 madeInMemory =
        upload(SpriteOf(Image({128, 128}), kSide / 2.f, {.filter = FilterMode::Trilinear, .mipmaps = true})).size;
    // The art height is static and would otherwise reach the drawing that follows.
    Texture::SetArtHeight(0);

    EXPECT_EQ(fullSize, glm::ivec2(128));
    EXPECT_EQ(halfSize, glm::ivec2(64));
    EXPECT_EQ(fullBytes, halfBytes + 128 * 128 * sizeof(Rgba8)) << "only the first level is left out";
    EXPECT_EQ(oddAfterOneHalving, glm::ivec2(48, 33));
    EXPECT_EQ(madeInMemory, glm::ivec2(128));
    Step();
    EXPECT_EQ(Texture::DriverBytes(), before) << "the driver's share goes with the last sprite";
    // The full texture's second level and the halved one's first show alike.
    for (int x = 0; x < kSide; ++x) {
        // Red and white in equal parts average to 0xff8080. Both ways must agree, or the picture
        // would change with the height of the window.
        ASSERT_THAT(halfShot.At(x, kSide / 2), IsColor(0xff8080, 4)) << x;
        ASSERT_THAT(fullShot.At(x, kSide / 2), IsColor(0xff8080, 4)) << x;
    }
}

TEST_F(DrawingTest, ShadersAndTheirProperties) {
    // Holds the colours expected at columns 16 and 48 of row 16, the middles of the sprite's two
    // upper quarters. An offset of -0.5 brings the lower half up, so blue and white appear there.
    // Gray weighs red by 0.299, and 0.299 * 255 gives 0x4c. Half a fill leaves the right side to
    // the background, or, when vertical, the upper half. Sheet cells count from 0 in reading
    // order, so index 2 of a 2 by 2 sheet is blue.
    struct Case {
        const char* material;
        int left, right;
    };
    // The upper half of the sprite, red and green, over dark blue.
    const Case cases[] = {
        {R"({})", 0xff0000, 0x00ff00},
        {R"({"offset": [0, -0.5]})", 0x0000ff, 0xffffff},
        {R"({"shader": "Unlit/GrayShader"})", 0x4c4c4c, 0x969696},
        {R"({"shader": "Effects/Additive"})", 0xff0080, 0x00ff80},
        {R"({"shader": "Effects/Fill"})", 0xff0000, 0x00ff00},
        {R"({"shader": "Effects/Fill", "properties": {"_Fill": 0.5}})", 0xff0000, 0x000080},
        {R"({"shader": "Effects/Fill", "properties": {"_Fill": 0.5, "_Vertical": 1}})", 0x000080, 0x000080},
        {R"({"shader": "Effects/Sheet", "properties": {"_SizeX": 2, "_SizeY": 2, "_Index": 2}})", 0x0000ff, 0x0000ff},
        {R"({"shader": "Unlit/EffectFlowLight", "properties": {"_FlowLightOffset": 0.149}})", 0xff0000, 0x00ff00},
        {R"({"shader": "Unlit/EffectFlowLight", "properties": {"_FlowLightOffset": 0.15, "_IsOpenFlowLight": 1}})",
         0xffa6a6, 0x00ff00},
    };
    mCamera->background = Color{0, 0, 0.5f, 1};
    SpriteRenderer& sprite = Add(SpriteOf(Quarters(), kSide));
    for (const Case& test : cases) {
        sprite.SetSharedMaterial(MaterialFrom(test.material));
        const Image shot = Screenshot();
        EXPECT_THAT(shot.At(16, 16), IsColor(test.left)) << test.material;
        EXPECT_THAT(shot.At(48, 16), IsColor(test.right)) << test.material;
    }
    // The default shader has no such property, and that is an error instead of being ignored.
    EXPECT_THROW(MaterialFrom(R"({"properties": {"_Fill": 1}})"), DataError);
}

TEST_F(DrawingTest, TheOutlineShaderSurroundsAGlyph) {
    Bytes glyph(8 * 8);
    // One solid texel at (3, 3). Eight texels on 64 pixels make it cover pixels 24 to 31 both
    // ways. An outline one texel wide reaches (36, 28) and, across the corner, (20, 20), but not
    // (44, 28), which is two texels away.
    glyph[3 * 8 + 3] = 255;
    const auto texture = Texture::FromRawPixels({8, 8}, TextureFormat::Alpha8, glyph, {.filter = FilterMode::Point});
    Add(Sprite::OfWholeTexture(texture, Vec2(0.5f), 8.f / kSide))
        .SetSharedMaterial(MaterialFrom(
            R"({"shader": "Unlit/TextOutline", "properties": {"_OutlineColor": "#ff0000", "_OutlineWidth": 1}})"));
    const Image shot = Screenshot();
    EXPECT_THAT(shot.At(28, 28), IsColor(0xffffff));
    EXPECT_THAT(shot.At(36, 28), IsColor(0xff0000));
    EXPECT_THAT(shot.At(20, 20), IsColor(0xff0000));
    EXPECT_THAT(shot.At(44, 28), IsColor(0x000000));
}

TEST_F(DrawingTest, AnOwnMaterialLeavesTheSharedOneAlone) {
    const auto shared = MaterialFrom(R"({"shader": "Effects/Fill"})");
    SpriteRenderer& full = AddSquare(kGreen);
    SpriteRenderer& empty = AddSquare(kRed);
    full.SetSharedMaterial(shared);
    empty.SetSharedMaterial(shared);
    // The red square is the younger one and covers the green one until its fill is 0. Had this
    // changed the shared material, the green square would vanish as well.
    empty.OwnMaterial()->SetFloat("_Fill", 0);
    EXPECT_THAT(Centre(), IsColor(0x00ff00));

    const Material* own = empty.SharedMaterial().get();
    // A second call must give the same material, or changes made through an earlier one would be
    // lost.
    EXPECT_EQ(empty.OwnMaterial().get(), own);
}

TEST_F(DrawingTest, BrokenShadersAndImagesAreLoggedOnceAndDrawNothing) {
    const auto broken = Shader::FromSource("// name: Broken\nvec4 Shade(");
    AddSquare(kGreen);
    AddSquare(kRed).SetSharedMaterial(std::make_shared<Material>(broken));
    const Bytes png = Image({4, 4}, Rgba8(255)).EncodePng();
    // One file is cut in half. The other is whole, but its 4 by 4 pixels do not match the
    // announced size of 8. Each fails for its own reason and logs one error.
    for (const auto& [size, file] : {std::pair(4, ByteView(png).first(png.size() / 2)), {8, ByteView(png)}}) {
        Add(Sprite::OfWholeTexture(Texture::FromEncoded(glm::ivec2(size), file, {}), Vec2(0.5f), 1));
    }
    // Two frames, so that an error logged per frame instead of once would double the counts below.
    for (int frame = 0; frame < 2; ++frame) EXPECT_THAT(Centre(), IsColor(0x00ff00));
    EXPECT_FALSE(broken->IsSupported());
    EXPECT_EQ(mLog.TakeErrors("shader Broken"), 1);
    EXPECT_EQ(mLog.TakeErrors("texture"), 2);
}

TEST_F(DrawingTest, TexelsCanBeChangedBeforeAndAfterTheUpload) {
    const auto sprite = SpriteOf(Quarters(), kSide);
    Add(sprite);
    sprite->GetTexture()->SetPixels({0, 0}, Image({1, 1}, {255, 255, 0, 255}));
    // Taken only for its effect: it uploads the texture, so the next change has to reach a copy
    // that the driver already holds.
    Screenshot();
    sprite->GetTexture()->SetPixels({1, 0}, Image({1, 1}, {0, 255, 255, 255}));
    const Image shot = Screenshot();
    EXPECT_THAT(shot.At(16, 16), IsColor(0xffff00));
    EXPECT_THAT(shot.At(48, 16), IsColor(0x00ffff));
    EXPECT_THAT(shot.At(48, 48), IsColor(0xffffff));
    // Two by two pixels from (1, 1) would end at (3, 3), outside a 2 by 2 texture.
    EXPECT_THROW(sprite->GetTexture()->SetPixels({1, 1}, Quarters()), std::out_of_range);
}

TEST_F(DrawingTest, ClipRegionsNestTurnAndFade) {
    auto& curtain = SceneObject::Create("Curtain").AddComponent<Curtain>();
    const Affine turned = Affine::From({0, 16, 0}, FromEulerAngles({0, 0, 90}), Vec3(2));
    // The upper half of the screen, and a column that fades over its outer eight pixels.
    curtain.clips = {{turned, Rect::Around({}, {16, 100})}, {{}, Rect::Around({}, {32, 100}), {8, 0}}};
    const Image shot = Screenshot();
    EXPECT_THAT(shot.At(32, 31), IsColor(0xffffff));
    EXPECT_THAT(shot.At(32, 32), IsColor(0x000000));
    EXPECT_THAT(shot.At(43, 16), IsColor(0x8f8f8f));
    EXPECT_THAT(shot.At(48, 16), IsColor(0x000000));

    // An empty region hides everything; it does not stand for no clipping.
    curtain.clips = {{{}, Rect::Around({}, {0, 100})}};
    EXPECT_THAT(Centre(), IsColor(0x000000));
}

TEST_F(DrawingTest, ARendererClippedToAnotherObjectFollowsItUntilUnclippedOrItIsGone) {
    SpriteRenderer& sprite = AddSquare(kRed);
    SceneObject& frame = SceneObject::Create("Frame");
    // Below the middle of the frame, which sits 8 pixels above the centre of the screen.
    frame.SetPosition({0, 8, 0});
    // The rectangle is relative to the frame and ends at its middle, so the visible part starts at
    // row 24. With the frame at -8 it starts at row 40, without a second call to ClipTo.
    sprite.ClipTo(frame, {{-100, -100}, {100, 0}});
    Image shot = Screenshot();
    EXPECT_THAT(shot.At(32, 25), IsColor(0xff0000));
    EXPECT_THAT(shot.At(32, 23), IsColor(0x000000));

    frame.SetPosition({0, -8, 0});
    shot = Screenshot();
    EXPECT_THAT(shot.At(32, 41), IsColor(0xff0000));
    EXPECT_THAT(shot.At(32, 39), IsColor(0x000000));

    sprite.Unclip();
    EXPECT_FALSE(sprite.CurrentClip());
    EXPECT_THAT(Screenshot().At(32, 8), IsColor(0xff0000));

    sprite.ClipTo(frame, {{-100, -100}, {100, 0}});
    frame.Destroy();
    // Destroy takes effect with the frame, so the step must come before the clip is checked. Row 8
    // was cut off at both positions of the frame, so red there means that the sprite is whole
    // again.
    Step();
    EXPECT_FALSE(sprite.CurrentClip());
    EXPECT_THAT(Screenshot().At(32, 8), IsColor(0xff0000));
}

TEST_F(DrawingTest, ABoardOfTwoInterleavedAtlasesIsOneDrawCallAndWhatIsLargeAnother) {
    const Color colors[] = {kRed, kGreen};
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const Color& color : colors) sprites.push_back(SpriteOf(Image({1, 1}, ToRgba8(color)), 7));
    for (int cell = 0; cell < 81; ++cell) {
        // Cells are 7 pixels wide and start at column 4: cell 0 lies at world (-28, 28), which is
        // pixel (4, 4). Neighbours use different textures, so sprites cannot simply be grouped by
        // texture.
        SpriteRenderer& item = Add(sprites[cell % 2], Vec3(cell % 9 - 4, 4 - cell / 9, 0) * 7.f);
        item.SetSortingOrder(200 * (cell / 9));
        // Some items get a material of their own with unchanged values, which must not break up
        // the single draw call.
        if (cell % 5 == 0) item.OwnMaterial();
    }
    const Image shot = Screenshot();
    for (int cell = 0; cell < 81; ++cell) {
        ASSERT_EQ(shot.At(4 + cell % 9 * 7, 4 + cell / 9 * 7), ToRgba8(colors[cell % 2])) << cell;
    }
    EXPECT_EQ(Graphics::LastFrame().drawCalls, 1);

    SpriteRenderer& backdrop = Add(sprites[0]);
    // Nine times 7 makes 63 units, large enough to be drawn apart from the small items, hence the
    // second draw call.
    backdrop.Owner().SetLocalScale(Vec3(9));
    backdrop.SetSortingOrder(9999);
    EXPECT_THAT(Centre(), IsColor(0xff0000));
    EXPECT_EQ(Graphics::LastFrame().drawCalls, 2);
}

TEST_F(DrawingTest, MoreQuadsThanOneCallReachesAreSplit) {
    // With the visible quad this is one more than a call can take. That quad is the last, so the
    // white centre shows that the second call was really made.
    SceneObject::Create("Curtain").AddComponent<Curtain>().hiddenQuads = DrawList::kMaxQuadsPerCall;
    EXPECT_THAT(Centre(), IsColor(0xffffff));
    EXPECT_EQ(Graphics::LastFrame().drawCalls, 2);
}

TEST_F(DrawingTest, BothProjectionsDrawAPointWhereTheyConvertItTo) {
    mCamera->Owner().SetPosition({3, -2, -50});
    // Turned about all three axes, so that a swapped axis or a wrong sign in either direction of
    // the conversion would miss the small square.
    mCamera->Owner().SetEulerAngles({5, -10, 30});
    mCamera->farPlane = 100;
    const Vec3 world(8, 6, 4);
    AddSquare(kRed, world, 4);
    for (const Projection projection : {Projection::Orthographic, Projection::Perspective}) {
        mCamera->projection = projection;
        const Vec3 screen = mCamera->WorldToScreenPoint(world);
        // Screen points count from the bottom, image rows from the top.
        EXPECT_THAT(Screenshot().At(screen.x, kSide - screen.y), IsColor(0xff0000));
        EXPECT_LT(glm::distance(mCamera->ScreenToWorldPoint(screen), world), 1e-3f);
        const Ray ray = mCamera->ScreenPointToRay(screen);
        // The ray has no depth of its own, so it is cut with the plane through the point that
        // faces along z, and must meet it at that same point.
        EXPECT_LT(glm::distance(ray.At(ray.DistanceToPlane(world, {0, 0, 1}).value()), world), 1e-2f);
    }
}

TEST_F(DrawingTest, ACameraIsReadBackFromTheBottomLeftWithStraightAlpha) {
    mCamera->background = kBlue;
    // Covers columns 8 to 23 and the lowest 16 rows of the screen. The captured area starts at
    // column 8 from the bottom left, so the square fills the lower half of the 16 by 32 image: row
    // 31 lies in it and row 0 does not.
    AddSquare(kRed.WithAlpha(0.5f), {-16, -24, 0}, 16);
    const Image clear = Graphics::CaptureCamera(*mCamera, {8, 0}, {16, 32}, true);
    // Straight alpha keeps the red at full strength beside an alpha of 128; premultiplied it would
    // be halved. The capture without the last argument blends with the blue background instead.
    EXPECT_THAT(clear.At(0, 31), IsRgba(0xff0000, 128, 2));
    EXPECT_THAT(clear.At(0, 0), IsRgba(0x000000, 0, 0));
    EXPECT_THAT(Graphics::CaptureCamera(*mCamera, {8, 0}, {16, 32}).At(0, 31), IsColor(0x800080));
    EXPECT_THROW(Graphics::CaptureCamera(*mCamera, {0, 0}, {0, 8}), std::invalid_argument);
}

TEST_F(DrawingTest, AnOverlayCoversTheScreenButNotTheBars) {
    AddSquare(kRed).SetSortingLayer(SortingLayer::Dialog);
    SceneObject::Create("Fade").AddComponent<ScreenOverlay>().color = kGreen.WithAlpha(0.5f);
    // The square picture is centred in a window of 256 by 128 and takes columns 64 to 191. Column
    // 63 belongs to a bar and must stay black. Inside, half green over red gives 0x808000, so the
    // overlay lies even above the Dialog layer.
    Screen::ReportWindowSize({4 * kSide, 2 * kSide});
    const Image shot = Screenshot();
    EXPECT_THAT(shot.At(kSide - 1, 0), IsColor(0x000000));
    EXPECT_THAT(shot.At(kSide, 0), IsColor(0x808000));
    EXPECT_THAT(shot.At(3 * kSide - 1, 2 * kSide - 1), IsColor(0x808000));
}

using GalleryTest = ResourcesTest;

// A screen that mixes panels, widgets, sprites, particles, a trail and a line on several sorting
// layers. The test finds "Line" and "Trail" by name, so these two must keep their names and places
// under the root.
constexpr std::string_view kGallery = R"({"components": {"UiRoot": {}}, "children": {
    "Sky": {"components": {"TextureWidget": {"texture": "addons/textures/BG-Play"}}},
    "Header": {"position": [0, 500], "components": {"Panel": {"sortingLayer": "Header"}}, "children": {
        "Goals": {"components": {"SpriteWidget": {"sprite": "addons/atlas/PlayUi#TopUi-Goals", "size": [320, 128]}}},
        "Count": {"position": [40, 0], "components": {"Label": {"font": "font", "text": "24 left", "fontSize": 44,
            "outline": {"width": 4, "color": "#633216"}}}},
        "Icon": {"position": [-100, 0], "components": {"SpriteRenderer": {
            "sprite": "addons/atlas/BlocksCube#Bomb", "sortingLayer": "Header", "sortingOrder": 1}}},
        "Locked": {"position": [-260, 0], "components": {"SpriteWidget": {
            "sprite": "addons/atlas/Ui#Item-Pinata", "material": {"shader": "Unlit/GrayShader"}}}},
        "Dial": {"position": [260, 0], "components": {"SpriteWidget": {"sprite": "addons/atlas/Ui#Button-Round-Red",
            "type": "Filled", "fillDirection": "Clockwise", "fillAmount": 0.7}}}}},
    "List": {"position": [0, -560], "components": {"Panel": {"clip": [0, 0, 500, 120], "softness": [80, 0]},
        "SpriteWidget": {"sprite": "addons/atlas/Ui#Button-Green", "size": [700, 96]}}},
    "Stars": {"position": [-200, -410], "components": {"ParticleSystem": {"sortingLayer": "BlockEffect", "burst": 14,
        "autoPlay": true, "sprites": ["addons/atlas/Effects#Star-Gold"],
        "size": [24, 40], "speed": [100, 300], "lifetime": 5}}},
    "Trail": {"position": [0, -440], "components": {"TrailRenderer": {"sortingLayer": "BlockEffect", "width": 40,
        "sprite": "addons/atlas/Effects#Streak"}}},
    "Line": {"components": {"LineRenderer": {"sortingLayer": "BlockEffect", "width": 60,
        "sprite": "addons/atlas/Effects#Bolt", "material": {"shader": "Effects/Additive"}}}}}})";

TEST_F(GalleryTest, AFullBoardOfTheGamesArtAmongWidgetsAndEffectsTakesFewDrawCalls) {
    const auto font =
        Asset::Make("Font", "font", {}, Files::Read("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"), nullptr);
    // The font is made from a file of the system, which must be installed where the test runs.
    // Other names go to the packaged resources.
    const auto find = [&](std::string_view name) {
        return name == "font" ? font : PkgBundleMgr::Load<Asset>(std::string(name));
    };
    AddCamera().sortAxis = Vec3(0, -1, 0);
    SceneObject& root = MakeTemplate(kGallery, find)->Instantiate();
    const std::shared_ptr<SpriteAtlas> atlases[] = {PkgBundleMgr::Load<SpriteAtlas>("addons/atlas/BlocksCube"),
                                                    PkgBundleMgr::Load<SpriteAtlas>("addons/atlas/BlocksItem")};
    for (int cell = 0; cell < 81; ++cell) {
        // Every fourth cell takes its sprite from the second atlas, and the step of 7 below
        // scatters the choice over the atlas, so textures alternate in the drawing order.
        SpriteAtlas& atlas = *atlases[cell % 4 == 3];
        auto& item = SceneObject::Create("Item", &root).AddComponent<SpriteRenderer>();
        item.SetSprite(atlas.GetSprite(atlas.Sprites()[cell * 7 % atlas.Sprites().size()].Name()));
        item.SetSortingLayer(SortingLayer::BlockShape);
        item.SetSortingOrder(200 * (cell / 9));
        item.Owner().SetLocalPosition(Vec3(cell % 9 - 4, cell / 9 - 4, 0) * 68.f);
    }
    root.Find("Line")->GetComponent<LineRenderer>()->SetPoints(std::array{Vec3(-0.4, 0.58, 0), Vec3(0.4, 0.6, 0)});
    // A trail needs movement to have a length. Twenty frames take it from (0, -440) to (285, -380)
    // along a rising curve; the division is between integers, so 19 * 19 / 6 is 60.
    for (int frame = 0; frame < 20; ++frame) {
        root.Find("Trail")->SetLocalPosition({frame * 15, -440 + frame * frame / 6, 0});
        Step();
    }
    const Rgba8 list = Screenshot("board").At(270, 900);
    EXPECT_GT(list.g, list.r + 40) << "the green button shows over the sand of its parent panel";
    // 81 items and 14 stars must be exceeded by the widgets alone, which rules out a low number of
    // calls that comes from missing objects.
    EXPECT_GT(Graphics::LastFrame().quads, 81 + 14);
    EXPECT_LE(Graphics::LastFrame().drawCalls, 25);
}

}  // namespace
}  // namespace kw
