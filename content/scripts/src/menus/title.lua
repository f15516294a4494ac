-- The title screen.

local LOGO_WIDTH = 660

function OnLoad(self)
    UI.FitWidth(self.u_logo, LOGO_WIDTH)
    UI.CoinCounter(self.u_coins)
    UI.SetText(self.u_stars, Campaign.TotalStars())
    self.u_level.text = Texts.Get("menus.LEVEL", Campaign.Reached())

    UI.Button(self.u_play, Texts.Get("menus.PLAY"), Flow.LeaveTitle)
    UI.OnClick(self.u_settings, function()
        Popup.Open("SettingsPopup")
    end)
end
