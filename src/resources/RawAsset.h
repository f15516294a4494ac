#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/core/Asset.h"
#include "resources/RawData.h"

namespace kw {

// A file's bytes as the result of a load by name. Unlike other assets it is freed with its last holder, not by the
// unload pass. Its name is the last piece of the asset name.
class RawAsset : public Asset {
    KW_TYPE(RawAsset, Asset);

public:
    RawAsset(std::string_view file, RawData data);

    // A text asset becomes a raw asset with a private copy of its bytes; anything else stays what it is.
    static std::shared_ptr<Asset> WrapText(std::shared_ptr<Asset> asset);

    // Null and 0 once disposed. Whoever rewrites the bytes must dispose the asset, so that nobody else gets them.
    char* bytep() const { return mData.bytep(); }
    int byteCount() const { return static_cast<int>(span().size()); }
    std::span<char> span() const { return mData.span(); }
    std::string_view bytes() const { return mData.bytes(); }

    // Gives the bytes back and expires the asset: the next load of its name reads the file again. Idempotent.
    void Dispose();

private:
    RawData mData;
};

}  // namespace kw
