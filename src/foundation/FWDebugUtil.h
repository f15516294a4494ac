#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace kw {

// Composite formatting that never fails: a bad format or an overlong result is logged and gives the format itself.
// Safe on any thread.
class FWStringBuilder {
public:
    template <class... Args>
    static std::string FormatString(std::string_view format, const Args&... args) {
        return FormatStringWith(format, MakeFormatArgs(args...));
    }
    static std::string FormatStringWith(std::string_view format, FormatArgs args);
};

// The game's log. Messages are composite formats; one without arguments is taken as it is. Safe on any thread.
class FWDebugUtil {
public:
    using LinkSink = std::function<void(LogLevel, std::string_view text)>;

    // When set, messages go to the engine's console instead of the debug link.
    static inline std::atomic<bool> EnableLog = false;

    // The debug link offers this while it has a client. Without one, messages are dropped unformatted.
    static void SetLinkSink(LinkSink sink);

    template <class... Args>
    static void Log(std::string_view msg, const Args&... args) {
        Write(LogLevel::Note, msg, MakeFormatArgs(args...));
    }

    template <class... Args>
    static void LogNote(std::string_view msg, const Args&... args) {
        Log(msg, args...);
    }

    template <class... Args>
    static void LogWarning(std::string_view msg, const Args&... args) {
        Write(LogLevel::Warning, msg, MakeFormatArgs(args...));
    }

    template <class... Args>
    static void LogError(std::string_view msg, const Args&... args) {
        Write(LogLevel::Error, msg, MakeFormatArgs(args...));
    }

    static void Exception(const std::exception& error, std::string_view caption = {});

private:
    static void Write(LogLevel level, std::string_view msg, FormatArgs args);
};

}  // namespace kw
