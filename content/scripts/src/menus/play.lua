-- The frame around the board. `Session` loads the levels into it.

local BAR_WIDTH = 720

-- By the name of the button.
local BOOSTERS = {
    Hammer = BlockPuzzle.ClickToUseHammer,
    RayGun = BlockPuzzle.ClickToUseRayGun,
    Pinata = BlockPuzzle.ClickToUsePinata,
    Yoyo = BlockPuzzle.ClickToUseYoyo,
}

-- These buttons make no click of their own: the host sounds the arming.
local function boosterButton(button, item, press)
    button:GO_SetScript("OnClick", function()
        if not Flow.IsLeaving() and press() == Items.OUT_OF_STOCK then
            Session.OfferItem(item)
        end
    end)
end

function OnLoad(self)
    UI.FitBackground(self.u_backdrop)
    UI.FitWidth(self.u_bottom, BAR_WIDTH)
    self.u_goalsTab.text = Texts.Get("menus.GOALS-TAB")
    self.u_movesTab.text = Texts.Get("menus.MOVES-TAB")
    UI.OnClick(self.u_pause, Session.Pause)
    for name, press in pairs(BOOSTERS) do
        boosterButton(self.u_boosters:GO_Find(name), name:lower(), press)
    end
end
