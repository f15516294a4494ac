-- The level map: a pager of islands, under the bars that lead everywhere else.

local BAR_WIDTH = 700
local FRAMES_TO_MEASURE = 2

-- However many pages there are, the map has only these, each filled anew as it comes round again. The pager moves a
-- page over only once it lies two spacings beyond the view, and looks again only after the content has moved by a
-- spacing, so the ring must reach three and a half spacings beyond the view's height. On the narrowest of phones, 9
-- wide to 22 tall, whose pages are the smallest, the view is 2.1 spacings high.
local SLOTS = 6

local function buildPages(self)
    local pager = ScrollView.GetScrollEndless(self.u_map)
    local reached = Campaign.PageOf(Campaign.Reached())
    pager:Init(SLOTS)
    pager:SetCapacity(Campaign.PageOf(Campaign.Count()) + 1)
    pager:RestrainScroll(reached)

    -- A slot tells of its page only in its late frame, and the view can be placed only once the pages have their size.
    for slot = 0, SLOTS - 1 do
        local page = self.u_pages:GO_GetChild(slot)
        if page.GO_active then
            MapPage.OnScrollChanged(page.GO_self)
        end
    end
    pager:RestrainScroll(reached)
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
