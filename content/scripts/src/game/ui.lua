-- Makes frames, and brings the shared templates of "addons/ui" to life.

local BACKGROUND_HEIGHT = 1280

local GOLD_SHAPE = 0
local FLYING_COINS = 5
local COIN_INTERVAL = 0.09
local COIN_FLIGHT_SECONDS = 0.6

local UI = {}
_G.UI = UI

-- Creates and shows the frame of a template, under the template's own name, and returns its `self`.
function UI.Open(template, strata, level)
    local frame
    Tolmen.LoadAsset(template, function(asset)
        frame = FrameUI.CreateFrame(template:match("[^/]+$"), asset)
    end)
    assert(frame, "no frame can be made of " .. template)
    frame.Component:SetFrameStrata(strata)
    frame.Component:SetFrameLevel(level or 0)
    frame.Component:Show()
    return frame
end

-- In UI pixels, which the root scales to two world units.
local function screenHeight()
    return 2 / FrameUI.GetUIParent():GO_GetScale()
end

-- Scales the object down on screens that are narrower than `width`.
function UI.FitWidth(object, width)
    local screenWidth = screenHeight() * Tolmen.CONST.ScreenWidth / Tolmen.CONST.ScreenHeight
    local scale = math.min(1, screenWidth / width)
    object:GO_SetScale(scale, scale, scale)
end

function UI.FitBackground(object)
    local scale = screenHeight() / BACKGROUND_HEIGHT
    object:GO_SetScale(scale, scale, scale)
end

-- Buttons, counters and headings all call their label "Text". A number is shown grouped.
function UI.SetText(object, text)
    if type(text) == "number" then
        text = Numbers.Grouped(text)
    end
    object:GO_GetFontString("Text").text = text
end

-- Clicks are ignored while the screen fades out.
function UI.OnClick(object, action)
    object:GO_SetScript("OnClick", function()
        if not Flow.IsLeaving() then
            Sound.Play(Sound.BUTTON)
            action()
        end
    end)
end

function UI.Button(object, text, action)
    UI.SetText(object, text)
    UI.OnClick(object, action)
end

-- Shows a new number on a counter, with a pulse.
function UI.Bump(counter, number)
    UI.SetText(counter, number)
    counter:GO_Find("Icon"):GO_TweenUIPopScale()
end

-- Keeps a counter at the player's coins.
function UI.CoinCounter(counter)
    UI.SetText(counter, Profile.Count("coins"))
    Events.On("KITEWAVE_FLUSH_GOLD", function()
        UI.Bump(counter, Profile.Count("coins"))
    end, counter)
end

-- Flies a few coins from an object to a counter. The optional `onLanded` is told the share of them that has arrived.
function UI.FlyCoins(source, counter, onLanded)
    local from, target = source.GO_worldPoint, counter:GO_Find("Icon")
    for coin = 1, FLYING_COINS do
        local start = coin * COIN_INTERVAL
        Timer.After(start, function()
            counter:GO_TweenUICoinRoutee(GOLD_SHAPE, from, target.GO_worldPoint, COIN_FLIGHT_SECONDS)
        end, counter)
        Timer.After(start + COIN_FLIGHT_SECONDS, function()
            if onLanded then
                onLanded(coin / FLYING_COINS)
            end
        end, counter)
    end
    Sound.Play(Sound.COINS)
end

-- A short note over everything else, in place of the last one. It takes no clicks.
function UI.Toast(text)
    FrameUI.DestroyFrame("Toast")
    local toast = UI.Open("addons/ui/Toast", "TOOLTIP")
    UI.SetText(toast.sceneObject:GO_Find("Note"), text)
end

-- `show` is one of the two functions of `Videos`. `onWatched` is dropped when `owner` is gone by then.
function UI.OfferVideo(show, onWatched, owner)
    local isShown = show(function(isWatched)
        if not isWatched then
            UI.Toast(Texts.Get("menus.VIDEO-SKIPPED"))
        elseif Tolmen.Check(owner) then
            onWatched()
        end
    end)
    if not isShown then
        UI.Toast(Texts.Get("menus.NO-VIDEO"))
    end
end

function UI.RestoreButton(button, text)
    UI.Button(button, text, function()
        Purchases.Restore(function()
            UI.Toast(Texts.Get("menus.RESTORED"))
        end)
    end)
end

local function volumeRow(row, channel, text)
    local switch = row:GO_GetComponent("Toggle", "Switch")
    local slider = row:GO_GetUISlider("Volume")
    UI.SetText(row, text)

    switch:SetChecked(Tolmen["Game_Get" .. channel .. "Enable"]())
    switch:SetScript("OnClick", function()
        Tolmen["Game_Set" .. channel .. "Enable"](switch:GetChecked())
        Sound.Play(Sound.BUTTON)
    end)

    slider.value = Tolmen["Game_Get" .. channel .. "Volume"]()
    slider.OnValueChanged = function()
        Tolmen["Game_Set" .. channel .. "Volume"](slider.value)
    end
end

-- The host saves these settings as they change.
function UI.AudioSettings(panel)
    volumeRow(panel:GO_Find("Sound"), "Sound", Texts.Get("menus.SOUND"))
    volumeRow(panel:GO_Find("Music"), "Music", Texts.Get("menus.MUSIC"))
end
