#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace kw {

class AssetCacheEntry;
class AudioSource;

// Plays every sound effect and piece of music, on pooled sources, as soon as its clip has loaded. Before `Init`
// nothing plays and every call is harmless.
class AudioSourceMgr : public Component {
    KW_TYPE(AudioSourceMgr, Component);

public:
    enum class PlayMode {
        Multiple,  // no restriction
        Single,    // not while the same sound still plays
        Frame,     // at most once a frame
    };

    // Rises by one with each accepted request; 0 means that nothing was played.
    using PlayId = std::uint32_t;

    static void Init();

    // By its id in the sound table. A row that names a clip which no package holds plays nothing, and is logged the
    // first time that it is asked for. Nothing fades: the fade times are accepted and ignored.
    static PlayId PlaySound(int id, bool loop = false, float fadeTime = 0, PlayMode mode = PlayMode::Frame);
    static PlayId PlaySound(std::string_view filename, int soundId, bool loop, float fadeTime, PlayMode mode);
    static void StopSound(PlayId index, float fadeLength = 0);

    // While music is off, the piece waits under its play id until music is switched on.
    static PlayId PlayMusic(std::string_view filename, int soundId, bool loop);
    static PlayId PlayMusic(int id, bool loop);
    static void StopMusic(PlayId index);

    static AudioSource* GetSound(PlayId index);
    static AudioSource* GetMusic(PlayId index);

    // These apply the audio settings.
    static void UpdateSoundVolume();
    static void UpdateMusicVolume();

    // Both stop everything that plays; only `Release` forgets the waiting music too.
    static void Clear();
    static void Release();

    // Raised with the sound's id for each effect that gets a source.
    static Event<int>& SoundAccepted();

protected:
    void LateUpdate() override;

private:
    struct AudioPlayNode {
        PlayId index = 0;
        int IdForSound = 0;
        Ref<AudioSource> audio;
        std::shared_ptr<AssetCacheEntry> cache;  // while the clip is loading
        double mPlayingTime = 0;
    };
    using Channel = std::vector<AudioPlayNode>;

    struct YetPlayMusicInfo {
        std::string name;
        int IdForAssetPool;
        bool mIsLoop;
        PlayId index;
    };

    static std::optional<std::string> ClipOf(int id);
    bool IsRepeatRefused(int soundId, PlayMode mode);
    PlayId StartMusic(std::string_view filename, int soundId, bool loop, PlayId reserved = 0);
    AudioSource& AddNode(Channel& channel, AudioPlayNode node, bool loop);
    static void StartIfLoaded(AudioPlayNode& node);

    template <class Predicate>
    void RecycleIf(Channel& channel, Predicate isOver);

    static AudioSource* Find(const Channel& channel, PlayId index);

    static inline Ref<AudioSourceMgr> mInstance;
    static inline PlayId mAudioIdCreator = 0;

    Channel mCurrSoundsList;
    Channel mCurrMusicsList;
    std::vector<Ref<AudioSource>> mAudioRecyclePool;
    std::vector<YetPlayMusicInfo> mYetPlayMusic;
    std::unordered_map<int, int> mSoundForFrameFlagsDic;
    std::unordered_set<int> mSoundsWithoutClip;
};

}  // namespace kw
