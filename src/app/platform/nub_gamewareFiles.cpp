#include <filesystem>
#include <optional>
#include <stdexcept>

#include "app/platform/nub_csm.h"
#include "app/platform/nub_gameware.h"
#include "app/platform/nub_zlib.h"
#include "engine/core/Encoding.h"
#include "engine/core/Files.h"
#include "resources/AssetBundleUri.h"

namespace kw::nub_gameware {
namespace {

std::string PathOf(std::string_view name) {
    return AssetBundleUri::m_dir_root() + std::string(name);
}

std::string BytesToStr(std::string_view bytes) {
    return std::string(bytes.substr(0, bytes.find('\0')));
}

}  // namespace

// The temporary file lies in the root, so that one left by a crash is never taken for a file of the same directory.
void WriteFile(std::string_view name, std::string_view text, bool compress, bool cipher) {
    std::string bytes = compress ? nub_zlib::Compress(text) : std::string(text);
    if (cipher) bytes = nub_csm::Encode(bytes);
    Files::Replace(PathOf(name), AsBytes(bytes), AssetBundleUri::m_dir_root());
}

std::string ReadFile(std::string_view name, bool compress, bool cipher) {
    if (!Files::Exists(PathOf(name))) return {};
    std::string bytes = Files::ReadText(PathOf(name));
    if (cipher) bytes = nub_csm::Decode(bytes);
    return BytesToStr(compress ? nub_zlib::Uncompress(bytes).value_or("") : bytes);
}

void DeleteFile(std::string_view name) {
    if (Files::Exists(PathOf(name))) std::filesystem::remove(PathOf(name));
}

void EnsureBillPath() {
    AssetBundleUri::VerifyDir(PathOf("bill"));
}

std::string StrCompress(std::string_view text) {
    return ToBase64(nub_zlib::Compress(text));
}

std::string StrUncompress(std::string_view base64) {
    const std::optional<std::string> stream = FromBase64(base64);
    if (!stream) throw std::invalid_argument("the text is not Base64");
    return BytesToStr(nub_zlib::Uncompress(*stream).value_or(""));
}

}  // namespace kw::nub_gameware
