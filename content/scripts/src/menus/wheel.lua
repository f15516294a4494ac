-- The lucky wheel. The host spins it and tells each stage; this grants the prize, and a second spin for a video.

local FLIGHT_SECONDS = 0.6

-- By the host's id.
local GOODS = { Coin = "coins", Rocket = "rocket", Bomb = "bomb", WindBall = "windball" }

local function listen(self)
    local popup = self.sceneObject
    local handlers = {}

    function handlers.GAINITEM(id)
        UI.SetText(self.u_counter, Profile.Count(GOODS[id]))
        Sound.Play(Sound.PRIZE)
    end

    function handlers.REWARD(id, count)
        Profile.RecordSpin(os.time(), { [GOODS[id]] = count })
        self.u_claim.GO_active = false
        Timer.After(FLIGHT_SECONDS, function()
            UI.SetText(self.u_counter, Profile.Count(GOODS[id]))
            self.u_counter:GO_TweenUIPopScale()
        end, popup)
    end

    function handlers.ONEMORE()
        LuckySpinPopup.SetSpinOneMore(popup)
    end

    function handlers.CLOSE()
        Popup.Close(self)
    end

    for stage, handler in pairs(handlers) do
        Events.On("KITEWAVE_LUCKYSPIN_" .. stage, handler, popup)
    end
end

function OnOpen(self)
    local popup = self.sceneObject
    Popup.SetTitle(self, Texts.Get("menus.WHEEL"))
    listen(self)
    LuckySpinPopup.ClickEnterPopup(popup)

    UI.Button(self.u_stop, Texts.Get("menus.STOP"), function()
        LuckySpinPopup.ClickStop(popup)
    end)
    UI.Button(self.u_claim, Texts.Get("menus.CLAIM"), function()
        LuckySpinPopup.ClickClaim(popup)
    end)
    UI.Button(self.u_watch, Texts.Get("menus.SPIN-AGAIN"), function()
        UI.OfferVideo(Videos.Show, function()
            LuckySpinPopup.ClickLuckySpinState(popup, true)
        end, popup)
    end)
end

-- The close button is hidden while the wheel spins, when closing would claim the prize unseen.
function OnBack(self)
    if self.u_close.GO_active then
        LuckySpinPopup.ClickClosePopup(self.sceneObject)
    end
end
