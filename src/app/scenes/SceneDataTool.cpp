#include "app/scenes/SceneDataTool.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Json.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/UJsonBase.h"
#include "resources/PkgBundleMgr.h"

namespace kw {
namespace {

void ReadRoot(const Json& index, const char* key, std::vector<std::string>& files) {
    const auto root = index.find(key);
    if (root == index.end()) return;
    files.clear();
    if (!root->contains("files")) return;
    for (const Json& file : root->at("files")) files.push_back(AsString(file));
}

}  // namespace

SceneDataTool::CFGINFO_T SceneDataTool::mInfo;

namespace {

[[maybe_unused]] const bool kStartsAgain =
    StartsAgainEachRun(SceneDataTool::mInfo, SceneDataTool::mNameId, SceneDataTool::mTickStart);

}  // namespace

bool SceneDataTool::LoadCFG(std::string_view file) {
    const std::string text = PkgBundleMgr::ABLoadText(file, ".json").value_or("");
    if (text.empty()) return false;

    Json index;
    try {
        index = ParseJson(text);
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("Bad scene json file {0} : {1}", file, ErrorText(error));
    }
    if (!index.is_object()) return false;

    ReadRoot(index, "GUI", mInfo.GUI);
    ReadRoot(index, "GameNode", mInfo.GameNode);
    return true;
}

}  // namespace kw
