#pragma once

#include <string>
#include <string_view>

namespace kw {

// What a bundle stores of one asset: all that the engine's asset reader needs to make it live.
struct BundleMember {
    // The folder that full names start with, as in "Assets/Data/Game/BombItem.prefab".
    static constexpr std::string_view kRoot = "Assets/Data/";

    std::string type;
    // A JSON object.
    std::string fields = "{}";
    std::string payload = {};

    // Throws std::runtime_error for bytes that `Encode` did not write.
    static BundleMember Decode(std::string bytes);
    std::string Encode() const;

    // A full name without the root and the extension; a name outside the root is its own asset name.
    static std::string_view AssetName(std::string_view fullName);
    static std::string_view WithoutExtension(std::string_view name);
};

}  // namespace kw
