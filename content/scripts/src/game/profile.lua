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

-- What a save lacks, or holds in another form, is as for a new player.
local function read()
    local profile = newProfile()
    local exists, text = LocalSave.GetBlockGameSave()
    local saved = exists and Json.Decode(text)
    for key, value in pairs(type(saved) == "table" and saved or {}) do
        if profile[key] == nil or type(profile[key]) == type(value) then
            profile[key] = value
        end
    end
    return profile
end

-- The host reads the save files with the first scene, so nothing here may be called before that.
local function current()
    data = data or read()
    return data
end

local function save()
    LocalSave.SetGameSaveToJson(assert(Json.Encode(data)))
    Profile.TellHost()
    Tolmen.FlushGold()
end

local function add(goods, sign)
    for name, amount in pairs(goods) do
        current().goods[name] = Profile.Count(name) + sign * amount
    end
end

function Profile.Count(name)
    return tonumber(current().goods[name]) or 0
end

-- With the id of a store order, the goods are added only the first time. Returns whether they were.
function Profile.Add(goods, orderId)
    if orderId then
        if current().orders[orderId] then
            return false
        end
        current().orders[orderId] = true
    end
    add(goods, 1)
    save()
    return true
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
    save()
    return true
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
