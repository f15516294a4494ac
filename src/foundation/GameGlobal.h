#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace kw {

class JsonGameConfig;
class SceneObject;

// Process-wide flags and settings, shared with the scripts.
class GameGlobal {
public:
    static inline int FPS = 60;
    static inline int IsEEA = 0;  // 1 once the platform reports that the user is in the consent region
    static inline int NoADS = 0;
    static inline int TestADS = 0;
    static inline int SwitchMusic = 1;  // while 0 or less, scripts start no music
    static std::string OptIP;           // the host of the game's service; the update step picks one by ping

    static inline bool IsAppStarted = false;
    static inline std::atomic<bool> IsAppExit = false;  // components skip their clean-up while this is set
    static inline bool IsEnableAtlasAutoUnload = true;

    // The layer that a snapshot isolates its subject on, and the camera mask that shows only that.
    static constexpr int Gui2Culling = 11;
    static constexpr std::uint32_t nUiCamera2Culling = 1u << Gui2Culling;

    // No developer flags are defined.
    static bool IsGmGlobalFlag(std::string_view /*type*/) { return false; }

    static std::string GetSceneObjectPath(const SceneObject& object);

    // The audio settings are read once, when the first scene begins. Until then everything is on, at full volume, and
    // the setters do nothing; from then on each setter saves at once.
    static JsonGameConfig& LoadConfig();
    static void OnBeginScene() { LoadConfig(); }

    static bool GetMusicEnable();
    static bool GetSoundEnable();
    static float GetMusicVolume();
    static float GetSoundVolume();
    static void SetMusicEnable(bool enable);
    static void SetSoundEnable(bool enable);
    static void SetMusicVolume(float volume);
    static void SetSoundVolume(float volume);

private:
    template <class Value>
    static void Store(Value JsonGameConfig::*field, Value value, void (*apply)());

    static inline JsonGameConfig* mJsonCfg = nullptr;
};

}  // namespace kw
