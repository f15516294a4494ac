#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/lua/LuaRef.h"

namespace kw {

class Request;

// One boot of the game. It takes a step a frame: the platform services and packages, the script host and the data, the
// addon "appload", and then that addon's ticker until it reports that loading is done.
class GameAppLoad {
public:
    // Null while no boot runs.
    static GameAppLoad* Instance();

    static void StartLoad();

    // Creates the resident assets, the pools and the managers, each unless it exists. Always true.
    static bool SceneObjectPool_LoadData();

    // Starts loading an asset, which is kept until the boot ends. Returns how many have been posted.
    int PostRequest(std::string_view name);

    // Whether the first `waitCount` posted assets have all arrived.
    bool WaitRequest(int waitCount);

    void SetTicker(LuaFunctionRef ticker) { mTicker = std::move(ticker); }
    int ElapsedMilliseconds() const;

private:
    static Routine Run(std::shared_ptr<GameAppLoad> boot);

    bool IsScriptLoadDone() const;

    LuaFunctionRef mTicker;
    std::vector<std::shared_ptr<Request>> mRequestsList;
    int mRequestIndex = 0;
    int mInitTick = 0;
};

}  // namespace kw
