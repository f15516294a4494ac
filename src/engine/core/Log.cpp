#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

#include "engine/core/Enum.h"

namespace kw::Log {
namespace {

std::recursive_mutex gMutex;
Console gConsole;

}  // namespace

void SetConsole(Console console) {
    const std::lock_guard lock(gMutex);
    gConsole = std::move(console);
}

void Write(LogLevel level, std::string_view text) {
    const std::lock_guard lock(gMutex);
    if (gConsole) {
        gConsole(level, text);
    } else {
        const std::string line = fmt::format("[{}] {}\n", EnumName(level), text);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
}

}  // namespace kw::Log
