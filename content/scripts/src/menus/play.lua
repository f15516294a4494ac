-- The frame around the board. `Session` loads the levels into it.

local BAR_WIDTH = 720

function OnLoad(self)
    UI.FitBackground(self.u_backdrop)
    UI.FitWidth(self.u_bottom, BAR_WIDTH)
    self.u_goalsTab.text = Texts.Get("menus.GOALS-TAB")
    self.u_movesTab.text = Texts.Get("menus.MOVES-TAB")
    UI.OnClick(self.u_pause, Session.Pause)
end
