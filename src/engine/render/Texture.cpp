/*
 * Keeps a texture's pixels in memory, encoded or decoded, until the first Bind creates the
 * driver's texture, uploads to it and lets the memory go. The factories and Read check what they
 * are given and store it; SetPixels then edits the image still held or queues a patch for the next
 * Bind. Uploading flips the rows, premultiplies alpha and may leave out the finest levels in a
 * small window. The bytes given to the driver go into a shared total, from which the destructor
 * takes them again. Bind needs a current graphics context.
 */
#include "engine/render/Texture.h"

#include <malloc.h>

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

#include <GLES2/gl2.h>
#include <SDL_video.h>
#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"

namespace kw {
namespace {

struct StoredTexture {
    std::array<int, 2> size{};
    float density = 1;
    Vec4 border;
    // Stored textures default to trilinear filtering with mipmaps, unlike `Sampling`, which
    // defaults to bilinear without them.
    FilterMode filter = FilterMode::Trilinear;
    WrapMode wrap = WrapMode::Clamp;
    bool mipmaps = true;

    static void Describe(Fields<StoredTexture>& fields) {
        fields.Field("size", &StoredTexture::size);
        fields.Field("density", &StoredTexture::density);
        fields.Field("border", &StoredTexture::border);
        fields.Field("filter", &StoredTexture::filter);
        fields.Field("wrap", &StoredTexture::wrap);
        fields.Field("mipmaps", &StoredTexture::mipmaps);
    }
};

int gArtHeight = 0;
std::size_t gDriverBytes = 0;  // of live textures
[[maybe_unused]] const bool kStartsAgain = StartsAgainEachRun(gArtHeight);

bool IsValidSize(glm::ivec2 size) {
    return std::min(size.x, size.y) >= 1 && std::max(size.x, size.y) <= Image::kMaxSide;
}

void CheckSize(glm::ivec2 size) {
    if (!IsValidSize(size)) throw DataError(fmt::format("bad texture size {}x{}", size.x, size.y));
}

// Adds up the levels down to 1x1, holding a side at 1 once it gets there: 4x2 with mipmaps is 8 +
// 2 + 1 = 11 texels. The cast comes before the product so that it is not computed as an int.
std::size_t TexelCount(glm::ivec2 size, bool withMipmaps) {
    const std::size_t level = static_cast<std::size_t>(size.x) * size.y;
    return withMipmaps && level > 1 ? level + TexelCount(glm::max(size / 2, 1), true) : level;
}

Rgba8 ReadTexel(TextureFormat format, const std::uint8_t* bytes) {
    if (format == TextureFormat::Alpha8) return {255, 255, 255, bytes[0]};
    // Rgb24 has no fourth byte: reading one would take the next texel's red, or run past the data
    // at the last texel.
    return {bytes[0], bytes[1], bytes[2], format == TextureFormat::Rgba32 ? bytes[3] : 255};
}

void Paste(const Image& from, Image& to, glm::ivec2 topLeft) {
    // Copies row by row without checking bounds; SetPixels has made sure of the fit.
    for (int y = 0; y < from.Height(); ++y) std::copy_n(&from.At(0, y), from.Width(), &to.At(topLeft.x, topLeft.y + y));
}

// The driver gets the bottom row first, and premultiplied alpha, with which filtering leaves no dark fringes.
void PrepareForDriver(Image& image) {
    image.FlipVertically();
    for (Rgba8& texel : image.Pixels()) {
        const int alpha = texel.a;
        if (alpha == 255) continue;
        // Adding 127 rounds to the nearest value: 201 at alpha 128 is 25728 / 255 = 100.9 and
        // becomes 101, where plain division would give 100.
        texel.r = (texel.r * alpha + 127) / 255;
        texel.g = (texel.g * alpha + 127) / 255;
        texel.b = (texel.b * alpha + 127) / 255;
    }
}

// Levels are left out only while both sides are even, so that texture coordinates still meet the same texels. The
// screen's own height counts when the window is smaller, as it is while minimised.
int LevelsBeyondTheWindow(glm::ivec2 size) {
    const int window = std::max(static_cast<int>(Screen::Viewport().Size().y), Screen::Height());
    int levels = 0;
    // With art for 2160 and a window of 720, 2160 >= 1440 leaves out one level and 2160 < 2880
    // ends the loop. A window of 540 leaves out two, but a texture of 300x150 stops after one, at
    // 150x75.
    for (; gArtHeight >= 2 * (window << levels) && size.x % 2 == 0 && size.y % 2 == 0; size /= 2) ++levels;
    return levels;
}

// Plain OpenGL ES 2 can neither repeat nor mipmap a texture whose sides are not powers of two.
Sampling Supported(Sampling wanted, glm::ivec2 size) {
    static const bool anySize = SDL_GL_ExtensionSupported("GL_OES_texture_npot");
    if (anySize || (std::has_single_bit<unsigned>(size.x) && std::has_single_bit<unsigned>(size.y))) return wanted;
    // The wrap mode falls back to Clamp and mipmaps to off, so a 300x256 texture keeps just its
    // filter.
    return {.filter = wanted.filter};
}

void ApplySampling(const Sampling& sampling) {
    // Both tables are indexed by the enum's value, so their order must follow FilterMode and
    // WrapMode.
    constexpr GLint kMipmapFilters[] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};
    constexpr GLint kWraps[] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT, GL_MIRRORED_REPEAT};
    const GLint filter = sampling.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // A mipmap filter on a texture without its smaller levels would make it incomplete, and it
    // would sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    sampling.mipmaps ? kMipmapFilters[static_cast<int>(sampling.filter)] : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, kWraps[static_cast<int>(sampling.wrap)]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, kWraps[static_cast<int>(sampling.wrap)]);
    // The driver derives the smaller levels from level 0 as it is now, so this has to come after
    // the upload and the patches.
    if (sampling.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace

KW_DEFINE_TYPE(Texture) {}

Texture::~Texture() {
    gDriverBytes -= mDriverBytes;
    // A handle means something only in the context that gave it out; in a later one the same
    // number may name another texture, which must not be deleted.
    if (mHandle != 0 && Device::HasGraphics() && mContext == Device::GraphicsContext()) glDeleteTextures(1, &mHandle);
}

std::shared_ptr<Texture> Texture::FromImage(Image image, Sampling sampling) {
    CheckSize(image.Size());
    auto texture = std::make_shared<Texture>();
    texture->mSize = image.Size();
    texture->mSampling = sampling;
    texture->mImage = std::move(image);
    return texture;
}

std::shared_ptr<Texture> Texture::FromRawPixels(glm::ivec2 size, TextureFormat format, ByteView data,
                                                Sampling sampling) {
    CheckSize(size);
    if (format != TextureFormat::Alpha8 && format != TextureFormat::Rgb24 && format != TextureFormat::Rgba32) {
        throw DataError(fmt::format("unknown pixel format {}", static_cast<int>(format)));
    }
    // The values may be casts of numbers from outside the enums, and ApplySampling uses them as
    // table indices.
    if (sampling.filter > FilterMode::Trilinear || sampling.wrap > WrapMode::MirrorOnce) {
        throw DataError("unknown filter or wrap mode");
    }
    const auto texelBytes = static_cast<std::size_t>(format);
    // For 4x2 Rgb24 with mipmaps this is 11 * 3 = 33 bytes, though just the first 24 are read
    // below.
    const std::size_t needed = TexelCount(size, sampling.mipmaps) * texelBytes;
    if (data.size() < needed) throw DataError(fmt::format("{} bytes of pixels, where {} belong", data.size(), needed));

    // The smaller levels are made anew from the first, once it is premultiplied.
    Image image(size);
    const std::uint8_t* bytes = data.data();
    // The exchange hands over the address of the current texel and steps to the next.
    for (Rgba8& texel : image.Pixels()) texel = ReadTexel(format, std::exchange(bytes, bytes + texelBytes));
    return FromImage(std::move(image), sampling);
}

// Only the stated size is checked here. Upload decodes the file and compares its real size.
std::shared_ptr<Texture> Texture::FromEncoded(glm::ivec2 size, ByteView file, Sampling sampling) {
    CheckSize(size);
    auto texture = std::make_shared<Texture>();
    texture->mSize = size;
    texture->mSampling = sampling;
    texture->mEncoded = ToBytes(file);
    return texture;
}

// One for each graphics context, which holds it.
const std::shared_ptr<Texture>& Texture::White() {
    static std::shared_ptr<Texture> white;
    static int context = 0;
    // A handle from an earlier context is of no use in this one, so a new context gets a new
    // texel.
    if (!white || context != Device::GraphicsContext()) {
        white = FromImage(Image({1, 1}, Rgba8(255)));
        context = Device::GraphicsContext();
    }
    return white;
}

void Texture::SetArtHeight(int pixels) {
    gArtHeight = pixels;
}

std::size_t Texture::DriverBytes() {
    return gDriverBytes;
}

void Texture::Read(const FieldSource& fields, ByteView payload) {
    const auto stored = fields.As<StoredTexture>();
    mSize = {stored.size[0], stored.size[1]};
    // Written as a negation so that a NaN density fails too.
    if (!IsValidSize(mSize) || !(stored.density > 0)) fields.Fail("bad size or density");
    mDensity = stored.density;
    mBorder = stored.border;
    mSampling = {stored.filter, stored.wrap, stored.mipmaps};
    mEncoded = ToBytes(payload);
}

void Texture::SetPixels(glm::ivec2 topLeft, const Image& pixels) {
    const glm::ivec2 room = mSize - pixels.Size();
    // Pixels larger than the texture make `room` negative. Clamping to such a range proves
    // nothing, hence the second test.
    if (topLeft != glm::clamp(topLeft, glm::ivec2(0), room) || std::min(room.x, room.y) < 0) {
        throw std::out_of_range("the pixels do not fit the texture");
    }
    // Patches are placed in full-size texels, which no longer match those that the driver has.
    if (mLevelsLeftOut > 0) throw std::logic_error("a texture uploaded at less than its size cannot be patched");
    // The decoded image is here only until Upload takes it. After that, or while the file is still
    // encoded, the patch waits for the next Bind.
    if (mImage.Size() == mSize) {
        Paste(pixels, mImage, topLeft);
    } else {
        mPatches.push_back({topLeft, pixels});
    }
}

void Texture::Bind() const {
    const bool isNew = mHandle == 0;
    if (isNew) {
        glGenTextures(1, &mHandle);
        mContext = Device::GraphicsContext();
    }
    glBindTexture(GL_TEXTURE_2D, mHandle);
    // Sampling is part of the driver's texture, so an unchanged one needs no more than binding.
    if (!isNew && mPatches.empty()) return;

    if (isNew) {
        Upload();
        // The decoded picture and what the driver made of it leave holes in the heap. They go back to the system at
        // once, in well under a millisecond, instead of waiting there for loads that may never come.
        malloc_trim(0);
    }
    // The queue is emptied as it is taken, so each patch is premultiplied and sent once.
    for (auto& [topLeft, pixels] : std::exchange(mPatches, {})) {
        PrepareForDriver(pixels);
        // Rows count from the bottom here: 16 rows at 10 from the top of a 256 high texture start
        // at 256 - 10 - 16 = 230.
        glTexSubImage2D(GL_TEXTURE_2D, 0, topLeft.x, mSize.y - topLeft.y - pixels.Height(), pixels.Width(),
                        pixels.Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.Pixels().data());
    }
    // Runs after patches as well, since the smaller levels must be made again from the changed
    // pixels.
    ApplySampling(Supported(mSampling, UploadedSize()));
}

void Texture::Upload() const {
    // Taking the pixels out of the members frees them when this method ends.
    Image image = std::exchange(mImage, {});
    // What was made in memory may be patched later, at its full size.
    const bool wasStored = image.Pixels().empty();
    try {
        if (wasStored) image = Image::Decode(std::exchange(mEncoded, {}));
        if (image.Size() != mSize) throw DataError("the image is not of its stated size");
    } catch (const std::exception& error) {
        Log::Error("texture {}: {}", Name(), error.what());
        // One clear texel stands in for the picture. The handle exists by now, so later calls of
        // Bind do not try to decode again.
        image = Image({1, 1});
    }
    PrepareForDriver(image);
    const bool mayLeaveOut = wasStored && mSampling.mipmaps && mPatches.empty() && image.Size() == mSize;
    mLevelsLeftOut = mayLeaveOut ? LevelsBeyondTheWindow(mSize) : 0;
    // Halving comes after premultiplying, so the colour of clear texels does not bleed into their
    // neighbours.
    for (int level = 0; level < mLevelsLeftOut; ++level) image = image.Halved();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.Pixels().data());
    // Asks Supported just as Bind does, so mipmaps count only where they get made: 4x2 with them
    // is 11 * 4 = 44 bytes.
    mDriverBytes = TexelCount(image.Size(), Supported(mSampling, image.Size()).mipmaps) * sizeof(Rgba8);
    gDriverBytes += mDriverBytes;
}

}  // namespace kw
