#include "engine/core/Preferences.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"

namespace kw::Preferences {
namespace {

Files::Path gFile;
std::map<std::string, std::string, std::less<>> gValues;

void Save() {
    Guarded("saving the preferences", [] { Files::Replace(gFile, ToJsonText(gValues)); });
}

}  // namespace

void Open(const std::filesystem::path& file) {
    gFile = file;
    gValues.clear();
    if (Files::Exists(file))
        Guarded("reading the preferences", [] { ParseJson(Files::ReadText(gFile)).get_to(gValues); });
}

std::string Get(std::string_view key, std::string_view fallback) {
    const auto found = gValues.find(key);
    return found == gValues.end() ? std::string(fallback) : found->second;
}

void Set(std::string_view key, std::string_view value) {
    gValues[std::string(key)] = value;
    Save();
}

void Remove(std::string_view key) {
    if (gValues.erase(std::string(key))) Save();
}

}  // namespace kw::Preferences
