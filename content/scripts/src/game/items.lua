-- What a player can own besides coins. The profile keeps each under its name; the host and its tables use the id.
-- The price is that of a pack, in coins.

local Items = {
    { name = "yoyo", id = 21001, icon = "Item-Yoyo", price = 200, tellHost = BlockGlobal.SetYoyoItemCount },
    { name = "raygun", id = 21002, icon = "Item-RayGun", price = 200, tellHost = BlockGlobal.SetRayGunItemCount },
    { name = "pinata", id = 21003, icon = "Item-Pinata", price = 300, tellHost = BlockGlobal.SetPinataItemCount },
    { name = "hammer", id = 21004, icon = "Item-Hammer", price = 150, tellHost = BlockGlobal.SetHammerItemCount },
    { name = "bomb", id = 21005, icon = "Item-Bomb", price = 150 },
    { name = "rocket", id = 21006, icon = "Item-Rocket", price = 100 },
    { name = "windball", id = 21007, icon = "Item-WindBall", price = 200 },
}
_G.Items = Items

-- The host's answer to a press on an item of which the player has none.
Items.OUT_OF_STOCK = -2

-- The item with that name or id, or nil.
function Items.Find(key)
    for _, item in ipairs(Items) do
        if item.name == key or item.id == key then
            return item
        end
    end
end
