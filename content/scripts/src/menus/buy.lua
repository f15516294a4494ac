-- The offer of an item that has run out, for coins. Options: `item`, its name, and perhaps `onBought`.

local AMOUNT = 3

local function buy(self, item, onBought)
    if not Profile.Spend({ coins = item.price }, { [item.name] = AMOUNT }) then
        return Flow.OpenStore()
    end
    Sound.Play(Sound.COINS)
    Popup.Close(self)
    if onBought then
        onBought()
    end
end

function OnOpen(self, options)
    local item = Items.Find(options.item)
    local key = "menus." .. item.name:upper()
    Popup.SetTitle(self, Texts.Get(key))
    UI.CoinCounter(self.u_coins)
    self.u_icon:GO_GetUITexture():SetTexture(item.icon)
    self.u_amount.text = "×" .. AMOUNT
    self.u_about.text = Texts.Get(key .. "-ABOUT")
    self.u_price.text = item.price
    UI.Button(self.u_buy, Texts.Get("menus.BUY"), function()
        buy(self, item, options.onBought)
    end)
end
