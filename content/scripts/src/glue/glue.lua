-- The invisible frame that every scene's menu root opens first. It passes the named events on to `Events`.

function OnLoad(self)
    self.Component:RegisterEvent("SCENE_ACCOUNT_LOGIN")
    Events.Attach(self.Component)
end

function OnEvent(_, name, ...)
    Events.Deliver(name, ...)
end
