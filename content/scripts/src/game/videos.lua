-- Rewarded videos. One is kept loaded, and whoever shows it decides what watching it is worth.

local SLOT = 2
local UNAVAILABLE, LOADED = 0, 2
local FREE_COINS_OFFER = 11000

local Videos = {}
_G.Videos = Videos

local isInstalled, isLoaded = false, false
local showing

function Videos.IsReady()
    return isLoaded and not showing
end

-- Returns false when no video is ready. Otherwise `onEnd` is told later whether it was watched to its end.
function Videos.Show(onEnd)
    if not Videos.IsReady() then
        return false
    end
    showing = { onEnd = onEnd, isWatched = false }
    Sound.StopMusic()
    Tolmen.AdMobClearReward()
    Tolmen.AdMobShowRewardBasedVideo()
    return true
end

-- As `Show`, and pays the store's free coins. `onEnd` is optional.
function Videos.ShowForCoins(onEnd)
    return Videos.Show(function(isWatched)
        if isWatched then
            Profile.Add(Purchases.Goods(FREE_COINS_OFFER) or {})
        end
        if onEnd then
            onEnd(isWatched)
        end
    end)
end

-- The host leaves a used video marked as loaded. Unmarking it comes back as a status, after any reward.
local function useUp()
    if showing then
        Tolmen.AdMobSetStatus(SLOT, UNAVAILABLE)
    end
end

local function onStatus(slot, status)
    if slot ~= SLOT then
        return
    end
    isLoaded = status == LOADED
    if isLoaded or not showing then
        return
    end
    local shown = showing
    showing = nil
    Tolmen.AdMobRequestRewardBasedVideo()
    Sound.Resume()
    shown.onEnd(shown.isWatched)
end

local function install()
    isInstalled = true
    Tolmen.AdMobInstall(onStatus)
    Tolmen.AdMobReset("kitewave", "kitewave-banner", "kitewave-inters", "kitewave-video", Tolmen.CONST.GetTestADS())
end

Events.On("SCENE_VIDEOMUSIC_VERBOSE", useUp)

Events.On("ADMOB_REWARD_GET", function()
    Tolmen.AdMobClearReward()
    if showing then
        showing.isWatched = true
    end
end)

-- Each scene ends a video whose close nobody heard, and tries again to load one.
Events.On("SCENE_LOAD_FINISHED", function()
    if not isInstalled then
        install()
    end
    useUp()
    if not isLoaded then
        Tolmen.AdMobRequestRewardBasedVideo()
    end
end)
