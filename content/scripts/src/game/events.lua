-- The host's named events, heard in every scene. The host delivers them only to frames and forgets all subscriptions
-- with each scene, so each scene's root frame subscribes on everybody's behalf.

local Events = {}
_G.Events = Events

local listeners = {} -- lists, by event name
local rootFrame

local function isAlive(listener)
    return not listener.owner or Tolmen.Check(listener.owner)
end

local function living(name)
    local list = {}
    for _, listener in ipairs(listeners[name] or {}) do
        if isAlive(listener) then
            table.insert(list, listener)
        end
    end
    return list
end

-- Calls `handler` with the event's arguments, for good or until the scene object `owner` is destroyed.
function Events.On(name, handler, owner)
    listeners[name] = living(name)
    table.insert(listeners[name], { handler = handler, owner = owner })
    if Tolmen.Check(rootFrame) then
        rootFrame:RegisterEvent(name)
    end
end

-- These two are for the root frame.

function Events.Attach(frame)
    rootFrame = frame
    for name in pairs(listeners) do
        frame:RegisterEvent(name)
    end
end

function Events.Deliver(name, ...)
    for _, listener in ipairs(living(name)) do
        if isAlive(listener) then
            Tolmen.PCall(listener.handler, ...)
        end
    end
end
