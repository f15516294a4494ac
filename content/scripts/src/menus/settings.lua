-- The settings popup.

function OnOpen(self)
    Popup.SetTitle(self, Texts.Get("menus.SETTINGS"))
    UI.AudioSettings(self.u_audio)
    UI.Button(self.u_done, Texts.Get("menus.DONE"), function()
        Popup.Close(self)
    end)
end
