-- The dialog of a won level. The result is saved already: the counters start below it, and catch up as the stars and
-- coins fly in.

local OPENING_SECONDS = 0.4
local SECONDS_PER_STAR = 0.42

local function celebrate(self, result)
    local coinsBefore = Profile.Count("coins") - result.coins
    local starsBefore = Campaign.TotalStars() - result.newStars
    UI.SetText(self.u_coins, coinsBefore)
    UI.SetText(self.u_starCount, starsBefore)
    Events.On("KITEWAVE_FLUSH_STARGAIN", function(landed)
        UI.Bump(self.u_starCount, starsBefore + landed)
    end, self.sceneObject)

    Timer.After(OPENING_SECONDS, function()
        BlockPuzzle.ClickToWonDialog(self.u_stars, result.stars)
        BlockPuzzle.PopComboScoreRoll(self.u_score)
    end, self.sceneObject)
    Timer.After(OPENING_SECONDS + (result.stars + 0.5) * SECONDS_PER_STAR, function()
        BlockPuzzle.ClickToStarGain(self.u_gain, result.newStars)
        UI.FlyCoins(self.u_coin, self.u_coins, function(share)
            UI.Bump(self.u_coins, coinsBefore + math.floor(result.coins * share))
        end)
    end, self.sceneObject)
end

function OnOpen(self, result)
    Popup.SetTitle(self, Texts.Get("menus.LEVEL-WON", result.place))
    self.u_scoreCaption.text = Texts.Get("menus.SCORE")
    self.u_score:GO_GetFontString().text = 0
    self.u_rewardCaption.text = Texts.Get("menus.REWARD")
    self.u_reward.text = "+" .. result.coins
    celebrate(self, result)

    UI.OnClick(self.u_share, Tolmen.MyShare)
    UI.Button(self.u_next, Texts.Get("menus.NEXT"), function()
        if result.place == Campaign.Count() then
            return Flow.GoHome()
        end
        Popup.CloseAll()
        Flow.Offer(result.place + 1)
    end)
end

function OnBack()
    Flow.GoHome()
end
