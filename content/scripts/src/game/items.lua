-- What a player can own besides coins. The profile keeps each under its name; the host and its tables use the id.

local Items = {
    { name = "yoyo", id = 21001, icon = "Item-Yoyo", tellHost = BlockGlobal.SetYoyoItemCount },
    { name = "raygun", id = 21002, icon = "Item-RayGun", tellHost = BlockGlobal.SetRayGunItemCount },
    { name = "pinata", id = 21003, icon = "Item-Pinata", tellHost = BlockGlobal.SetPinataItemCount },
    { name = "hammer", id = 21004, icon = "Item-Hammer", tellHost = BlockGlobal.SetHammerItemCount },
    { name = "bomb", id = 21005, icon = "Item-Bomb" },
    { name = "rocket", id = 21006, icon = "Item-Rocket" },
    { name = "windball", id = 21007, icon = "Item-WindBall" },
}
_G.Items = Items

-- The item with that name or id, or nil.
function Items.Find(key)
    for _, item in ipairs(Items) do
        if item.name == key or item.id == key then
            return item
        end
    end
end
