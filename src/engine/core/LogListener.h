#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Log.h"

namespace kw::Log {

struct Line {
    LogLevel level;
    std::string_view text;
    bool isException = false;  // one that reached an error boundary
};

// Sees every line that the console gets, under the same terms.
void SetListener(std::function<void(const Line&)> listener);

void Write(const Line& line);

}  // namespace kw::Log
