-- Asks before the game ends. Everything is saved already.

function OnOpen(self)
    Popup.SetTitle(self, Texts.Get("menus.QUIT-TITLE"))
    self.u_question.text = Texts.Get("menus.QUIT-QUESTION")
    UI.Button(self.u_quit, Texts.Get("menus.QUIT"), os.exit)
    UI.Button(self.u_stay, Texts.Get("menus.STAY"), function()
        Popup.Close(self)
    end)
end
