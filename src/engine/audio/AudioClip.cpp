/*
 * Measures a PCM WAV payload with SDL to learn its length in seconds, then has the mixer decode
 * the same bytes for playback, so the length is known even where no sound device is open.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/audio/Mixer.h"

namespace kw {

KW_DEFINE_TYPE(AudioClip) {}

void AudioClip::Read(const FieldSource& fields, ByteView payload) {
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 byteCount = 0;
    SDL_RWops* file = SDL_RWFromConstMem(payload.data(), static_cast<int>(payload.size()));
    if (!SDL_LoadWAV_RW(file, SDL_TRUE, &format, &samples, &byteCount)) {
        fields.Fail(fmt::format("not a WAV file: {}", SDL_GetError()));
    }
    SDL_FreeWAV(samples);

    // Counts whole frames: 16-bit stereo has 4 bytes a frame, so 176400 bytes at 44100 Hz last 1
    // second.
    const int frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    mLength = static_cast<float>(byteCount / frameBytes) / static_cast<float>(format.freq);
    mSound = Mixer::Decode(payload);
}

}  // namespace kw
