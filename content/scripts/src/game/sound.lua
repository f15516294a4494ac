-- Sounds and music, by their ids in the sound table.

local Sound = {
    MENU_MUSIC = 1, PLAY_MUSIC = 2, BUTTON = 501, COINS = 516, PRIZE = 526, POPUP_CLOSE = 662, LEVEL_LOST = 672,
}
_G.Sound = Sound

local piece, playId

function Sound.Play(id)
    Tolmen.Game_PlaySound(id)
end

function Sound.StopMusic()
    if playId then
        Tolmen.Game_StopMusic(playId)
    end
    playId = nil
end

function Sound.PlayMusic(id)
    Sound.StopMusic()
    piece, playId = id, Tolmen.Game_PlayMusic(id, true)
end

-- Starts the last piece again after `StopMusic`.
function Sound.Resume()
    if piece and not playId then
        Sound.PlayMusic(piece)
    end
end
