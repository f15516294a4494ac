-- The player's progress and belongings. Every change is one save, and raises "KITEWAVE_FLUSH_GOLD".
-- Goods are tables of amounts by name, such as `{ coins = 100, hammer = 1 }`.

local FIRST_COINS_ROW = 502
local FIRST_ITEM_COUNT = 3
local MOST_STARS = 3

local Profile = {}
_G.Profile = Profile

local data

local function newProfile()
    local firstCoins = Tables.Find("define", FIRST_COINS_ROW)
    local goods = { coins = firstCoins and tonumber(firstCoins.value) }
    for _, item in ipairs(Items) do
        goods[item.name] = FIRST_ITEM_COUNT
    end
    return { goods = goods, stars = {}, orders = {}, lastSpin = 0 }
end

-- Counts are whole numbers that the host's integers hold.
local MOST_GOODS = 2 ^ 31 - 1

-- The nearest sound value of a number read from a save, between the bounds; `otherwise` for what is no number.
local function clamp(value, least, most, otherwise)
    local number = type(value) == "number" and value or tonumber(value)
    if not number or number ~= number then
        return otherwise
    end
    return math.max(least, math.min(math.floor(number), most))
end

local function complain(what, value, sound)
    local shown = { tostring(value), tostring(sound) }
    Tolmen.LogWarning("the saved profile holds {0} = {1}, which is taken as {2}", what, shown[1], shown[2])
end

-- Replaces what is not a sound value in one table of the profile: goods, stars or orders.
local function mend(profile, key, sound)
    for name, value in pairs(profile[key]) do
        local mended = sound(value)
        if mended ~= value then
            complain(key .. "." .. tostring(name), value, mended)
            profile[key][name] = mended
        end
    end
end

-- What a save lacks is as for a new player; what it holds in another form, or out of bounds, is logged and replaced
-- by the nearest sound value.
local function fromSave(saved)
    local profile = newProfile()
    for key, value in pairs(saved) do
        if profile[key] == nil or type(profile[key]) == type(value) then
            profile[key] = value
        else
            complain(key, value, profile[key])
        end
    end
    mend(profile, "goods", function(value)
        return clamp(value, 0, MOST_GOODS, 0)
    end)
    mend(profile, "stars", function(value)
        return clamp(value, 0, MOST_STARS, 0)
    end)
    mend(profile, "orders", function(value)
        return value and true or nil
    end)
    local lastSpin = clamp(profile.lastSpin, 0, math.huge, 0)
    lastSpin = lastSpin < math.huge and lastSpin or 0
    if lastSpin ~= profile.lastSpin then
        complain("lastSpin", profile.lastSpin, lastSpin)
        profile.lastSpin = lastSpin
    end
    return profile
end

-- The text of the last save, which a save that fails goes back to.
local savedText

-- The host takes only a save whose text decodes; the profile of one that does not would overwrite it with a new one.
local function read()
    local exists, text = LocalSave.GetBlockGameSave()
    if not exists then
        return newProfile()
    end
    local saved, problem = Json.Decode(text)
    if type(saved) ~= "table" then
        Tolmen.LogError("the saved profile cannot be read, and a new one starts: {0}", problem or type(saved))
        return newProfile()
    end
    savedText = text
    return fromSave(saved)
end

-- The host reads the save files with the first scene, so nothing here may be called before that.
local function current()
    data = data or read()
    return data
end

-- A profile that cannot be written as JSON (a number that is not finite) is not saved, and its last change is undone,
-- so that what is in memory is what the files hold. Returns whether it was saved.
local function save()
    local text, problem = Json.Encode(data)
    if not text then
        Tolmen.LogError("the profile cannot be saved, and its last change is undone: {0}", problem)
        data = savedText and fromSave(Json.Decode(savedText)) or newProfile()
        Profile.TellHost()
        return false
    end
    savedText = text
    LocalSave.SetGameSaveToJson(text)
    Profile.TellHost()
    Tolmen.FlushGold()
    return true
end

-- A count stays within what the host's integers hold, and an amount below 0 changes nothing.
local function add(goods, sign)
    for name, amount in pairs(goods) do
        local change = sign * math.max(tonumber(amount) or 0, 0)
        current().goods[name] = clamp(Profile.Count(name) + change, 0, MOST_GOODS, 0)
    end
end

function Profile.Count(name)
    return tonumber(current().goods[name]) or 0
end

-- With the id of a store order, the goods are added only the first time. Returns true when they were added and saved,
-- false when the order had been granted before, and nil when the save failed, which grants nothing.
function Profile.Add(goods, orderId)
    if orderId then
        if current().orders[orderId] then
            return false
        end
        current().orders[orderId] = true
    end
    add(goods, 1)
    return save() or nil
end

-- Takes all of the goods, or returns false and takes none. What they buy is added in the same save.
function Profile.Spend(goods, inReturn)
    for name, amount in pairs(goods) do
        if Profile.Count(name) < amount then
            return false
        end
    end
    add(goods, -1)
    add(inReturn or {}, 1)
    return save()
end

-- The best result on a level, by its file's number; 0 until it is won.
function Profile.Stars(level)
    return math.min(tonumber(current().stars[tostring(level)]) or 0, MOST_STARS)
end

function Profile.RecordWin(level, stars, reward)
    current().stars[tostring(level)] = math.max(Profile.Stars(level), stars)
    Profile.Add(reward)
end

-- When the wheel last paid a prize, as `os.time` counts.
function Profile.LastSpin()
    return current().lastSpin
end

function Profile.RecordSpin(time, prize)
    current().lastSpin = time
    Profile.Add(prize)
end

-- The booster bar reads its counts from the host.
function Profile.TellHost()
    for _, item in ipairs(Items) do
        if item.tellHost then
            item.tellHost(Profile.Count(item.name))
        end
    end
    BlockPuzzle.ClickToItemActive()
end
