#include "engine/core/Preferences.h"

#include <map>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace kw::Preferences {
namespace {

Files::Path gFile;
std::map<std::string, std::string, std::less<>> gValues;

bool Save() {
    return Guarded("saving the preferences", [] { Files::Replace(gFile, ToJsonText(gValues)); });
}

// A file that cannot be read is named and kept aside, and the game goes on as on a new device; a value of the wrong
// kind is named and dropped, and the others are kept.
void Read() {
    Json values;
    try {
        values = ParseJson(Files::ReadText(gFile));
        if (!values.is_object())
            throw std::runtime_error(fmt::format("it holds a {}, not an object", values.type_name()));
    } catch (const std::exception& error) {
        Log::Error("the preferences {} cannot be read : {}", gFile.string(), ErrorText(error));
        Guarded("keeping the preferences aside", [] {
            Log::Warning("the preferences {} are kept as {}", gFile.string(), Files::KeepAside(gFile).string());
        });
        return;
    }
    for (const auto& [key, value] : values.items()) {
        if (value.is_string()) {
            gValues[key] = value.get<std::string>();
        } else {
            Log::Error("the preferences {} hold {} as a {}, not a text, which is dropped", gFile.string(), key,
                       value.type_name());
        }
    }
}

}  // namespace

void Open(const std::filesystem::path& file) {
    gFile = file;
    gValues.clear();
    if (Files::Exists(file)) Read();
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
