/*
 * Moves pixels between memory and PNG or JPEG bytes with SDL and SDL_image, and halves or flips
 * them in place of a graphics driver. Decoding brings whatever surface the loader returns to four
 * bytes per pixel and copies it row by row. Encoding goes the other way: ToSurface converts the
 * pixels to the format wanted, and Encode collects what the saver writes. A null surface or a
 * failed save becomes a std::runtime_error that carries SDL's message.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <glm/ext/vector_uint4.hpp>

namespace kw {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_FreeRW)>;

Surface Checked(SDL_Surface* surface) {
    if (!surface) throw std::runtime_error(fmt::format("bad image: {}", SDL_GetError()));
    return {surface, SDL_FreeSurface};
}

Surface ToSurface(const Image& image, SDL_PixelFormatEnum format) {
    // SDL only reads these pixels.
    void* pixels = const_cast<Rgba8*>(image.Pixels().data());
    const int pitch = image.Width() * static_cast<int>(sizeof(Rgba8));
    // The view borrows the image's pixels without copying them. The conversion makes a surface
    // with memory of its own, so the result does not depend on the image any longer.
    const Surface view = Checked(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.Width(), image.Height(), 32, pitch, SDL_PIXELFORMAT_RGBA32));
    return Checked(SDL_ConvertSurfaceFormat(view.get(), format, 0));
}

// Gives what `save` writes to its stream.
template <class Save>
Bytes Encode(Save save) {
    Bytes file;
    // Only seek and write are set below. The savers are therefore called with 0 for "close the
    // stream", and SDL_FreeRW releases just the structure.
    const Stream stream(SDL_AllocRW(), SDL_FreeRW);
    stream->hidden.unknown.data1 = &file;
    // Bytes are only ever appended, so the position is the end whatever offset is asked for: after
    // 8 bytes, every seek reports 8.
    stream->seek = [](SDL_RWops* self, Sint64, int) {
        return static_cast<Sint64>(static_cast<Bytes*>(self->hidden.unknown.data1)->size());
    };
    stream->write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
        Bytes& bytes = *static_cast<Bytes*>(self->hidden.unknown.data1);
        const auto* first = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), first, first + size * count);
        return count;
    };
    if (save(stream.get()) != 0) throw std::runtime_error(fmt::format("cannot encode an image: {}", SDL_GetError()));
    return file;
}

}  // namespace

Image::Image(glm::ivec2 size, Rgba8 fill) : mSize(size) {
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > kMaxSide) {
        throw std::invalid_argument(fmt::format("bad image size {}x{}", size.x, size.y));
    }
    mPixels.assign(static_cast<std::size_t>(size.x) * size.y, fill);
}

Image Image::Decode(ByteView file) {
    const Stream stream(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), SDL_FreeRW);
    // Both format tests put the stream back where it was, so the loader still starts at the first
    // byte.
    const bool isPng = IMG_isPNG(stream.get());
    if (!isPng && !IMG_isJPG(stream.get())) throw std::runtime_error("bad image: neither PNG nor JPEG");
    Surface surface = Checked(isPng ? IMG_LoadPNG_RW(stream.get()) : IMG_LoadJPG_RW(stream.get()));
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface = Checked(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    Image image({surface->w, surface->h});
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels);
    // A surface's rows may be padded, so the source advances by its pitch and not by the width.
    for (int y = 0; y < image.Height(); ++y, row += surface->pitch) {
        std::memcpy(&image.At(0, y).r, row, image.Width() * sizeof(Rgba8));
    }
    return image;
}

Bytes Image::EncodePng(bool withAlpha) const {
    const Surface surface = ToSurface(*this, withAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    return Encode([&](SDL_RWops* stream) { return IMG_SavePNG_RW(surface.get(), stream, 0); });
}

Bytes Image::EncodeJpeg(int quality) const {
    const Surface surface = ToSurface(*this, SDL_PIXELFORMAT_RGB24);
    return Encode([&](SDL_RWops* stream) { return IMG_SaveJPG_RW(surface.get(), stream, 0, quality); });
}

Image Image::Halved() const {
    if (mSize.x % 2 != 0 || mSize.y % 2 != 0) throw std::invalid_argument("an image of odd size cannot be halved");
    Image half(mSize / 2);
    for (int y = 0; y < half.Height(); ++y) {
        for (int x = 0; x < half.Width(); ++x) {
            // Widened to 32 bits because four bytes can add up to 1020. Adding 2 before the
            // division rounds to the nearest, halves upwards: 10, 10, 11 and 11 make 42, and 44 /
            // 4 gives 11.
            const glm::uvec4 sum = glm::uvec4(At(2 * x, 2 * y)) + glm::uvec4(At(2 * x + 1, 2 * y)) +
                                   glm::uvec4(At(2 * x, 2 * y + 1)) + glm::uvec4(At(2 * x + 1, 2 * y + 1));
            half.At(x, y) = Rgba8((sum + 2u) / 4u);
        }
    }
    return half;
}

void Image::FlipVertically() {
    // Stops at half the height, or the rows would be swapped back. Of five rows, 0 and 4 change
    // places, then 1 and 3, and row 2 stays.
    for (int y = 0; y < mSize.y / 2; ++y) std::swap_ranges(&At(0, y), &At(0, y) + mSize.x, &At(0, mSize.y - 1 - y));
}

}  // namespace kw
