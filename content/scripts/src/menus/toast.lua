-- The note of `UI.Toast`, which goes away by itself.

local SECONDS = 2

function OnLoad(self)
    Timer.After(SECONDS, function()
        FrameUI.DestroyFrame("Toast")
    end, self.sceneObject)
end
