/*
 * Builds the text of a logged error from the exception's dynamic type and its message.
 */
#include "engine/core/Error.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

#include "engine/core/LogListener.h"

namespace kw {

std::string ReadableName(const std::type_info& type) {
    // The demangler's buffer comes from `malloc`, hence `free`. It gives null on failure, and the
    // raw name is used instead.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string_view name = demangled ? demangled.get() : type.name();
    if (name.starts_with("kw::")) name.remove_prefix(4);
    if (name.ends_with('*')) name.remove_suffix(1);
    // Copied, because the view may point into the buffer freed on return.
    return std::string(name);
}

std::string ErrorText(const std::exception& error) {
    return ReadableName(typeid(error)) + ": " + error.what();
}

void LogFailure(std::string_view where, const std::exception& error) {
    Log::Write({LogLevel::Error, fmt::format("{}: {}", where, ErrorText(error)), /*isException=*/true});
}

}  // namespace kw
