-- The dialog of a lost level, which offers more moves for coins, and the store when those are short.

local MOVES = 5
local PRICE = 100

local function showOffer(self)
    local missing = PRICE - Profile.Count("coins")
    local isShort = missing > 0
    self.u_offer.text = isShort and Texts.Get("menus.NEED-COINS", missing) or Texts.Get("menus.MORE-MOVES", MOVES)
    self.u_goOn:GO_GetUITexture():SetTexture(isShort and "Button-Orange" or "Button-Green")
    for _, label in ipairs({ self.u_goOn:GO_GetFontString("Text"), self.u_price }) do
        label[isShort and "SetOutline8DarkBrown" or "SetOutline8DarkGreen"](label)
    end
end

local function goOn(self)
    if not Profile.Spend({ coins = PRICE }) then
        return Flow.OpenStore()
    end
    Sound.Play(Sound.COINS)
    Popup.Close(self)
    Session.GoOn(MOVES)
end

function OnOpen(self, options)
    Popup.SetTitle(self, Texts.Get("menus.OUT-OF-MOVES"))
    BlockPuzzle.ClickToGoalCollected(self.u_goals)
    UI.CoinCounter(self.u_coins)
    self.u_moves.text = "+" .. MOVES
    self.u_price.text = PRICE
    showOffer(self)
    Events.On("KITEWAVE_FLUSH_GOLD", function()
        showOffer(self)
    end, self.sceneObject)

    UI.Button(self.u_goOn, Texts.Get("menus.GO-ON"), function()
        goOn(self)
    end)
    UI.Button(self.u_leave, Texts.Get("menus.LEAVE"), Flow.GoHome)
    UI.Button(self.u_retry, Texts.Get("menus.RETRY"), function()
        Flow.Play(options.place)
    end)
end

function OnBack()
    Flow.GoHome()
end
