/*
 * Hands each log line first to the listener, when one is set, and then to the console, or to
 * stderr when the console is empty. One mutex covers the swapping of either callback and the whole
 * of a write.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

#include "engine/core/Enum.h"
#include "engine/core/LogListener.h"

namespace kw::Log {
namespace {

// Recursive because both callbacks run with the lock held: one that logs in turn would otherwise
// deadlock.
std::recursive_mutex gMutex;
Console gConsole;
std::function<void(const Line&)> gListener;

}  // namespace

void SetConsole(Console console) {
    const std::lock_guard lock(gMutex);
    gConsole = std::move(console);
}

void SetListener(std::function<void(const Line&)> listener) {
    const std::lock_guard lock(gMutex);
    gListener = std::move(listener);
}

void Write(LogLevel level, std::string_view text) {
    Write({level, text});
}

void Write(const Line& line) {
    const std::lock_guard lock(gMutex);
    if (gListener) gListener(line);
    if (gConsole) {
        gConsole(line.level, line.text);
    } else {
        const std::string text = fmt::format("[{}] {}\n", EnumName(line.level), line.text);
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
}

}  // namespace kw::Log
