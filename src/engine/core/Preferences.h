#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Texts by key that survive a restart. Every change is saved at once; failures are logged. A file that cannot be read
// is named in the log and kept aside as "preferences.json.damaged"; a value that is no text costs that value alone.
namespace kw::Preferences {

void Open(const std::filesystem::path& file);

std::string Get(std::string_view key, std::string_view fallback = {});
// False when the change could not be saved; it is kept in memory all the same.
bool Set(std::string_view key, std::string_view value);

// As `Set`, but a change that cannot be saved is not kept either.
bool SetIfSaved(std::string_view key, std::string_view value);
void Remove(std::string_view key);

}  // namespace kw::Preferences
