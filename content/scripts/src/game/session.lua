-- One attempt at a level, from its loading to the dialog that ends it. The host plays the level itself.

local REWARD = { 10, 20, 40 } -- coins, by stars

local Session = {}
_G.Session = Session

local attempt

-- The play screen must be shown and measured: the cells' positions are fixed as the level loads.
-- `carried` may name power-ups to start with: `{ bomb = true }`.
function Session.Begin(place, carried)
    local level = Campaign.Level(place)
    attempt = { place = place, carried = carried or {}, stars = 0, isOver = false }
    Popup.CloseAll()
    FrameUI.DestroyFrame("TutorialOverlay")
    BlockGlobal.SetCurrentLevel(level)
    Profile.TellHost()
    BlockPuzzle.ClearBoadUi()
    if not BlockPuzzle.LoadLevel(level) then
        -- The host has logged why. A play screen without a board would leave the player stuck, and an empty board
        -- would be won by the first tap.
        attempt.isOver = true
        return Flow.GoHome()
    end
    BlockPuzzle.ClickToBoosterPrepre()
    Sound.PlayMusic(Sound.PLAY_MUSIC)
end

function Session.Pause()
    if attempt and not attempt.isOver then
        Popup.Open("PausePopup", { place = attempt.place })
    end
end

-- For the moment at which the level opens. The host reports each power-up that finds a place, as it does boosters.
function Session.CarryIn()
    local carried = attempt.carried
    attempt.carried = {}
    BlockPuzzle.ClickToCarrySpecialItem(carried.bomb and 1 or 0, carried.rocket and 1 or 0, carried.windball and 1 or 0)
end

function Session.OfferItem(name)
    if attempt and not attempt.isOver then
        Popup.Open("BuyPopup", { item = name })
    end
end

function Session.GoOn(moves)
    attempt.isOver = false
    BlockPuzzle.ContinueGame(moves)
    Sound.Resume()
end

-- A tutorial goes first, so that the carried power-ups keep off its cells.
local function teach()
    local overlay = UI.Open("addons/play/TutorialOverlay", "HIGH")
    TutorialOverlay.Run(overlay, Tables.Find("dialog_list", Campaign.Level(attempt.place)).DialogGraph)
    Session.CarryIn()
end

local function finish()
    attempt.isOver = true
    Popup.CloseAll()
    Sound.StopMusic()
end

local function lose()
    finish()
    Sound.Play(Sound.LEVEL_LOST)
    Popup.Open("OutOfMovesPopup", { place = attempt.place })
end

-- The host cannot be asked for the stars.
local function gainStar()
    attempt.stars = attempt.stars + 1
end

local function win()
    local stars = math.min(math.max(attempt.stars, 1), #REWARD)
    local result = { place = attempt.place, stars = stars, coins = REWARD[stars] }
    result.newStars = math.max(stars - Campaign.Stars(attempt.place), 0)
    Profile.RecordWin(Campaign.Level(attempt.place), stars, { coins = result.coins })
    Popup.Open("WinPopup", result)
end

-- The host names the item in capitals, and never lowers a count itself.
local function useItem(name)
    Profile.Spend({ [name:lower()] = 1 })
end

for name, handler in pairs({
    KITEWAVE_PUZZLE_READY = Session.CarryIn,
    KITEWAVE_INIT_TUTORIAL = teach,
    KITEWAVE_GAINSTAR = gainStar,
    KITEWAVE_USEITEM = useItem,
    KITEWAVE_PUZZLE_FAIL = lose,
    KITEWAVE_PUZZLE_CLEARSTART = finish,
    KITEWAVE_PUZZLE_CLEARED = win,
}) do
    Events.On(name, function(...)
        if attempt and not Flow.IsLeaving() then
            handler(...)
        end
    end)
end
