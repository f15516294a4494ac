#pragma once

#include "foundation/UJsonBase.h"

namespace kw {

// The audio settings. Volumes are in percent; the voice settings are only stored.
class JsonGameConfig : public UJsonBase<JsonGameConfig> {
public:
    JsonGameConfig() : UJsonBase("JsonGameConfig") {}

    bool mEnableMusic = true;
    bool mEnableSound = true;
    bool mEnableVoice = true;
    int mMusicVolume = 100;
    int mSoundVolume = 100;
    int mVoiceVolume = 100;

protected:
    void ReadFields(const Json& record) override;
    void WriteFields(Json& record) const override;
};

}  // namespace kw
