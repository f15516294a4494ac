#pragma once

#include <memory>

#include "engine/core/Bytes.h"

namespace kw {

// Samples in the sound device's own format.
class MixerSound;

// The sound device, open for as long as this object lives. Without one the game runs silently.
class Mixer {
public:
    Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer();

    // Null while no device is open.
    static std::shared_ptr<MixerSound> Decode(ByteView wav);
};

// One sound on a channel of the device, heard until it ends or this object goes.
class Voice {
public:
    Voice(std::shared_ptr<MixerSound> sound, float volume, bool loop);
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice();

    void SetVolume(float volume);

private:
    std::shared_ptr<MixerSound> mSound;
    int mChannel;
};

}  // namespace kw
