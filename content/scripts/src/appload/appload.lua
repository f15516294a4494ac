-- The scripts' share of the boot: the host calls `Load` once, then the ticker every frame until it returns true.

-- Loaded in the background and kept until the boot ends.
local ASSETS = { "addons/glue/GlueScreen", "addons/menus/LoadingScreen" }

-- The data tables that must be there before the game starts.
local TABLES = { "define", "sound_list", "store_list", "dialog_list", "lvlpath_list", "moregame_list" }

local function areTablesLoaded()
    -- Makes the main thread help with the reads. Its answer is always true.
    Tolmen.MB.LoadCheck()
    for _, name in ipairs(TABLES) do
        if not Tables.IsLoaded(name) then
            return false
        end
    end
    return true
end

local function startGame()
    Tolmen.PoolManager_LoadData()
    Tolmen.AppLoad_SetStarted(true)
    Tolmen.LoadModule("game")
    Flow.Start()
end

function Load()
    local posted = Tolmen.AppLoad_PostRequest(ASSETS)
    Tolmen.AppLoad_SetTicker(function()
        if not (Tolmen.AppLoad_WaitRequest(posted) and areTablesLoaded()) then
            return false
        end
        startGame()
        return true
    end)
end
