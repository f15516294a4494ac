/*
 * Defines the process-wide settings and passes the audio ones between callers and the stored
 * config. While mJsonCfg is null the getters answer with defaults. The setters share Store, which
 * changes the field, flushes the config and then calls the matching AudioSourceMgr update.
 */
#include "foundation/GameGlobal.h"

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "foundation/AudioSourceMgr.h"
#include "foundation/JsonGameConfig.h"

namespace kw {
namespace {

constexpr float kPercent = 100;

}  // namespace

std::string GameGlobal::OptIP = "127.0.0.1";

namespace {

// The lambda runs during static initialization, for its effects alone. It must stay below the
// definition of OptIP, since variables in one file are initialized in order and it passes that
// string on.
[[maybe_unused]] const bool kStartsAgain = [] {
    StartsAgainEachRun(GameGlobal::FPS, GameGlobal::IsEEA, GameGlobal::NoADS, GameGlobal::TestADS,
                       GameGlobal::SwitchMusic, GameGlobal::OptIP, GameGlobal::IsAppStarted,
                       GameGlobal::IsEnableAtlasAutoUnload);
    Engine::ShuttingDown().Subscribe([] { GameGlobal::IsAppExit = false; });
    return true;
}();

}  // namespace

std::string GameGlobal::GetSceneObjectPath(const SceneObject& object) {
    return object.Path();
}

// Read once for each run of the engine, from its data root.
JsonGameConfig& GameGlobal::LoadConfig() {
    if (!mJsonCfg) {
        mJsonCfg = &JsonGameConfig::GetInstance();
        mJsonCfg->Read();
        // After the pointer is cleared, the next call reads the settings again, and until then the
        // getters give their defaults.
        Engine::ShuttingDown().Subscribe([] { mJsonCfg = nullptr; });
    }
    return *mJsonCfg;
}

bool GameGlobal::GetMusicEnable() {
    return !mJsonCfg || mJsonCfg->mEnableMusic;
}

bool GameGlobal::GetSoundEnable() {
    return !mJsonCfg || mJsonCfg->mEnableSound;
}

float GameGlobal::GetMusicVolume() {
    // Stored as percent, returned as a fraction: 35 gives 0.35.
    return mJsonCfg ? mJsonCfg->mMusicVolume / kPercent : 1;
}

float GameGlobal::GetSoundVolume() {
    return mJsonCfg ? mJsonCfg->mSoundVolume / kPercent : 1;
}

template <class Value>
void GameGlobal::Store(Value JsonGameConfig::*field, Value value, void (*apply)()) {
    if (!mJsonCfg) return;
    // `apply` receives no value, so the field has to be set before it is called.
    mJsonCfg->*field = value;
    mJsonCfg->Flush();
    apply();
}

void GameGlobal::SetMusicEnable(bool enable) {
    Store(&JsonGameConfig::mEnableMusic, enable, AudioSourceMgr::UpdateMusicVolume);
}

void GameGlobal::SetSoundEnable(bool enable) {
    Store(&JsonGameConfig::mEnableSound, enable, AudioSourceMgr::UpdateSoundVolume);
}

void GameGlobal::SetMusicVolume(float volume) {
    // The reverse of the getter: 0.5 is stored as 50.
    Store(&JsonGameConfig::mMusicVolume, Saturate<int>(volume * kPercent), AudioSourceMgr::UpdateMusicVolume);
}

void GameGlobal::SetSoundVolume(float volume) {
    Store(&JsonGameConfig::mSoundVolume, Saturate<int>(volume * kPercent), AudioSourceMgr::UpdateSoundVolume);
}

}  // namespace kw
