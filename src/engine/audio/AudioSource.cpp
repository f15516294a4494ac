/*
 * Playback is a voice, which makes the sound, joined with an end time on the engine's clock, which
 * tells when the clip is over. Starting a clip or changing it drops the old voice first.
 */
#include "engine/audio/AudioSource.h"

#include <limits>
#include <utility>

#include "engine/core/Time.h"

namespace kw {

KW_DEFINE_TYPE(AudioSource) {}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    Pause();
    mClip = std::move(clip);
}

void AudioSource::Play() {
    Pause();
    if (!mClip || !IsActiveAndEnabled()) return;
    mVoice.emplace(mClip->Sound(), AudibleVolume(), mLoop);
    mEndTime = mLoop ? std::numeric_limits<double>::infinity() : Time::RealNow() + mClip->Length();
}

void AudioSource::Pause() {
    mVoice.reset();
}

bool AudioSource::IsPlaying() const {
    // The voice stays after its sound has run out, so the clock has to be asked too. A looping
    // source has an infinite end time.
    return mVoice && Time::RealNow() <= mEndTime;
}

void AudioSource::SetMute(bool mute) {
    mMute = mute;
    if (mVoice) mVoice->SetVolume(AudibleVolume());
}

void AudioSource::SetVolume(float volume) {
    mVolume = Clamp01(volume);
    if (mVoice) mVoice->SetVolume(AudibleVolume());
}

}  // namespace kw
