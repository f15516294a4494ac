-- The title screen.

function OnLoad(self)
    UI.CoinCounter(self.u_coins)
    UI.SetText(self.u_stars, Campaign.TotalStars())
    self.u_level.text = Texts.Get("menus.LEVEL", Campaign.Reached())

    UI.Button(self.u_play, Texts.Get("menus.PLAY"), Flow.LeaveTitle)
    UI.OnClick(self.u_settings, function()
        Popup.Open("SettingsPopup")
    end)
end
