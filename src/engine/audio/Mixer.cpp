#include "engine/audio/Mixer.h"

#include <algorithm>
#include <array>
#include <utility>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace kw {

class MixerSound {
public:
    explicit MixerSound(Mix_Chunk* chunk) : mChunk(chunk, Mix_FreeChunk) {}

    Mix_Chunk* Chunk() const { return mChunk.get(); }

private:
    std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> mChunk;
};

namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 1024;
constexpr int kChannels = 64;  // sounds beyond that many at once are not heard
constexpr int kNoChannel = -1;

bool gOpen = false;

// A channel belongs to its voice even after the sound has ended, so that no voice can silence another's sound.
std::array<bool, kChannels> gTaken{};

int TakeChannel() {
    const auto free = std::ranges::find(gTaken, false);
    if (free == gTaken.end()) return kNoChannel;
    *free = true;
    return static_cast<int>(free - gTaken.begin());
}

}  // namespace

Mixer::Mixer() {
    gOpen = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
            Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferSamples) == 0;
    if (gOpen) {
        Mix_AllocateChannels(kChannels);
    } else {
        Log::Warning("running without sound: {}", SDL_GetError());
    }
}

Mixer::~Mixer() {
    if (std::exchange(gOpen, false)) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<MixerSound> Mixer::Decode(ByteView wav) {
    if (!gOpen) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), SDL_TRUE);
    if (chunk) return std::make_shared<MixerSound>(chunk);
    Log::Warning("a sound cannot be decoded: {}", SDL_GetError());
    return nullptr;
}

Voice::Voice(std::shared_ptr<MixerSound> sound, float volume, bool loop)
    : mSound(std::move(sound)), mChannel(gOpen && mSound ? TakeChannel() : kNoChannel) {
    if (mChannel == kNoChannel) return;
    SetVolume(volume);
    constexpr int kForever = -1;
    Mix_PlayChannel(mChannel, mSound->Chunk(), loop ? kForever : 0);
}

Voice::~Voice() {
    if (mChannel == kNoChannel) return;
    if (gOpen) Mix_HaltChannel(mChannel);
    gTaken[mChannel] = false;
}

void Voice::SetVolume(float volume) {
    if (gOpen && mChannel != kNoChannel) Mix_Volume(mChannel, RoundToInt(volume * MIX_MAX_VOLUME));
}

}  // namespace kw
