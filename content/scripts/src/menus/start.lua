-- The dialog before a level: its goals, and the best result so far.

function OnOpen(self, options)
    Popup.SetTitle(self, Texts.Get("menus.LEVEL", options.place))
    for star = 1, Campaign.Stars(options.place) do
        self.u_stars:GO_GetUITexture(star - 1):SetTexture("Icon-Star")
    end
    self.u_caption.text = Texts.Get("menus.GOALS")
    BlockPuzzle.ClickToGoalBanner(self.u_goals, Campaign.Level(options.place))

    UI.Button(self.u_play, Texts.Get("menus.PLAY"), function()
        Flow.Play(options.place)
    end)
end

-- Between two levels there is only a finished board to go back to.
function OnBack(self)
    Popup.Close(self)
    if Flow.IsPlaying() then
        Flow.GoHome()
    end
end
