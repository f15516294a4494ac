#include "app/platform/nub_zlib.h"

#include <array>
#include <memory>
#include <new>

#define ZLIB_CONST
#include <zlib.h>

#include "engine/core/Bytes.h"

namespace kw::nub_zlib {

std::string Compress(std::string_view bytes) {
    uLongf size = compressBound(bytes.size());
    std::string stream(size, '\0');
    const int status = compress(reinterpret_cast<Bytef*>(stream.data()), &size, AsBytes(bytes).data(), bytes.size());
    if (status != Z_OK) throw std::bad_alloc();
    stream.resize(size);
    return stream;
}

std::optional<std::string> Uncompress(std::string_view stream) {
    z_stream state{.next_in = AsBytes(stream).data(), .avail_in = static_cast<uInt>(stream.size())};
    if (inflateInit(&state) != Z_OK) throw std::bad_alloc();
    const std::unique_ptr<z_stream, int (*)(z_stream*)> closer(&state, inflateEnd);

    std::string bytes;
    std::array<Bytef, 4096> chunk;
    int status = Z_OK;
    while (status == Z_OK) {
        state.next_out = chunk.data();
        state.avail_out = chunk.size();
        status = inflate(&state, Z_NO_FLUSH);
        bytes.append(chunk.data(), state.next_out);
    }
    return status == Z_STREAM_END ? std::optional(std::move(bytes)) : std::nullopt;
}

}  // namespace kw::nub_zlib
