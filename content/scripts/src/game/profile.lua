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

local bit = require("bit")

-- CRC-32, as zlib counts it: it tells every change of up to four bytes in a row, so every flipped bit or changed byte.
local CRC_TABLE = {}
for byte = 0, 255 do
    local crc = byte
    for _ = 1, 8 do
        crc = bit.band(crc, 1) == 1 and bit.bxor(bit.rshift(crc, 1), 0xEDB88320) or bit.rshift(crc, 1)
    end
    CRC_TABLE[byte] = crc
end

local function crc32(text)
    local crc = bit.bnot(0)
    for at = 1, #text do
        crc = bit.bxor(bit.rshift(crc, 8), CRC_TABLE[bit.band(bit.bxor(crc, text:byte(at)), 0xFF)])
    end
    return bit.tohex(bit.bnot(crc))
end

-- A save ends with its check: the CRC of the same text without it, `{"goods":...,"lastSpin":0}` becoming
-- `{"goods":...,"lastSpin":0,"check":"1a2b3c4d"}`. One written before has none.
local CHECK = '"check":"(%x%x%x%x%x%x%x%x)"}$'

local function seal(text)
    if text:sub(-1) ~= "}" then
        return text
    end
    local body = text:sub(1, -2)
    return string.format('%s%s"check":"%s"}', body, body == "{" and "" or ",", crc32(text))
end

-- The text without its check, and whether that holds: true or false, or nil for a text without one.
local function unseal(text)
    local at, _, check = text:find("," .. CHECK)
    if not at then
        at, _, check = text:find("^{" .. CHECK)
        at = at and at + 1
    end
    if not at then
        return text, nil
    end
    local body = text:sub(1, at - 1) .. "}"
    return body, crc32(body) == check:lower()
end

local function isCount(value, most)
    return type(value) == "number" and value >= 0 and value <= most and math.floor(value) == value
end

local function isFinite(value)
    return value == value and value ~= math.huge and value ~= -math.huge
end

-- Whether a value of a key that the profile does not know holds only finite numbers.
local function isEncodable(value)
    if type(value) == "number" then
        return isFinite(value)
    end
    if type(value) == "table" then
        for key, inner in pairs(value) do
            if not isEncodable(key) or not isEncodable(inner) then
                return false
            end
        end
    end
    return true
end

local KNOWN = { goods = "table", stars = "table", orders = "table", lastSpin = "number" }

-- What keeps a decoded save from proving whole: a list of faults, empty for a sound one. A save that the game wrote
-- has every key and every item; a check that holds proves that no byte changed since.
local function faultsOf(saved, isChecked)
    local faults = {}
    local function fault(what, value)
        faults[#faults + 1] = value == nil and what or what .. " = " .. tostring(value)
    end
    if isChecked == false then
        fault("its check does not match its text")
    elseif saved.check ~= nil then
        fault("its check is damaged")
    end
    for key, kind in pairs(KNOWN) do
        if saved[key] == nil then
            if key ~= "lastSpin" then
                fault("it lacks " .. key)
            end
        elseif type(saved[key]) ~= kind then
            fault(key, saved[key])
        end
    end
    -- A key that this game does not know is that of a later one, or damage: it is taken, but the copy does not prove
    -- whole.
    for key, value in pairs(saved) do
        if not KNOWN[key] and key ~= "check" then
            fault(isEncodable(value) and "it holds an unknown key " .. tostring(key)
                or tostring(key) .. " holds a number that is not finite")
        end
    end
    if type(saved.goods) == "table" then
        for name, value in pairs(saved.goods) do
            if type(name) ~= "string" or not isCount(value, MOST_GOODS) then
                fault("goods." .. tostring(name), value)
            end
        end
        local needed = { "coins" }
        for _, item in ipairs(Items) do
            needed[#needed + 1] = item.name
        end
        for _, name in ipairs(needed) do
            if saved.goods[name] == nil then
                fault("it lacks goods." .. name)
            end
        end
    end
    if type(saved.stars) == "table" then
        for level, value in pairs(saved.stars) do
            if type(level) ~= "string" or not level:match("^%d+$") or not isCount(value, MOST_STARS) then
                fault("stars." .. tostring(level), value)
            end
        end
    end
    if type(saved.orders) == "table" then
        for order, value in pairs(saved.orders) do
            if type(order) ~= "string" or value ~= true then
                fault("orders." .. tostring(order), value)
            end
        end
    end
    if type(saved.lastSpin) == "number" and not (isFinite(saved.lastSpin) and saved.lastSpin >= 0) then
        fault("lastSpin", saved.lastSpin)
    end
    return faults
end

-- The host's question about each save file: how many faults its text has, or false for one that holds no profile at
-- all, and what they are.
LocalSave.SetJudge(function(text)
    local body, isChecked = unseal(text)
    local saved, problem = Json.Decode(body)
    if type(saved) ~= "table" then
        return false, tostring(problem or type(saved))
    end
    local faults = faultsOf(saved, isChecked)
    return #faults, table.concat(faults, "; ")
end)

-- The nearest sound value of a number read from a save, between the bounds; `otherwise` for what is no number.
local function clamp(value, least, most, otherwise)
    local number = type(value) == "number" and value or tonumber(value)
    if not number or number ~= number then
        return otherwise
    end
    return math.max(least, math.min(math.floor(number), most))
end

-- The file that the profile was read from, for the log.
local savedFile

-- Without a sound value, what the save holds is dropped.
local function complain(what, value, sound)
    local taken = sound == nil and "which is dropped" or "which is taken as " .. tostring(sound)
    Tolmen.LogWarning("the saved profile {0} holds {1} = {2}, {3}", savedFile or "", what, tostring(value), taken)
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
-- by the nearest sound value. A key that the profile does not know is kept for a later version of the game, unless it
-- holds a number that is not finite, which no save could hold.
local function fromSave(saved)
    local profile = newProfile()
    -- The check is made again with each save.
    saved.check = nil
    for key, value in pairs(saved) do
        if profile[key] == nil and not isEncodable(value) then
            complain(key, "a number that is not finite")
        elseif profile[key] == nil or type(profile[key]) == type(value) then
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

-- The text of the last save, without its check, which a save that fails goes back to.
local savedText

-- The host takes only a save whose text decodes; the profile of one that does not would overwrite it with a new one.
local function read()
    local exists, text = LocalSave.GetBlockGameSave()
    if not exists then
        return newProfile()
    end
    savedFile = LocalSave.GetSaveFile()
    local body = unseal(text)
    local saved, problem = Json.Decode(body)
    if type(saved) ~= "table" then
        Tolmen.LogError("the saved profile cannot be read, and a new one starts: {0} ({1})", problem or type(saved),
            savedFile or "")
        return newProfile()
    end
    savedText = body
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
    LocalSave.SetGameSaveToJson(seal(text))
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
