#pragma once

#include <string>
#include <string_view>

#include "engine/core/Json.h"

// Lenient conversions, for callers that have no use for the reason why a text or a value is not what they expect.

namespace kw {

// Null for a text that is malformed or holds anything but an object.
Json ParseJsonObject(std::string_view text);

// A text value without its quotes; any other value as JSON.
std::string ToPlainText(const Json& value);

}  // namespace kw
