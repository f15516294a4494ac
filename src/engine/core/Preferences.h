#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

// Texts by key that survive a restart. Every change is saved at once; failures are logged. A file that cannot be read
// is named in the log and kept aside as "preferences.json.damaged"; a value that is no text costs that value alone.
// The file holds its own check, so that damage which still reads is named too: a copy is kept aside and the values
// are read all the same, for those who keep them to judge.
namespace kw::Preferences {

void Open(const std::filesystem::path& file);
const std::filesystem::path& File();

// Keeps a copy of the file as it is now beside it, for a value that its owner found damaged and mends; logged. Returns
// the copy's path, or an empty one when none could be made.
std::filesystem::path KeepCopyAside();

// Whether the file as it was opened could not be read, lost a value or failed its check, so that a value read from it
// may be damaged, lost or missing: those who keep a second copy of theirs then take that one.
bool IsDamaged();

// What a file of texts by key carries beside them, as the preferences do, to prove itself: the CRC-32 of their JSON
// text, in hex.
std::string CheckOf(const std::map<std::string, std::string, std::less<>>& values);

std::string Get(std::string_view key, std::string_view fallback = {});
// False when the change could not be saved; it is kept in memory all the same.
bool Set(std::string_view key, std::string_view value);

// As `Set`, but a change that cannot be saved is not kept either.
bool SetIfSaved(std::string_view key, std::string_view value);
void Remove(std::string_view key);

}  // namespace kw::Preferences
