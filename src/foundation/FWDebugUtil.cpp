/*
 * Formats log messages and sends each to one place: the engine's console while EnableLog is set,
 * otherwise the link's sink if there is one. A formatting failure is logged through the same path.
 */
#include "foundation/FWDebugUtil.h"

#include <mutex>
#include <utility>

#include "engine/core/Error.h"
#include "engine/core/Utf8.h"

namespace kw {
namespace {

constexpr std::size_t kMaxCharacters = 10240;

// Held while the sink runs, so that the link can take it away and then die; the sink may log in turn.
std::recursive_mutex gLinkMutex;
FWDebugUtil::LinkSink gLinkSink;

}  // namespace

std::string FWStringBuilder::FormatStringWith(std::string_view format, FormatArgs args) {
    try {
        std::string text = FormatWith(format, args);
        // The limit counts UTF-16 units, which never outnumber UTF-8 bytes, so short texts skip
        // the conversion. 4000 three-byte characters take 12000 bytes but 4000 units, and pass.
        if (text.size() > kMaxCharacters && Utf8::ToUtf16(text).size() > kMaxCharacters) {
            throw FormatError("the formatted text is too long");
        }
        return text;
    } catch (const FormatError& error) {
        FWDebugUtil::Exception(error);
        return std::string(format);
    }
}

void FWDebugUtil::SetLinkSink(LinkSink sink) {
    const std::lock_guard lock(gLinkMutex);
    gLinkSink = std::move(sink);
}

void FWDebugUtil::Exception(const std::exception& error, std::string_view caption) {
    if (caption.empty()) {
        // Passed without arguments, the text is not formatted, so braces in it do no harm and a
        // format error cannot lead to another.
        LogError(ErrorText(error));
    } else {
        LogError("{0}\n{1}", caption, ErrorText(error));
    }
}

void FWDebugUtil::Write(LogLevel level, std::string_view msg, FormatArgs args) {
    const auto text = [&] { return args.empty() ? std::string(msg) : FWStringBuilder::FormatStringWith(msg, args); };
    if (EnableLog) return kw::Log::Write(level, text());

    const std::lock_guard lock(gLinkMutex);
    // The copy stays alive even if the sink replaces gLinkSink while it runs.
    if (const LinkSink sink = gLinkSink) sink(level, text());
}

}  // namespace kw
