-- The dialog before a level: its goals, the best result so far, and the power-ups to start with.

local CARRY_IN = {
    bomb = { prepare = BlockPuzzle.ClickToBombCarryPrepare, toggle = BlockPuzzle.ClickToCarryBomb },
    rocket = { prepare = BlockPuzzle.ClickToRocketCarryPrepare, toggle = BlockPuzzle.ClickToCarryRocket },
    windball = { prepare = BlockPuzzle.ClickToWindBallCarryPrepare, toggle = BlockPuzzle.ClickToCarryWindBall },
}

-- Keeps `carried[name]` at the player's choice. An item that is bought from here is chosen too.
local function pickerEntry(picker, name, carried)
    local calls = CARRY_IN[name]
    local function showStock()
        calls.prepare(picker, Profile.Count(name))
    end
    local function toggle()
        local answer, selected = calls.toggle(picker)
        carried[name] = selected == 1
        if answer == Items.OUT_OF_STOCK then
            Popup.Open("BuyPopup", { item = name, onBought = toggle })
        end
    end

    showStock()
    Events.On("KITEWAVE_FLUSH_GOLD", function()
        if not carried[name] then
            showStock()
        end
    end, picker)
    UI.OnClick(picker:GO_Find(name:upper()), toggle)
end

function OnOpen(self, options)
    Popup.SetTitle(self, Texts.Get("menus.LEVEL", options.place))
    for star = 1, Campaign.Stars(options.place) do
        self.u_stars:GO_GetUITexture(star - 1):SetTexture("Icon-Star")
    end
    self.u_caption.text = Texts.Get("menus.GOALS")
    BlockPuzzle.ClickToGoalBanner(self.u_goals, Campaign.Level(options.place))

    local carried = {}
    self.u_carryCaption.text = Texts.Get("menus.CARRY-IN")
    for name in pairs(CARRY_IN) do
        pickerEntry(self.u_picker, name, carried)
    end

    UI.Button(self.u_play, Texts.Get("menus.PLAY"), function()
        Flow.Play(options.place, carried)
    end)
end

-- Between two levels there is only a finished board to go back to.
function OnBack(self)
    Popup.Close(self)
    if Flow.IsPlaying() then
        Flow.GoHome()
    end
end
