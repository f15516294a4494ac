#include "engine/core/Json.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace kw {

Json ParseJson(std::string_view text) {
    // The parser would take a zero byte for the end of the text.
    if (text.find('\0') != std::string_view::npos) throw std::runtime_error("JSON holds a zero byte");

    // Copying and writing a value recurse once per level.
    constexpr int kMaxDepth = 200;
    return Json::parse(text, [](int depth, Json::parse_event_t, const Json&) {
        if (depth > kMaxDepth) throw std::runtime_error("JSON is nested too deeply");
        return true;
    });
}

std::string ToJsonText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace kw
