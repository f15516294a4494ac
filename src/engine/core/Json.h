#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace kw {

// Keeps its keys in order. A .cpp that looks inside one includes <nlohmann/json.hpp>.
using Json = nlohmann::ordered_json;

// Throws on malformed or too deeply nested text and on trailing bytes. Of two equal keys the later wins.
Json ParseJson(std::string_view text);

// Invalid UTF-8 in a text value is replaced rather than refused.
std::string ToJsonText(const Json& value);

}  // namespace kw
