/*
 * Wraps OpenSSL's MD5 and Base64 routines. Buffers are sized beforehand, since the Base64 calls
 * take no output size, and a text is checked here before it is decoded.
 */
#include "engine/core/Encoding.h"

#include <array>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/evp.h>

#include "engine/core/Bytes.h"

namespace kw {
namespace {

unsigned char* Writable(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
    std::array<unsigned char, 16> digest{};
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr)) {
        throw std::runtime_error("MD5 is not available");
    }
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string ToBase64(std::string_view bytes) {
    // Each 3 bytes, or part of them, give 4 digits, and the library adds a closing zero: 4 bytes
    // need 8 + 1. The resize then drops the zero.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Writable(text), AsBytes(bytes).data(), static_cast<int>(bytes.size())));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });

    // The library takes padding anywhere, and decodes it to zeros.
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=') ? 1 : 0;
    // With "QQ==" the first character outside the alphabet is at 2, not below 4 - 2, so it passes;
    // "Q===" has one at 1 and is refused.
    if (digits.size() % 4 != 0 || digits.find_first_not_of(kAlphabet) < digits.size() - padding) return std::nullopt;

    std::string bytes(digits.size() / 4 * 3, '\0');
    EVP_DecodeBlock(Writable(bytes), AsBytes(digits).data(), static_cast<int>(digits.size()));
    // Padding was decoded to zeros: "QQ==" fills 3 bytes, of which 1 is kept.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace kw
