#pragma once

#include <string>
#include <vector>

// Reads the addon manifest "lua/src/module". A manifest is a JSON object of addons by name, each with its "files", or
// an array of the paths of further manifests.
namespace kw::LuaToAddon {

struct AddonMetaData {
    std::string m_Name;
    std::vector<std::string> m_Files;
};

// In document order. Reading stops at the first manifest that is missing or bad; what came before it stays.
std::vector<AddonMetaData> LoadModules();

}  // namespace kw::LuaToAddon
