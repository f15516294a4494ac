#pragma once

#include <memory>

#include "engine/core/Asset.h"

namespace kw {

class MixerSound;

// A sound. Its stored form has no fields and a PCM WAV file as its payload.
class AudioClip : public Asset {
    KW_TYPE(AudioClip, Asset);

public:
    // In seconds.
    float Length() const { return mLength; }

    // Null without a sound device.
    const std::shared_ptr<MixerSound>& Sound() const { return mSound; }

protected:
    void Read(const FieldSource& fields, ByteView payload) override;

private:
    float mLength = 0;
    std::shared_ptr<MixerSound> mSound;
};

}  // namespace kw
