-- One island of the level map. The host lays out its nodes; this gives them their numbers, locks and taps.

local ISLANDS = 4

local function showNode(node, place, reached)
    local isWon = Campaign.Stars(place) > 0
    local isLocked = not isWon and place > reached
    node:GO_GetUITexture():SetTexture(isWon and "Node-Blue" or isLocked and "Node-Grey" or "Node-Orange")
    node:GO_Find("Lock").GO_active = isLocked
    node:GO_Find("STAR-3").GO_active = isWon
    local label = node:GO_GetFontString("Text")
    label[(isWon or isLocked) and "SetOutline8DarkBlue" or "SetOutline8DarkBrown"](label)

    UI.Button(node, place, function()
        if isLocked then
            return UI.Toast(Texts.Get("menus.LOCKED", place - 1))
        end
        Flow.Offer(place)
    end)
end

function OnScrollChanged(self)
    local page = self.Component.GO_index
    local reached = Campaign.Reached()
    local stage = self.sceneObject:GO_GetComponent("LevelUiStage")
    stage:SetLinePosition(page)
    stage:SetComeSoon(page == Campaign.PageOf(Campaign.Count()))
    self.u_soon.text = Texts.Get("menus.COMING-SOON")
    self.u_island:SetTexture("addons/textures/MAP-ISLAND-" .. page % ISLANDS + 1)
    self.u_harbour.GO_active = page == 0
    self.u_marker.GO_active = page == Campaign.PageOf(reached)

    -- The last page shows only the places that there are, below the cloud.
    local nodes = stage:GetRadioArray()
    for index = 0, Campaign.PLACES_PER_PAGE - 1 do
        local place = page * Campaign.PLACES_PER_PAGE + index + 1
        if place > Campaign.Count() then
            nodes[index].GO_active = false
        else
            stage:SetItemGainStar(index, Campaign.Stars(place))
            showNode(nodes[index], place, reached)
        end
        if place == reached then
            self.u_marker:GO_SetPosition(nodes[index]:GO_GetPosition())
        end
    end
end
