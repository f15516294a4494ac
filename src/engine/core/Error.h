#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace kw {

// A type's name as it stands in the source, less our namespace and any pointer mark.
std::string ReadableName(const std::type_info& type);

// "Type: message".
std::string ErrorText(const std::exception& error);

void LogFailure(std::string_view where, const std::exception& error);

// An error boundary: runs `work`, and logs instead of propagating what it throws. True when nothing was thrown.
template <class Work>
bool Guarded(std::string_view where, Work&& work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        LogFailure(where, error);
        return false;
    }
}

}  // namespace kw
