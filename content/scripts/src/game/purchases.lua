-- Buying the offers of the table "store_list". The host delivers a purchase at least once, announcing its bill until
-- that is deleted, and the store delivers it again at each start until it is acknowledged. The profile saves each
-- order's id with its goods, which makes that exactly once; the bill goes, and the store is told, only once a save
-- holds the goods.

local Purchases = {}
_G.Purchases = Purchases

local waiting = {} -- the offer and callback of the last `Buy`
local onRestored

-- Why a row of the table cannot be sold, or nil. A grant never takes anything away.
function Purchases.Fault(row)
    if row.addGold < 0 or row.addItem < 0 then
        return ("grants %d coins and %d of each item, less than nothing"):format(row.addGold, row.addItem)
    end
end

-- What an offer gives, as goods of the profile; nil for an unknown one, or one whose row is at fault.
function Purchases.Goods(offer)
    local row = Tables.Find("store_list", offer)
    if not row then
        return nil
    end
    local fault = Purchases.Fault(row)
    if fault then
        Tolmen.LogError("the table store_list has the row {0}, which {1}: it grants nothing", offer, fault)
        return nil
    end
    local goods = { coins = row.addGold, noAds = row.prop == "no_ads" and 1 or nil }
    for _, item in ipairs(row.addItem > 0 and Items or {}) do
        goods[item.name] = row.addItem
    end
    return goods
end

-- `onEnd` is optional, and is told whether the goods were granted and saved, and then whether they were granted but
-- could not be saved, in which case the purchase comes back at the next start. The store may also never answer.
function Purchases.Buy(offer, onEnd)
    waiting = { offer = offer, onEnd = onEnd }
    Tolmen.BuyItem(offer)
end

-- Grants what the store knows of and the profile lacks, then calls the optional `onEnd`.
function Purchases.Restore(onEnd)
    onRestored = onEnd
    Tolmen.Restore()
end

local function finishBuying(isGranted, isUnsaved)
    local onEnd = waiting.onEnd
    waiting = {}
    if onEnd then
        onEnd(isGranted, isUnsaved)
    end
end

local function applyNoAds()
    Tolmen.CONST.SetNoADS(Profile.Count("noAds") > 0 and 1 or 0)
end

-- The bill's name is empty when it could not be written. That of an unknown offer is kept for a later table.
local function deliver(bill, result)
    local item, order = result:match("^(%d+) (%S+) %S+ ")
    local offer = tonumber(item)
    local goods = offer and Purchases.Goods(offer)
    if not goods then
        if bill == "" then
            return Tolmen.LogWarning("no offer matches the purchase {0}, of which no bill was written", order or "")
        end
        return Tolmen.LogWarning("no offer matches the purchase {0} of the bill {1}", bill,
            Tolmen.CONST.dataPath .. "bill/" .. bill)
    end
    local isNew = Profile.Add(goods, order)
    if isNew == nil then
        -- Nothing was granted: the bill stays, to be announced again, and the store delivers it at the next start.
        if offer == waiting.offer then
            finishBuying(false, true)
        end
        return
    end
    -- Without a bill, the store alone keeps the purchase until a save holds its goods.
    local isSaved = LocalSave.EnsureSaved()
    if isSaved and bill ~= "" then
        Tolmen.DeleteBill(bill)
    end
    applyNoAds()
    if isNew and offer == waiting.offer then
        finishBuying(isSaved, not isSaved)
    end
end

Events.On("IAP_RST_OK", deliver)
Events.On("IAP_RST_RESTORE", deliver)

Events.On("IAP_RST_ERR", function()
    finishBuying(false)
end)

Events.On("IAP_RST_RECOVER", function()
    local onEnd = onRestored
    onRestored = nil
    if onEnd then
        onEnd()
    end
end)

-- Nobody hears the events that come between two scenes.
Events.On("SCENE_LOAD_FINISHED", function()
    applyNoAds()
    Tolmen.CheckBill()
end)
