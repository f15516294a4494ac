-- The coin store. The host makes and places the rows; this gives them their names, prices and buttons.

local FOOTER = 92000

local function celebrate(self, button, offer)
    if offer.addGold > 0 then
        UI.FlyCoins(button, self.u_coins)
    end
end

local function sell(self, row, offer)
    local button = row:GO_Find("Price")
    UI.Button(button, Texts.Get("menus.PRICE", offer.cost), function()
        Purchases.Buy(offer.id, function(isGranted, isUnsaved)
            UI.Toast(Texts.Get(isGranted and "menus.THANKS" or isUnsaved and "menus.NOT-KEPT" or "menus.NOT-BOUGHT"))
            if isGranted and Tolmen.Check(button) then
                celebrate(self, button, offer)
            end
        end)
    end)

    local tag = row:GO_Find("Tag")
    if tag then
        tag.GO_active = offer.discount ~= ""
        UI.SetText(tag, "-" .. offer.discount)
    end
end

-- By the table's column "prop".
local ROWS = { coins = sell }
-- Kinds of the table that this store leaves out, as it does not sell them.
local UNSOLD = { no_ads = true }

function ROWS.pack(self, row, offer)
    UI.SetText(row, Texts.Get("menus.PACK-" .. offer.id))
    sell(self, row, offer)
end

function ROWS.video(self, row, offer)
    local button = row:GO_Find("Price")
    UI.SetText(row, Texts.Get("menus.VIDEO-COINS", offer.addGold))
    UI.Button(button, Texts.Get("menus.FREE"), function()
        UI.OfferVideo(Videos.ShowForCoins, function()
            celebrate(self, button, offer)
        end, button)
    end)
end

local function footer(self, row)
    local more = row:GO_Find("more")
    local showsAll = false
    UI.Button(more, Texts.Get("menus.MORE-OFFERS"), function()
        showsAll = not showsAll
        CookyStore[showsAll and "ShowMore" or "ShowLess"](self.u_rows)
        UI.SetText(more, Texts.Get(showsAll and "menus.FEWER-OFFERS" or "menus.MORE-OFFERS"))
    end)
    UI.RestoreButton(row:GO_Find("RESTORE"), Texts.Get("menus.RESTORE"))
end

function OnOpen(self)
    Popup.SetTitle(self, Texts.Get("menus.STORE"))
    UI.CoinCounter(self.u_coins)
    ScrollView.GetScrollObjects(self.u_list):Init()

    -- No event announces the rows.
    Timer.When(function()
        return self.u_rows.GO_childCount > 0
    end, function()
        for id, offer in Tables.Each("store_list") do
            local row = CookyStore.GetStoreItem(id)
            local fault = Purchases.Fault(offer)
                or not (ROWS[offer.prop] or UNSOLD[offer.prop])
                    and ('is of the kind "' .. offer.prop .. '", which the store does not sell')
                or not row and "has no place in the store"
            if fault then
                Tolmen.LogError("the table store_list has the row {0}, which {1}: the store leaves it out", id, fault)
            elseif ROWS[offer.prop] then
                ROWS[offer.prop](self, row, offer)
            end
        end
        footer(self, CookyStore.GetStoreItem(FOOTER))
    end, self.sceneObject)
end
