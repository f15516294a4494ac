#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"

namespace kw {

class Asset;

// Switches between the scenes of the packages, over many frames and on the app object. The scripts hear of it through
// "SCENE_UNLOAD" and "SCENE_LOAD_FINISHED", both with the name of the incoming scene.
namespace SceneLoad {

// Returns at once. A load that is under way is abandoned, even when the new scene's index cannot be read.
// `blackFill` covers the switch with the fade.
void Load(std::string_view nameId, bool blackFill);

// From 0 to 1. Once a load has ended it stays at the last value that was read.
float progress();
bool GetIsLoading();

// While this holds, pools and caches must not unload anything.
bool GetIsAssetUnsafe();

// The next load also loads this asset.
void Preload(std::string file);
std::shared_ptr<Asset> GetPreloadAsset(std::string_view file);

bool HasScene();

// Ends the current scene without another taking its place.
Routine UnloadRoutine();

}  // namespace SceneLoad
}  // namespace kw
