/*
 * Turns a scene's JSON index into the two template lists that a load builds from. LoadCFG reads
 * the text through PkgBundleMgr, parses it, and turns to the copy inside the app archive when the
 * first names no template. The result goes into the static mInfo, which the later steps of a load
 * read, so LoadCFG has to succeed before a load is started.
 */
#include "app/scenes/SceneDataTool.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "engine/package/AppArchive.h"
#include "engine/package/Container.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/UJsonBase.h"
#include "resources/PkgBundleMgr.h"

namespace kw {
namespace {

constexpr const char* kRoots[] = {"GUI", "GameNode"};
constexpr std::string_view kPackageExtension = ".welm3";

// A key that is absent leaves the list alone, but a key without "files" empties it. With {"GUI":
// {}} the GUI list becomes empty, while the GameNode list keeps what the last index gave it.
void ReadRoot(const Json& index, const char* key, std::vector<std::string>& files) {
    const auto root = index.find(key);
    if (root == index.end()) return;
    files.clear();
    if (!root->contains("files")) return;
    for (const Json& file : root->at("files")) files.push_back(AsString(file));
}

// Nothing for a text that is empty or no JSON object.
std::optional<Json> ReadIndex(std::string_view text, std::string_view file) {
    if (text.empty()) return std::nullopt;
    try {
        Json index = ParseJson(text);
        if (index.is_object()) return index;
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("Bad scene json file {0} : {1}", file, Shorten(ErrorText(error)));
    }
    return std::nullopt;
}

// One filled root is enough: an empty GUI list beside a GameNode list of one file passes. The type
// checks come before each look inside, so an odd shape counts as naming nothing and does not
// throw.
bool NamesAScene(const std::optional<Json>& index) {
    if (!index) return false;
    return std::ranges::any_of(kRoots, [&](const char* key) {
        const auto root = index->find(key);
        if (root == index->end() || !root->is_object()) return false;
        const auto files = root->find("files");
        return files != root->end() && files->is_array() && !files->empty();
    });
}

// The index as the app archive holds it, whatever an update or the data folder put in its place.
std::optional<std::string> ArchivedText(std::string_view file) {
    const auto archive = AppArchive::Mounted();
    if (!archive) return std::nullopt;
    try {
        for (const auto& [name, member] : archive->Members()) {
            if (!name.ends_with(kPackageExtension)) continue;
            // The package lies inside the archive file, so it is opened at the member's offset
            // there. The first entry whose name matches, in any letter case, ends the search.
            const Container package(kPackageMagic, archive->Path(), member.offset, Container::Trust::Vouched);
            for (const ContainerEntry& entry : package.Entries()) {
                if (EqualsIgnoreCase(entry.name, file)) return package.Read(entry);
            }
        }
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("The app archive's scene list {0} cannot be read: {1}", file, Shorten(ErrorText(error)));
    }
    return std::nullopt;
}

}  // namespace

SceneDataTool::CFGINFO_T SceneDataTool::mInfo;

namespace {

[[maybe_unused]] const bool kStartsAgain =
    StartsAgainEachRun(SceneDataTool::mInfo, SceneDataTool::mNameId, SceneDataTool::mTickStart);

}  // namespace

bool SceneDataTool::LoadCFG(std::string_view file) {
    const std::string text = PkgBundleMgr::ABLoadText(file, ".json").value_or("");
    std::optional<Json> index = ReadIndex(text, file);
    // One that names nothing would leave the screen loading for good.
    if (!NamesAScene(index)) {
        const std::string archivedText = ArchivedText(file).value_or("");
        // The same text would only fail in the same way and log its error a second time, so it is
        // not parsed again. This also covers the case where both are empty.
        std::optional<Json> archived = archivedText == text ? std::nullopt : ReadIndex(archivedText, file);
        if (NamesAScene(archived)) {
            FWDebugUtil::LogError("The scene list {0}.json names no scene, and the app archive's is used instead",
                                  file);
            index = std::move(archived);
        }
    }
    // Only the lack of any JSON object fails, and mInfo then keeps its earlier lists. An object
    // that names no template still goes on from here when the archive has nothing better.
    if (!index) return false;

    ReadRoot(*index, "GUI", mInfo.GUI);
    ReadRoot(*index, "GameNode", mInfo.GameNode);
    return true;
}

}  // namespace kw
