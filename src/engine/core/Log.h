#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace kw {

enum class LogLevel { Note = 1, Warning = 2, Error = 3 };

// The engine's console. Safe on any thread; lines go to stderr unless the console has been replaced.
namespace Log {

using Console = std::function<void(LogLevel, std::string_view)>;

// An empty console restores stderr. The console is called on the logging thread, one call at a time.
void SetConsole(Console console);
void Write(LogLevel level, std::string_view text);

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace Log
}  // namespace kw
