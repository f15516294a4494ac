-- The level map: a pager of islands, under the bars that lead everywhere else.

local BAR_WIDTH = 700
local FRAMES_TO_MEASURE = 2

local function buildPages(self)
    local pager = ScrollView.GetScrollEndless(self.u_map)
    local pages = Campaign.PageOf(Campaign.Count()) + 1
    pager:Init(pages)
    pager:SetCapacity(pages)

    -- A new slot keeps quiet about its page, and the view can be placed only once the pages have their size.
    for slot = 0, pages - 1 do
        MapPage.OnScrollChanged(self.u_pages:GO_GetChild(slot).GO_self)
    end
    pager:RestrainScroll(Campaign.PageOf(Campaign.Reached()))
end

local function wheelButton(button)
    local badge = button:GO_Find("Badge")
    local function showRest()
        local left = Wheel.SecondsLeft()
        badge.GO_active = left == 0
        UI.SetText(button, left == 0 and Texts.Get("menus.SPIN") or ("%d:%02d"):format(left / 60, left % 60))
        return true
    end
    showRest()
    Timer.Every(0.25, showRest, button)

    UI.OnClick(button, function()
        if Wheel.SecondsLeft() > 0 then
            return UI.Toast(Texts.Get("menus.WHEEL-RESTS"))
        end
        Popup.Open("WheelPopup")
    end)
end

function OnLoad(self)
    UI.FitWidth(self.u_bottom, BAR_WIDTH)
    UI.CoinCounter(self.u_coins)
    UI.SetText(self.u_stars, Campaign.TotalStars())
    wheelButton(self.u_wheel)
    Timer.Frames(FRAMES_TO_MEASURE, function()
        buildPages(self)
    end, self.sceneObject)

    UI.OnClick(self.u_coins, Flow.OpenStore)
    UI.Button(self.u_store, Texts.Get("menus.STORE"), Flow.OpenStore)
    UI.Button(self.u_play, Texts.Get("menus.LEVEL", Campaign.Reached()), function()
        Flow.Offer(Campaign.Reached())
    end)
    UI.OnClick(self.u_settings, function()
        Popup.Open("SettingsPopup")
    end)
end
