#include "engine/core/Preferences.h"

#include <map>
#include <optional>
#include <stdexcept>

#include <zlib.h>
#include <nlohmann/json.hpp>

#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace kw::Preferences {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

// Not a value: the CRC-32 of the file's text without it. A file without one is of a game before the check.
constexpr std::string_view kCheckKey = "check";

Files::Path gFile;
Values gValues;
Files::Path gCopyAside;  // of the file as it was opened, once damage has been found in it
bool gIsDamaged = false;

bool Save() {
    Values sealed = gValues;
    sealed[std::string(kCheckKey)] = CheckOf(gValues);
    return Guarded("saving the preferences", [&] { Files::Replace(gFile, ToJsonText(sealed)); });
}

std::optional<std::string> FindCheck();

// A file that cannot be read is named and kept aside, and the game goes on as on a new device; a value of the wrong
// kind is named and dropped, and the others are kept.
void Read() {
    Json values;
    try {
        values = ParseJson(Files::ReadText(gFile));
        if (!values.is_object())
            throw std::runtime_error(fmt::format("it holds a {}, not an object", values.type_name()));
    } catch (const std::exception& error) {
        gIsDamaged = true;
        Log::Error("the preferences {} cannot be read : {}", gFile.string(), Shorten(ErrorText(error)));
        Guarded("keeping the preferences aside", [] {
            Log::Warning("the preferences {} are kept as {}", gFile.string(), Files::KeepAside(gFile).string());
        });
        return;
    }
    for (const auto& [key, value] : values.items()) {
        if (value.is_string()) {
            gValues[key] = value.get<std::string>();
        } else {
            gIsDamaged = true;
            Log::Error("the preferences {} hold {} as a {}, not a text, which is dropped", gFile.string(), Shorten(key),
                       value.type_name());
        }
    }
    const std::optional<std::string> checkKey = FindCheck();
    if (!checkKey) return;
    const std::string check = gValues.extract(*checkKey).mapped();
    if (*checkKey != kCheckKey || check != CheckOf(gValues)) {
        gIsDamaged = true;
        Log::Error("the preferences {} fail their check : a value has been damaged", gFile.string());
        KeepCopyAside();
    }
}

// The key of the check: its own, or, where damage has changed that, the one whose value is the check of the others.
// None in a file of a game before the check.
std::optional<std::string> FindCheck() {
    if (gValues.contains(kCheckKey)) return std::string(kCheckKey);
    constexpr std::size_t kCheckLength = 8;
    for (const auto& [key, value] : gValues) {
        if (value.size() != kCheckLength || value.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
        Values others = gValues;
        others.erase(key);
        if (CheckOf(others) == value) return key;
    }
    return std::nullopt;
}

}  // namespace

std::string CheckOf(const std::map<std::string, std::string, std::less<>>& values) {
    const std::string text = ToJsonText(values);
    return fmt::format("{:08x}", ::crc32_z(0, reinterpret_cast<const Bytef*>(text.data()), text.size()));
}

void Open(const std::filesystem::path& file) {
    gFile = file;
    gValues.clear();
    gCopyAside.clear();
    gIsDamaged = false;
    if (Files::Exists(file)) Read();
}

const std::filesystem::path& File() {
    return gFile;
}

// One copy holds what was read: every save since writes the same values, or mended ones.
std::filesystem::path KeepCopyAside() {
    if (!gCopyAside.empty()) return gCopyAside;
    Guarded("keeping a copy of the preferences aside", [] {
        gCopyAside = Files::KeepCopyAside(gFile);
        Log::Warning("the preferences {} are kept as {}", gFile.string(), gCopyAside.string());
    });
    return gCopyAside;
}

bool IsDamaged() {
    return gIsDamaged;
}

std::string Get(std::string_view key, std::string_view fallback) {
    const auto found = gValues.find(key);
    return found == gValues.end() ? std::string(fallback) : found->second;
}

bool Set(std::string_view key, std::string_view value) {
    gValues[std::string(key)] = value;
    return Save();
}

bool SetIfSaved(std::string_view key, std::string_view value) {
    const auto found = gValues.find(key);
    const std::optional<std::string> before = found == gValues.end() ? std::nullopt : std::optional(found->second);
    if (Set(key, value)) return true;
    if (before) {
        gValues[std::string(key)] = *before;
    } else {
        gValues.erase(std::string(key));
    }
    return false;
}

void Remove(std::string_view key) {
    if (gValues.erase(std::string(key))) Save();
}

}  // namespace kw::Preferences
