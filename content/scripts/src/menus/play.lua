-- The frame around the board. `Session` loads the levels into it.

local BAR_WIDTH = 720

function OnLoad(self)
    UI.FitWidth(self.u_bottom, BAR_WIDTH)
    UI.OnClick(self.u_pause, Session.Pause)
end
