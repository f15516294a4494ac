#pragma once

#include <cstddef>
#include <string_view>

namespace kw {

// A signed file ends in an Ed25519 signature of all the bytes before it.
inline constexpr std::size_t kSignatureSize = 64;

bool IsSignedBy(std::string_view file, std::string_view publicKeyPem);

// Throws std::runtime_error unless the file is signed with the key of the mounted app archive.
void RequireTrustedSignature(std::string_view file);

}  // namespace kw
