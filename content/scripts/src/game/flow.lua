-- The way through the game: from the loading screen to the title and the map, into a level and back to the map.

local FRAMES_TO_MEASURE = 2

local Flow = {}
_G.Flow = Flow

local isLeaving = false
local onSceneReady
local playScreen

local function switchTo(scene, fade, onReady)
    isLeaving, onSceneReady = true, onReady
    Tolmen.LoadScene(scene, fade)
end

-- For a change within the scene.
local function underFade(change)
    isLeaving = true
    Tolmen.CameraFade_StartAlphaFade(0, 1, 0, function()
        isLeaving = false
        Tolmen.CameraFade_StartAlphaFade(1, 0, 0.2)
        change()
    end)
end

function Flow.IsPlaying()
    return playScreen ~= nil and Tolmen.Check(playScreen.sceneObject)
end

local function onBackKey()
    if isLeaving or Popup.Back() then
        return
    end
    if Flow.IsPlaying() then
        Session.Pause()
    else
        Popup.Open("QuitPopup")
    end
end

function Flow.IsLeaving()
    return isLeaving
end

function Flow.Start()
    BlockGlobal.LoadPackage("zumi-package", Campaign.Level(Campaign.Count()))
    Events.On("KITEWAVE_GAMEQUIT", onBackKey)
    Events.On("SCENE_LOAD_FINISHED", function()
        local onReady = onSceneReady
        isLeaving, onSceneReady = false, nil
        if onReady then
            onReady()
        end
    end)
    switchTo("Loading", false, function()
        UI.Open("addons/menus/LoadingScreen", "LOW")
    end)
end

local function openMenu(screen)
    switchTo("Menu", true, function()
        UI.Open("addons/menus/" .. screen, "LOW")
        Sound.PlayMusic(Sound.MENU_MUSIC)
    end)
end

function Flow.ShowTitle()
    openMenu("TitleScreen")
end

function Flow.LeaveTitle()
    underFade(function()
        FrameUI.DestroyFrame("TitleScreen")
        UI.Open("addons/menus/MapScreen", "LOW")
    end)
end

function Flow.GoHome()
    openMenu("MapScreen")
end

function Flow.OpenStore()
    Popup.Open("StorePopup")
end

-- Shows the start dialog of a place in the campaign.
function Flow.Offer(place)
    Popup.Open("StartPopup", { place = place })
end

-- `carried` is as for `Session.Begin`.
function Flow.Play(place, carried)
    if Flow.IsPlaying() then
        return underFade(function()
            Session.Begin(place, carried)
        end)
    end
    switchTo("Play", true, function()
        playScreen = UI.Open("addons/play/PlayScreen", "LOW")
        Timer.Frames(FRAMES_TO_MEASURE, function()
            Session.Begin(place, carried)
        end, playScreen.sceneObject)
    end)
end
