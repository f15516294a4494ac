-- When the lucky wheel may be spun: once, and again after a rest.

local REST_SECONDS_ROW = 529

local Wheel = {}
_G.Wheel = Wheel

-- 0 when it is ready. A clock that was set back does not lengthen the rest.
function Wheel.SecondsLeft()
    local rested = os.time() - Profile.LastSpin()
    local row = Tables.Find("define", REST_SECONDS_ROW)
    local rest = row and tonumber(row.value) or 0
    return rested >= 0 and math.max(rest - rested, 0) or 0
end
