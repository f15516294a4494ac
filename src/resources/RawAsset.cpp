/*
 * Wraps a file's bytes as an asset.
 */
#include "resources/RawAsset.h"

#include <utility>

namespace kw {

KW_DEFINE_TYPE(RawAsset) {}

RawAsset::RawAsset(std::string_view file, RawData data) : mData(std::move(data)) {
    // "cfg/items" is named "items"; without a separator, npos + 1 wraps to 0 and keeps the whole
    // name.
    SetName(std::string(file.substr(file.find_last_of("/\\") + 1)));
}

// Null passes through as null.
std::shared_ptr<Asset> RawAsset::WrapText(std::shared_ptr<Asset> asset) {
    const auto* text = dynamic_cast<const TextAsset*>(asset.get());
    return text ? std::make_shared<RawAsset>(text->Name(), RawData::CopyOf(text->Text())) : asset;
}

void RawAsset::Dispose() {
    mData.Dispose();
    Expire();
}

}  // namespace kw
