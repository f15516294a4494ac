#pragma once

#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Component.h"

namespace kw {

// Plays one clip at a time, with no position in space. Whether it plays is told by the engine's clock, so a run is the
// same with and without a sound device.
class AudioSource : public Component {
    KW_TYPE(AudioSource, Component);

public:
    const std::shared_ptr<AudioClip>& Clip() const { return mClip; }

    // Ends what is playing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    // From the clip's start. Nothing plays without a clip, or on a source that is not active and enabled.
    void Play();

    // Silences the source until the next `Play`.
    void Pause();

    // True straight after `Play`, and also while muted.
    bool IsPlaying() const;

    // Takes effect at the next `Play`.
    bool IsLooping() const { return mLoop; }
    void SetLoop(bool loop) { mLoop = loop; }

    bool IsMuted() const { return mMute; }
    void SetMute(bool mute);

    // From 0 to 1.
    float Volume() const { return mVolume; }
    void SetVolume(float volume);

protected:
    void OnDisable() override { Pause(); }

private:
    float AudibleVolume() const { return mMute ? 0 : mVolume; }

    std::shared_ptr<AudioClip> mClip;
    std::optional<Voice> mVoice;
    double mEndTime = 0;
    float mVolume = 1;
    bool mLoop = false;
    bool mMute = false;
};

}  // namespace kw
