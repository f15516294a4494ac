/*
 * Checks image encoding, the validation of raw pixel data, and how long a sprite keeps its atlas
 * loaded. The last test draws a frame without a graphics driver and reads the result from the
 * frame's counters.
 */
#include "engine/render/Texture.h"

#include "engine/core/AssetStore.h"
#include "engine/device/Device.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"

namespace kw {
namespace {

using TextureTest = EngineTest;

TEST_F(TextureTest, ImagesSurvivePngAndJpeg) {
    Image image({33, 16}, {200, 100, 50, 255});
    image.At(32, 0) = {200, 100, 50, 7};
    EXPECT_THAT(Image::Decode(image.EncodePng()).Pixels(), testing::ElementsAreArray(image.Pixels()));
    EXPECT_THAT(Image::Decode(image.EncodePng(false)).At(32, 0), IsColor(0xc86432, 0));
    EXPECT_THAT(Image::Decode(image.EncodeJpeg(100)).At(32, 15), IsColor(0xc86432));
    // The last entry is a bare PNG signature with no chunks after it, so recognising the format is
    // not enough to decode.
    for (const std::string_view file : {"", "no image at all", "\x89PNG\r\n\x1a\n"}) {
        EXPECT_THROW(Image::Decode(AsBytes(file)), std::runtime_error) << file;
    }
}

TEST_F(TextureTest, RawPixelsMustBeComplete) {
    struct Case {
        TextureFormat format;
        bool mipmaps;
        std::size_t bytes;
    };
    using enum TextureFormat;
    // Sizes are exact for 4 x 2 pixels: 8 at one byte, 24 at three, and with mipmaps 32 + 8 + 4 =
    // 44 for the 4x2, 2x1 and 1x1 levels. One byte less must throw.
    for (const auto& [format, mipmaps, bytes] : {Case{Alpha8, false, 8}, {Rgb24, false, 24}, {Rgba32, true, 44}}) {
        EXPECT_NO_THROW(Texture::FromRawPixels({4, 2}, format, Bytes(bytes), {.mipmaps = mipmaps}));
        EXPECT_THROW(Texture::FromRawPixels({4, 2}, format, Bytes(bytes - 1), {.mipmaps = mipmaps}), DataError);
    }
    // Large enough for the sizes below, so what gets refused is the empty width or the enum value,
    // not missing data.
    const Bytes plenty(1024);
    EXPECT_THROW(Texture::FromRawPixels({0, 2}, Rgba32, plenty), DataError);
    EXPECT_THROW(Texture::FromRawPixels({2, 2}, TextureFormat{2}, plenty), DataError);
    EXPECT_THROW(Texture::FromRawPixels({2, 2}, Rgba32, plenty, {.wrap = WrapMode{4}}), DataError);
}

TEST_F(TextureTest, ASpriteInUseKeepsItsAtlasAndNeedsNoDriver) {
    auto atlas = SpriteAtlas::Create(Texture::FromImage(Image({8, 8})), {{.name = "dot", .rect = {0, 0, 8, 8}}});
    EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
    // Starting at x = 1, a width of 8 overruns the 8-pixel texture by one.
    EXPECT_THROW(SpriteAtlas::Create(atlas->GetTexture(), {{.rect = {1, 0, 8, 8}}}), DataError);

    AddCamera();
    auto& renderer = SceneObject::Create("Dot").AddComponent<SpriteRenderer>();
    renderer.SetSprite(atlas->GetSprite("dot"));
    // The local handle is given up here; from now on the renderer's sprite is what keeps the atlas
    // from being unloaded.
    AssetStore::Keep(std::move(atlas));
    Step();
    EXPECT_EQ(Graphics::LastFrame().quads, 1);
    EXPECT_FALSE(Device::HasGraphics());

    EXPECT_EQ(AssetStore::UnloadUnused(), 0u);
    renderer.SetSprite(nullptr);
    EXPECT_EQ(AssetStore::UnloadUnused(), 1u);
}

}  // namespace
}  // namespace kw
