/*
 * Walks a tree of manifests depth first and flattens it into one list of addons. An array recurses
 * into the paths it names, and every level appends to the same vector.
 */
#include "script/LuaToAddon.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "foundation/FWDebugUtil.h"
#include "resources/PkgBundleMgr.h"

namespace kw::LuaToAddon {
namespace {

// `reading` holds the manifests that led to this one.
bool LoadModule(const std::string& path, std::vector<std::string> reading, std::vector<AddonMetaData>& addons) {
    const std::optional<std::string> text = PkgBundleMgr::ABLoadText(path, ".json");
    if (!text) return false;
    try {
        if (std::ranges::any_of(reading, [&](const std::string& outer) { return EqualsIgnoreCase(outer, path); })) {
            throw std::runtime_error("the manifest includes itself");
        }
        // This is the call's own copy, so two siblings may name the same manifest; only a path
        // that leads back to itself is refused.
        reading.push_back(path);

        const Json manifest = ParseJson(*text);
        if (manifest.is_array()) {
            // Stops at the first failure, which also ends the arrays around this one: when the
            // second of three fails, the third is not read.
            return std::ranges::all_of(
                manifest, [&](const Json& inner) { return LoadModule(inner.get<std::string>(), reading, addons); });
        }
        // Gathered apart, so that an entry that throws halfway adds none of this manifest's
        // addons.
        std::vector<AddonMetaData> own;
        for (const auto& [name, addon] : manifest.get_ref<const Json::object_t&>()) {
            own.push_back({name, addon.value("files", std::vector<std::string>())});
        }
        addons.insert(addons.end(), own.begin(), own.end());
        return true;
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("bad addon json file {0} : {1}", path, Shorten(error.what()));
        return false;
    }
}

}  // namespace

std::vector<AddonMetaData> LoadModules() {
    std::vector<AddonMetaData> addons;
    LoadModule("lua/src/module", {}, addons);
    return addons;
}

}  // namespace kw::LuaToAddon
