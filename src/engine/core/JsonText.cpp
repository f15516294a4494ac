#include "engine/core/JsonText.h"

#include <nlohmann/json.hpp>

namespace kw {

Json ParseJsonObject(std::string_view text) {
    try {
        Json value = ParseJson(text);
        return value.is_object() ? value : Json();
    } catch (const std::exception&) {
        return {};
    }
}

std::string ToPlainText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : ToJsonText(value);
}

}  // namespace kw
