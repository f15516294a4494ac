/*
 * Saves and clears the listed locale variables on construction and writes the saved values back on
 * destruction. A change made through Set is undone only for a name in that list.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kw {

// The locale variables of the environment, cleared for the test and put back after it.
class SystemLocale {
public:
    SystemLocale() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // An empty value is saved as an empty string and an unset one as nullopt, so each
            // comes back as it was.
            mSaved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    ~SystemLocale() {
        for (const auto& [name, value] : mSaved) value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    SystemLocale(const SystemLocale&) = delete;
    SystemLocale& operator=(const SystemLocale&) = delete;

    static void Set(const char* name, const char* value) { ::setenv(name, value, 1); }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> mSaved;
};

}  // namespace kw
