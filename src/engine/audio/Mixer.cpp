#include "engine/audio/Mixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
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

// Voices are mixed this far below their level, so that three sounds at their loudest at once still fit in the
// device's samples; the limiter below makes up the difference, and holds whatever more comes under the ceiling.
constexpr float kHeadroom = 0.5f;
constexpr float kCeilingDecibels = -1;
constexpr float kReleaseSeconds = 0.05f;

bool gOpen = false;

// The mix's last stage: the headroom made up, and every peak held under the ceiling by a gain that drops at once and
// recovers smoothly, in place of the hard clipping of the sum.
class Limiter {
public:
    Limiter(int frequency, int channels)
        : mChannels(channels), mRelease(std::exp(-1 / (kReleaseSeconds * static_cast<float>(frequency)))) {}

    void Process(std::span<std::int16_t> samples) {
        constexpr float kMakeUp = 1 / kHeadroom;
        const float ceiling = std::pow(10.f, kCeilingDecibels / 20) * INT16_MAX;
        for (std::size_t frame = 0; frame + mChannels <= samples.size(); frame += mChannels) {
            const std::span<std::int16_t> voices = samples.subspan(frame, mChannels);
            float peak = 0;
            for (const std::int16_t sample : voices) peak = std::max(peak, std::abs(sample * kMakeUp));
            mEnvelope = std::max(peak, mEnvelope * mRelease);
            const float gain = kMakeUp * (mEnvelope > ceiling ? ceiling / mEnvelope : 1);
            for (std::int16_t& sample : voices) sample = static_cast<std::int16_t>(std::lround(sample * gain));
        }
    }

private:
    std::size_t mChannels;
    float mRelease;
    float mEnvelope = 0;
};

std::optional<Limiter> gLimiter;

void Limit(void*, Uint8* stream, int bytes) {
    gLimiter->Process(std::span(reinterpret_cast<std::int16_t*>(stream), bytes / sizeof(std::int16_t)));
}

// Without 16-bit samples, the voices play at their own level and nothing is limited.
void StartLimiter() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1) return;
    gLimiter.emplace(frequency, channels);
    Mix_SetPostMix(Limit, nullptr);
}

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
        StartLimiter();
    } else {
        Log::Warning("running without sound: {}", SDL_GetError());
    }
}

Mixer::~Mixer() {
    if (std::exchange(gOpen, false)) {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
    }
    gLimiter.reset();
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
    const float headroom = gLimiter ? kHeadroom : 1;
    if (gOpen && mChannel != kNoChannel) Mix_Volume(mChannel, RoundToInt(volume * headroom * MIX_MAX_VOLUME));
}

}  // namespace kw
