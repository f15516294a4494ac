-- The scripts' share of the boot: the host calls `Load` once, then the ticker every frame until it returns true.

-- Loaded in the background and kept until the boot ends.
local ASSETS = { "addons/glue/GlueScreen", "addons/menus/LoadingScreen" }

local function startGame()
    Tolmen.PoolManager_LoadData()
    Tolmen.AppLoad_SetStarted(true)
    Tolmen.LoadModule("game")
    Flow.Start()
end

function Load()
    Texts.FollowSystemLanguage()
    local posted = Tolmen.AppLoad_PostRequest(ASSETS)
    Tolmen.AppLoad_SetTicker(function()
        if not (Tolmen.AppLoad_WaitRequest(posted) and Tables.AreLoaded()) then
            return false
        end
        startGame()
        return true
    end)
end
