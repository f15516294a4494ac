#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Texts by key that survive a restart. Every change is saved at once; failures are logged.
namespace kw::Preferences {

void Open(const std::filesystem::path& file);

std::string Get(std::string_view key, std::string_view fallback = {});
void Set(std::string_view key, std::string_view value);
void Remove(std::string_view key);

}  // namespace kw::Preferences
