/*
 * Gives scripts control over sounds, music and their settings. Starting a sound or a piece of
 * music yields a play id, which scripts hand back to stop it, mute it or ask about it. The play
 * functions choose between a sound id and a file by the Lua type of the first argument, so they
 * read the stack themselves, while most other entries are plain functions wrapped by Bind.
 */
#include "script/framework/LuaToPlaySound.h"

#include "engine/audio/AudioSource.h"
#include "foundation/AudioSourceMgr.h"
#include "foundation/GameGlobal.h"
#include "script/binding/LuaRgsHelper.h"

namespace kw::LuaToPlaySound {
namespace {

using PlayId = AudioSourceMgr::PlayId;

constexpr PlayId kNotPlayed = 0;

// (sound id) or (file, pool id)
int PlaySound(lua_State* L) {
    // The actual type decides: the string "12" is a file name here, although Lua could convert it
    // to a number.
    if (lua_type(L, 1) == LUA_TNUMBER) return Put(L, AudioSourceMgr::PlaySound(Get<int>(L, 1)));
    if (lua_type(L, 1) != LUA_TSTRING) return Put(L, kNotPlayed);
    const auto file = Get<std::string_view>(L, 1);
    return Put(L, AudioSourceMgr::PlaySound(file, Get<int>(L, 2), false, 0, AudioSourceMgr::PlayMode::Frame));
}

// (sound id, loop) or (file, pool id, loop)
int PlayMusic(lua_State* L) {
    // With music switched off, the arguments are not even looked at and the script gets 0.
    if (GameGlobal::SwitchMusic <= 0) return Put(L, kNotPlayed);
    if (lua_type(L, 1) == LUA_TSTRING) {
        return Put(L, AudioSourceMgr::PlayMusic(Get<std::string_view>(L, 1), Get<int>(L, 2), Get<bool>(L, 3)));
    }
    if (lua_type(L, 1) != LUA_TNUMBER) return Put(L, kNotPlayed);
    return Put(L, AudioSourceMgr::PlayMusic(Get<int>(L, 1), Get<bool>(L, 2)));
}

int SetMuteMusic(lua_State* L) {
    AudioSource* music = AudioSourceMgr::GetMusic(Get<PlayId>(L, 1));
    // Without a second argument the music is muted; an explicit false unmutes it. An id without a
    // source is ignored.
    if (music) music->SetMute(!IsArg(L, 2) || Get<bool>(L, 2));
    return 0;
}

void StopSound(PlayId id) {
    AudioSourceMgr::StopSound(id);
}

bool IsSoundPlaying(PlayId id) {
    const AudioSource* sound = AudioSourceMgr::GetSound(id);
    // An id that has no source counts as not playing.
    return sound && sound->IsPlaying();
}

}  // namespace

std::span<const RgsScope::Function> Functions() {
    static constexpr RgsScope::Function kFunctions[] = {
        {"Game_PlaySound", PlaySound},
        {"Game_StopSound", Bind<StopSound>},
        {"Game_PlayMusic", PlayMusic},
        {"Game_StopMusic", Bind<AudioSourceMgr::StopMusic>},
        {"Game_SetMuteMusic", SetMuteMusic},
        {"Game_IsSoundPlaying", Bind<IsSoundPlaying>},
        {"Game_SetSoundEnable", Bind<GameGlobal::SetSoundEnable>},
        {"Game_SetMusicEnable", Bind<GameGlobal::SetMusicEnable>},
        {"Game_GetSoundEnable", Bind<GameGlobal::GetSoundEnable>},
        {"Game_GetMusicEnable", Bind<GameGlobal::GetMusicEnable>},
        {"Game_GetMusicVolume", Bind<GameGlobal::GetMusicVolume>},
        {"Game_GetSoundVolume", Bind<GameGlobal::GetSoundVolume>},
        {"Game_SetMusicVolume", Bind<GameGlobal::SetMusicVolume>},
        {"Game_SetSoundVolume", Bind<GameGlobal::SetSoundVolume>},
    };
    return kFunctions;
}

}  // namespace kw::LuaToPlaySound
