-- The levels in the order in which they are played. The player knows a level by its place in this list; the host and
-- the profile know it by the number of its file.

local LEVELS = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
    11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
    31, 41, 42, 51, 61, 62, 71, 91, 92, 111,
    131, 132, 151, 171, 221, 222, 251, 281, 351, 352,
}

local Campaign = { PLACES_PER_PAGE = 10 }
_G.Campaign = Campaign

function Campaign.Count()
    return #LEVELS
end

function Campaign.Level(place)
    return LEVELS[place]
end

-- The page of the map, counted from 0.
function Campaign.PageOf(place)
    return math.floor((place - 1) / Campaign.PLACES_PER_PAGE)
end

function Campaign.Stars(place)
    return Profile.Stars(LEVELS[place])
end

function Campaign.TotalStars()
    local total = 0
    for place in ipairs(LEVELS) do
        total = total + Campaign.Stars(place)
    end
    return total
end

-- The first place that has not been won, or the last of all.
function Campaign.Reached()
    for place in ipairs(LEVELS) do
        if Campaign.Stars(place) == 0 then
            return place
        end
    end
    return #LEVELS
end
