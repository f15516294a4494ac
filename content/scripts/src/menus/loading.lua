-- Loads the art that the whole game uses, a piece at a time, and keeps it for good.

local BAR_PER_FRAME = 0.025

local ASSETS = {
    "addons/atlas/Ui",
    "addons/atlas/Mascot",
    "addons/atlas/Meta",
    "addons/atlas/PlayUi",
    "addons/atlas/BlocksCube",
    "addons/atlas/BlocksItem",
    "addons/atlas/WindMill",
    "addons/atlas/Effects",
    "addons/atlas/WonLogo",
    "addons/textures/BG-Play",
}

-- Ready from the start, so that the frame that ends a level does not wait for its dialog.
local ENDING_POPUPS = { "WinPopup", "OutOfMovesPopup" }

function OnLoad(self)
    self.u_text.text = Texts.Get("menus.LOADING")

    local loaded = 0
    Timer.EachFrame(function()
        self.u_bar.value = self.u_bar.value + BAR_PER_FRAME
        if loaded < #ASSETS * self.u_bar.value then
            loaded = loaded + 1
            Tolmen.CacheAsset(ASSETS[loaded])
        elseif loaded == #ASSETS then
            loaded = loaded + 1
            for _, popup in ipairs(ENDING_POPUPS) do
                Tolmen.CacheAsset("addons/menus/" .. popup)
                Tolmen.LoadModule(popup)
            end
        elseif self.u_bar.value == 1 then
            Flow.ShowTitle()
            return false
        end
        return true
    end, self.sceneObject)
end
