/*
 * Turns a level number into a path, the path into the file's text and the text into a level. The
 * number is not tested against the package on the way, and one without a file reaches the factory
 * as an empty text.
 */
#include "board/BlockGlobal.h"

#include <fmt/format.h>

#include "board/level/LevelFactory.h"
#include "engine/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Text.h"
#include "foundation/FWDebugUtil.h"
#include "resources/PkgBundleMgr.h"

namespace kw {
namespace {

// The player's boosters and level as the scripts last told them, in this run.
[[maybe_unused]] const bool kStartsAgain = StartsAgainEachRun(
    BlockGlobal::HammerItemCount, BlockGlobal::RayGunItemCount, BlockGlobal::PinataItemCount,
    BlockGlobal::YoyoItemCount, BlockGlobal::CurrentLevelNo, BlockGlobal::mPackageName, BlockGlobal::CountOfPackage);

}  // namespace

std::shared_ptr<Level> BlockGlobal::LoadLevel(int levelNo) {
    try {
        // Reading stands inside the try as well as building, so callers need only test for null.
        return LevelFactory::BuildLevel(GetLevelContent(levelNo));
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("Package Exception, {0} ({1}.json)", Shorten(ErrorText(error)), LevelPath(levelNo));
        return nullptr;
    }
}

std::string BlockGlobal::LevelPath(int levelNo) {
    // Pads to four digits: 7 ends in "zumi_0007", while 12345 keeps all five.
    return fmt::format("zumi-package/zumi_{:0>4}", levelNo);
}

std::string BlockGlobal::GetLevelContent(int levelNo) {
    return PkgBundleMgr::ABLoadText(LevelPath(levelNo), ".json").value_or("");
}

bool BlockGlobal::IsValidLevel(int levelNo) {
    return CountOfPackage == 0 ? levelNo == 0 : 1 <= levelNo && levelNo <= CountOfPackage;
}

}  // namespace kw
