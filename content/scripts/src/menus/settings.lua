-- The settings popup.

function OnOpen(self)
    Popup.SetTitle(self, Texts.Get("menus.SETTINGS"))
    UI.AudioSettings(self.u_audio)
    UI.RestoreButton(self.u_restore, Texts.Get("menus.RESTORE-PURCHASES"))
    UI.Button(self.u_privacy, Texts.Get("menus.PRIVACY"), function()
        Tolmen.OpenUrl(Tolmen.CONST.GetPrivacyUrl("privacy"))
    end)
    UI.Button(self.u_consent, Texts.Get("menus.CONSENT"), Tolmen.OpenGDPR)
    UI.Button(self.u_done, Texts.Get("menus.DONE"), function()
        Popup.Close(self)
    end)
end
