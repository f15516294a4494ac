/*
 * Cuts the names of an enumeration's values out of a compiler-made signature, then searches that
 * list in value order, both ways. The names are views into the signature, so its text must outlive
 * them.
 */
#include "engine/core/Enum.h"

#include "engine/core/Text.h"

namespace kw {

// The signature ends like "Values = {kw::Side::Left, (kw::Side)1, kw::Side::Right}]": a value without a name is a cast.
EnumNames::EnumNames(std::string_view signature, int first) {
    signature.remove_prefix(signature.find("Values = ") + std::string_view("Values = {").size());
    signature.remove_suffix(std::string_view("}]").size());
    int value = first;
    for (const std::string_view spelling : Split(signature, ',')) {
        // "kw::Side::Left" leaves "Left", while "(kw::Side)1" leaves "Side)1", whose bracket shows
        // that it has no name. The count goes on for both, which keeps later values right.
        const std::string_view name = Trim(spelling.substr(spelling.rfind(':') + 1));
        if (name.find(')') == std::string_view::npos) mNames.emplace_back(value, name);
        ++value;
    }
}

std::string EnumNames::NameOf(long long value) const {
    for (const auto& [candidate, name] : mNames) {
        if (candidate == value) return std::string(name);
    }
    return std::to_string(value);
}

std::optional<int> EnumNames::ValueOf(std::string_view name, bool ignoreCase) const {
    for (const auto& [value, candidate] : mNames) {
        if (ignoreCase ? EqualsIgnoreCase(candidate, name) : candidate == name) return value;
    }
    return std::nullopt;
}

}  // namespace kw
