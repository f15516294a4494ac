-- The pause dialog. The board plays out the last move behind it.

-- A level may be left only while its board is at rest. Should it end meanwhile, that closes this popup.
local function onceAtRest(self, action)
    if self.waiting then
        self.waiting:Cancel()
    end
    self.waiting = Timer.When(BlockPuzzle.CanBeSwitchGameLevel, action, self.sceneObject)
end

function OnOpen(self, options)
    Popup.SetTitle(self, Texts.Get("menus.PAUSED"))
    UI.AudioSettings(self.u_audio)
    UI.Button(self.u_resume, Texts.Get("menus.RESUME"), function()
        Popup.Close(self)
    end)
    UI.Button(self.u_leave, Texts.Get("menus.LEAVE"), function()
        onceAtRest(self, Flow.GoHome)
    end)
    UI.Button(self.u_retry, Texts.Get("menus.RETRY"), function()
        onceAtRest(self, function()
            Flow.Play(options.place)
        end)
    end)
end
