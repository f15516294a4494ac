#include "foundation/JsonGameConfig.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace kw {
namespace {

constexpr std::pair<const char*, bool JsonGameConfig::*> kSwitches[] = {
    {"mEnableMusic", &JsonGameConfig::mEnableMusic},
    {"mEnableSound", &JsonGameConfig::mEnableSound},
    {"mEnableVoice", &JsonGameConfig::mEnableVoice},
};

constexpr std::pair<const char*, int JsonGameConfig::*> kVolumes[] = {
    {"mMusicVolume", &JsonGameConfig::mMusicVolume},
    {"mSoundVolume", &JsonGameConfig::mSoundVolume},
    {"mVoiceVolume", &JsonGameConfig::mVoiceVolume},
};

}  // namespace

void JsonGameConfig::ReadFields(const Json& record) {
    for (const auto& [key, field] : kSwitches) this->*field = record.value(key, this->*field);
    for (const auto& [key, field] : kVolumes) this->*field = Saturate<int>(record.value<double>(key, this->*field));
}

void JsonGameConfig::WriteFields(Json& record) const {
    for (const auto& [key, field] : kSwitches) record[key] = this->*field;
    for (const auto& [key, field] : kVolumes) record[key] = this->*field;
}

}  // namespace kw
