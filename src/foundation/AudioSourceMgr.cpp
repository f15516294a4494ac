/*
 * Turns play requests into nodes in two channels, sounds and music, which share one id counter and
 * one pool of sources. A node holds the cache entry of its clip until LateUpdate finds it loaded
 * and starts the source; a later pass returns the source to the pool once it has gone silent.
 * Music that is requested while music is off waits in a list of its own, which UpdateMusicVolume
 * empties when the setting is on again.
 */
#include "foundation/AudioSourceMgr.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "app/GameApp.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "resources/PkgBundleMgr.h"
#include "resources/caches/AssetPoolManager.h"
#include "resources/tables/MBRows.h"

namespace kw {
namespace {

constexpr std::string_view kClipFolder = "Sounds/";

std::shared_ptr<AssetCacheEntry> RequestClip(std::string_view filename) {
    AssetPool* pool = AssetPoolManager::SoundsPool();
    return pool ? pool->LoadAsync(PkgBundleMgr::CacheConcat(kClipFolder, filename)) : nullptr;
}

void ApplySoundSettings(AudioSource& source) {
    source.SetMute(!GameGlobal::GetSoundEnable());
    source.SetVolume(Clamp01(GameGlobal::GetSoundVolume()));
}

void ApplyMusicSettings(AudioSource& source) {
    source.SetMute(!GameGlobal::GetMusicEnable());
    source.SetVolume(Clamp01(GameGlobal::GetMusicVolume()));
}

}  // namespace

KW_DEFINE_TYPE(AudioSourceMgr) {}

template <class Predicate>
void AudioSourceMgr::RecycleIf(Channel& channel, Predicate isOver) {
    // The predicate also hands the source back to the pool, which is sound because erase_if tests
    // each node exactly once. The clip is taken off first, so a pooled source holds none.
    std::erase_if(channel, [&](const AudioPlayNode& node) {
        if (!isOver(node)) return false;
        node.audio->SetClip(nullptr);
        node.audio->Owner().SetActive(false);
        mAudioRecyclePool.push_back(node.audio);
        return true;
    });
}

// Made once in each run of the engine, which numbers its plays from the start.
void AudioSourceMgr::Init() {
    if (mInstance) return;
    mAudioIdCreator = 0;
    mInstance = SceneObject::Create("AudioSourceMgr", GameApp::GetSceneObject()).AddComponent<AudioSourceMgr>();
}

// The packer refuses such a row, but a table can also come with an update.
std::optional<std::string> AudioSourceMgr::ClipOf(int id) {
    const MBDataSoundList* row = MBDataSoundList::Find(id);
    // Without an instance there is nowhere to remember which ids were logged, so the lookup ends
    // here as well.
    if (!row || !mInstance) return std::nullopt;
    if (PkgBundleMgr::Exists(PkgBundleMgr::CacheConcat(kClipFolder, row->path))) return row->path;
    // The insertion succeeds only for an id that is not in the set yet, which limits the log to
    // one entry for each id.
    if (mInstance->mSoundsWithoutClip.insert(id).second) {
        FWDebugUtil::LogError("表格[sound_list] id:{0}\n error:{1}", id,
                              fmt::format("names {}{}, but there is no such clip", kClipFolder, row->path));
    }
    return std::nullopt;
}

AudioSourceMgr::PlayId AudioSourceMgr::PlaySound(int id, bool loop, float fadeTime, PlayMode mode) {
    const std::optional<std::string> clip = ClipOf(id);
    return clip ? PlaySound(*clip, id, loop, fadeTime, mode) : 0;
}

AudioSourceMgr::PlayId AudioSourceMgr::PlaySound(std::string_view filename, int soundId, bool loop, float /*fadeTime*/,
                                                 PlayMode mode) {
    // A sound that is requested while sound is off is dropped for good, whereas music is kept for
    // later.
    if (!mInstance || !GameGlobal::GetSoundEnable()) return 0;
    const std::shared_ptr<AssetCacheEntry> cache = RequestClip(filename);
    // The repeat check comes last because in Frame mode it records the frame: a request that got
    // no cache entry must not use up the turn of its sound.
    if (!cache || mInstance->IsRepeatRefused(soundId, mode)) return 0;

    Channel& sounds = mInstance->mCurrSoundsList;
    // A node has a cache entry only until it starts. A request for a clip that is still loading
    // joins the waiting node and gets its id, without a second source or another event; once that
    // node has started, the same clip can get a second one.
    if (const auto waiting = std::ranges::find(sounds, cache, &AudioPlayNode::cache); waiting != sounds.end()) {
        return waiting->index;
    }
    const PlayId index = ++mAudioIdCreator;
    // The settings are applied to reused sources too, since the pool serves both channels and a
    // source may still have the volume of the other.
    ApplySoundSettings(mInstance->AddNode(sounds, {.index = index, .IdForSound = soundId, .cache = cache}, loop));
    SoundAccepted().Raise(soundId);
    return index;
}

bool AudioSourceMgr::IsRepeatRefused(int soundId, PlayMode mode) {
    // The exchange stores the current frame and yields the one before it: the first request in
    // frame 120 stores 120 and passes, the second reads 120 and is refused.
    if (mode == PlayMode::Frame) return std::exchange(mSoundForFrameFlagsDic[soundId], Time::Frame()) == Time::Frame();
    // A clip of 2 seconds that started at 10.0 refuses its sound until 12.0. A node that is still
    // loading has no clip on its source and does not count.
    return mode == PlayMode::Single && std::ranges::any_of(mCurrSoundsList, [&](const AudioPlayNode& node) {
               const auto& clip = node.audio->Clip();
               return node.IdForSound == soundId && clip && Time::Now() - node.mPlayingTime < clip->Length();
           });
}

void AudioSourceMgr::StopSound(PlayId index, float /*fadeLength*/) {
    if (!mInstance) return;
    mInstance->RecycleIf(mInstance->mCurrSoundsList, [&](const AudioPlayNode& node) { return node.index == index; });
}

AudioSourceMgr::PlayId AudioSourceMgr::PlayMusic(std::string_view filename, int soundId, bool loop) {
    if (!mInstance) return 0;
    if (GameGlobal::GetMusicEnable()) return mInstance->StartMusic(filename, soundId, loop);
    // The id is given out now, so that StopMusic can cancel the piece while it waits; StartMusic
    // later gets the same id as reserved.
    mInstance->mYetPlayMusic.push_back({std::string(filename), soundId, loop, ++mAudioIdCreator});
    return mAudioIdCreator;
}

AudioSourceMgr::PlayId AudioSourceMgr::PlayMusic(int id, bool loop) {
    const std::optional<std::string> clip = ClipOf(id);
    return clip ? PlayMusic(*clip, id, loop) : 0;
}

AudioSourceMgr::PlayId AudioSourceMgr::StartMusic(std::string_view filename, int soundId, bool loop, PlayId reserved) {
    const std::shared_ptr<AssetCacheEntry> cache = RequestClip(filename);
    // Returns before an id is taken, so a request that fails here leaves no gap in the numbering.
    if (!cache) return 0;
    const PlayId index = reserved != 0 ? reserved : ++mAudioIdCreator;
    ApplyMusicSettings(AddNode(mCurrMusicsList, {.index = index, .IdForSound = soundId, .cache = cache}, loop));
    return index;
}

void AudioSourceMgr::StopMusic(PlayId index) {
    if (!mInstance) return;
    // The lambda is generic because it has to fit both the playing nodes and the waiting pieces;
    // the id may belong to either.
    const auto hasIndex = [&](const auto& music) { return music.index == index; };
    mInstance->RecycleIf(mInstance->mCurrMusicsList, hasIndex);
    std::erase_if(mInstance->mYetPlayMusic, hasIndex);
}

// Creates a source only when the pool is empty. The result refers to the source itself and not to
// the node, so it stays good when the channel grows and moves its nodes.
AudioSource& AudioSourceMgr::AddNode(Channel& channel, AudioPlayNode node, bool loop) {
    if (mAudioRecyclePool.empty()) {
        node.audio = SceneObject::Create("PlaySound", &Owner()).AddComponent<AudioSource>();
    } else {
        node.audio = mAudioRecyclePool.back();
        mAudioRecyclePool.pop_back();
        // Recycling switched the object off, so it has to be active again before the source can
        // play.
        node.audio->Owner().SetActive(true);
    }
    node.audio->SetLoop(loop);
    return *channel.emplace_back(std::move(node)).audio;
}

AudioSource* AudioSourceMgr::Find(const Channel& channel, PlayId index) {
    const auto node = std::ranges::find(channel, index, &AudioPlayNode::index);
    return node == channel.end() ? nullptr : node->audio.Get();
}

AudioSource* AudioSourceMgr::GetSound(PlayId index) {
    return mInstance ? Find(mInstance->mCurrSoundsList, index) : nullptr;
}

AudioSource* AudioSourceMgr::GetMusic(PlayId index) {
    return mInstance ? Find(mInstance->mCurrMusicsList, index) : nullptr;
}

void AudioSourceMgr::UpdateSoundVolume() {
    if (!mInstance) return;
    for (const AudioPlayNode& node : mInstance->mCurrSoundsList) ApplySoundSettings(*node.audio);
}

void AudioSourceMgr::UpdateMusicVolume() {
    if (!mInstance) return;
    if (GameGlobal::GetMusicEnable()) {
        // The list is emptied before any piece starts, and each piece keeps the id that its caller
        // already holds.
        for (const YetPlayMusicInfo& music : std::exchange(mInstance->mYetPlayMusic, {})) {
            mInstance->StartMusic(music.name, music.IdForAssetPool, music.mIsLoop, music.index);
        }
    }
    // With music off this only mutes the playing pieces; they stay in the channel and are heard
    // again when it is switched on.
    for (const AudioPlayNode& node : mInstance->mCurrMusicsList) ApplyMusicSettings(*node.audio);
}

void AudioSourceMgr::Clear() {
    if (!mInstance) return;
    // Nodes that are still loading go as well, so their clips do not start when they arrive.
    for (Channel* channel : {&mInstance->mCurrSoundsList, &mInstance->mCurrMusicsList}) {
        mInstance->RecycleIf(*channel, [](const AudioPlayNode&) { return true; });
    }
}

void AudioSourceMgr::Release() {
    Clear();
    if (mInstance) mInstance->mYetPlayMusic.clear();
}

Event<int>& AudioSourceMgr::SoundAccepted() {
    static Event<int> event;
    return event;
}

// A failure ends only this frame's pass; the next frame tries again.
void AudioSourceMgr::LateUpdate() {
    try {
        for (Channel* channel : {&mCurrSoundsList, &mCurrMusicsList}) {
            for (AudioPlayNode& node : *channel) StartIfLoaded(node);
            // The cache test spares a node whose clip is still loading, since its source is silent
            // too.
            RecycleIf(*channel, [](const AudioPlayNode& node) { return !node.cache && !node.audio->IsPlaying(); });
        }
    } catch (const std::exception& error) {
        FWDebugUtil::Exception(error);
    }
}

// A load that failed leaves the source silent, which frees the node.
void AudioSourceMgr::StartIfLoaded(AudioPlayNode& node) {
    if (!node.cache || node.cache->IsAsync()) return;
    // Taking the entry out of the node marks it as started: from here on LateUpdate judges it by
    // whether its source plays.
    node.audio->SetClip(std::exchange(node.cache, nullptr)->As<AudioClip>());
    node.audio->Play();
    node.mPlayingTime = Time::Now();
}

}  // namespace kw
