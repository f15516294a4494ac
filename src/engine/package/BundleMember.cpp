#include "engine/package/BundleMember.h"

#include <utility>

#include "engine/core/Text.h"
#include "engine/package/LittleEndian.h"

namespace kw {

BundleMember BundleMember::Decode(std::string bytes) {
    LittleEndianReader reader(bytes);
    BundleMember member{.type = std::string(reader.ReadSized<std::uint8_t>()),
                        .fields = std::string(reader.ReadSized<std::uint32_t>())};
    bytes.erase(0, bytes.size() - reader.Remaining());
    member.payload = std::move(bytes);
    return member;
}

std::string BundleMember::Encode() const {
    std::string bytes;
    AppendSized<std::uint8_t>(bytes, type);
    AppendSized<std::uint32_t>(bytes, fields);
    bytes += payload;
    return bytes;
}

std::string_view BundleMember::AssetName(std::string_view fullName) {
    return StartsWithIgnoreCase(fullName, kRoot) ? WithoutExtension(fullName.substr(kRoot.size())) : fullName;
}

std::string_view BundleMember::WithoutExtension(std::string_view name) {
    const std::size_t mark = name.find_last_of("./\\");
    return mark != std::string_view::npos && name[mark] == '.' ? name.substr(0, mark) : name;
}

}  // namespace kw
