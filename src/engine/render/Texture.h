#pragma once

#include <memory>

#include "engine/core/Asset.h"
#include "engine/render/Image.h"

namespace kw {

// The numbers are the bytes of a pixel. `Alpha8` draws as white with that alpha.
enum class TextureFormat { Alpha8 = 1, Rgb24 = 3, Rgba32 = 4 };
enum class FilterMode { Point, Bilinear, Trilinear };
// `MirrorOnce` differs from `Mirror` only more than one size beyond the edge, and is drawn like it.
enum class WrapMode { Repeat, Clamp, Mirror, MirrorOnce };

struct Sampling {
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    // Wanted by whatever is shown smaller than it was drawn.
    bool mipmaps = false;
};

// Pixels to draw with. They are given top row first with straight alpha; texture coordinates run from (0, 0) at the
// bottom left. Nothing is decoded or uploaded before it is first drawn, so a headless run needs no graphics driver.
//
// Stored, the payload is a PNG or JPEG file and the fields are, with all but the size optional:
//
//     {"size": [256, 128], "density": 2, "border": [left, bottom, right, top],
//      "filter": "Trilinear", "wrap": "Clamp", "mipmaps": true}
class Texture : public Asset {
    KW_TYPE(Texture, Asset);

public:
    Texture() = default;
    ~Texture() override;

    static std::shared_ptr<Texture> FromImage(Image image, Sampling sampling = {});

    // Throws DataError for an unknown format or mode, a bad size, or too few bytes. With mipmaps the data must hold the
    // whole chain, each level half the one before, rounded down.
    static std::shared_ptr<Texture> FromRawPixels(glm::ivec2 size, TextureFormat format, ByteView data,
                                                  Sampling sampling = {});

    // The file must prove to be of that size when it is decoded. Throws DataError for a bad size.
    static std::shared_ptr<Texture> FromEncoded(glm::ivec2 size, ByteView file, Sampling sampling);

    // One opaque white texel: what is drawn where there is no texture.
    static const std::shared_ptr<Texture>& White();

    // The height, in real pixels, of the window that the game's art is drawn for; 0, as at the start, for any. In a
    // window half as high or less, an encoded texture with mipmaps leaves out its finest level, and one more for each
    // further halving: it then shows as sharp as in a window of the art's height, in a quarter of the memory. The
    // window of its first draw counts; one enlarged later shows it at that detail.
    static void SetArtHeight(int pixels);
    // What the driver has been given for the textures that are alive, mipmaps included.
    static std::size_t DriverBytes();

    glm::ivec2 Size() const { return mSize; }
    int Width() const { return mSize.x; }
    int Height() const { return mSize.y; }
    const Sampling& GetSampling() const { return mSampling; }

    // Texels per local unit: the natural size is `Size() / Density()`.
    float Density() const { return mDensity; }
    // The margins that slicing does not stretch, in texels: left, bottom, right, top.
    Vec4 Border() const { return mBorder; }

    // Overwrites the texels from `topLeft` on, as a glyph cache does. Throws std::out_of_range unless they fit.
    void SetPixels(glm::ivec2 topLeft, const Image& pixels);

    // For the renderer. Uploads what is pending; what cannot be decoded is logged once and stays clear.
    void Bind() const;
    // The size that the driver has, after the levels that the window cannot show were left out.
    glm::ivec2 UploadedSize() const { return mSize / (1 << mLevelsLeftOut); }

protected:
    void Read(const FieldSource& fields, ByteView payload) override;

private:
    struct Patch {
        glm::ivec2 topLeft;
        Image pixels;
    };

    void Upload() const;

    glm::ivec2 mSize{1};
    float mDensity = 1;
    Vec4 mBorder;
    Sampling mSampling;

    // The pixels are kept only until the driver has them.
    mutable Bytes mEncoded;
    mutable Image mImage;
    mutable std::vector<Patch> mPatches;
    mutable unsigned mHandle = 0;
    mutable int mContext = 0;  // that gave out the handle
    mutable int mLevelsLeftOut = 0;
    mutable std::size_t mDriverBytes = 0;
};

}  // namespace kw
