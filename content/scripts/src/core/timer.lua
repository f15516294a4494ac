-- Calls on later frames. Every function here returns a handle with `Cancel`, and takes an optional `owner`: a scene
-- object or component whose destruction cancels the timer.

local PER_FRAME, LATE_FRAME, PHYSICS_STEP = 0, 1, 2

local Timer = {}
_G.Timer = Timer

local Handle = {}
Handle.__index = Handle

function Handle:Cancel()
    self.cancelled = true
end

local function start(phase, step, owner)
    local handle = setmetatable({}, Handle)
    Tolmen._Internal_CreateTimer(function()
        if handle.cancelled or (owner and not Tolmen.Check(owner)) then
            return false
        end
        return step()
    end, "Timer", phase)
    return handle
end

-- These three call `step` for as long as it returns a true value.

function Timer.EachFrame(step, owner)
    return start(PER_FRAME, step, owner)
end

function Timer.EachLateFrame(step, owner)
    return start(LATE_FRAME, step, owner)
end

function Timer.EachPhysicsStep(step, owner)
    return start(PHYSICS_STEP, step, owner)
end

-- Calls `step` at that interval of real time for as long as it returns a true value.
function Timer.Every(seconds, step, owner)
    local due = Tolmen.GetTickCount() + seconds * 1000
    return Timer.EachFrame(function()
        local now = Tolmen.GetTickCount()
        if now < due then
            return true
        end
        due = math.max(due + seconds * 1000, now)
        return step()
    end, owner)
end

function Timer.After(seconds, action, owner)
    return Timer.Every(seconds, function()
        action()
        return false
    end, owner)
end

function Timer.Frames(count, action, owner)
    local due = Tolmen.GetUpdateTickCount() + count
    return Timer.When(function()
        return Tolmen.GetUpdateTickCount() >= due
    end, action, owner)
end

-- Calls `action` in the first frame in which `condition` returns a true value.
function Timer.When(condition, action, owner)
    return Timer.EachFrame(function()
        if not condition() then
            return true
        end
        action()
        return false
    end, owner)
end
