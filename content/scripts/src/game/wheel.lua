-- When the lucky wheel may be spun: once, and again after a rest.

local REST_SECONDS_ROW = 529

local Wheel = {}
_G.Wheel = Wheel

-- 0 when it is ready. A clock that was set back does not lengthen the rest.
function Wheel.SecondsLeft()
    local rested = os.time() - Profile.LastSpin()
    local rest = tonumber(Tables.Find("define", REST_SECONDS_ROW).value)
    return rested >= 0 and math.max(rest - rested, 0) or 0
end
