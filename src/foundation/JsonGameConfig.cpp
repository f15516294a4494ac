/*
 * Copies the audio settings between the object's fields and a JSON record. Two tables pair each
 * key with its member, and both directions loop over them, so a new row is read and written alike.
 */
#include "foundation/JsonGameConfig.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace kw {
namespace {

// The keys are part of the stored format: after a rename, the value in an older record is no
// longer found.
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
    for (const auto& [key, field] : kSwitches) {
        const auto value = record.find(key);
        // A missing key is no error. The field keeps the value it had, as it also does when the
        // type is wrong.
        if (value == record.end()) continue;
        if (value->is_boolean()) {
            this->*field = value->get<bool>();
        } else {
            LogWrongValue(key, *value);
        }
    }
    for (const auto& [key, field] : kVolumes) {
        const auto value = record.find(key);
        if (value == record.end()) continue;
        if (value->is_number()) {
            // Read as a double, so that 80 and 80.0 are both accepted and a huge number reaches
            // Saturate without an integer overflow first.
            this->*field = Saturate<int>(value->get<double>());
        } else {
            LogWrongValue(key, *value);
        }
    }
}

void JsonGameConfig::WriteFields(Json& record) const {
    for (const auto& [key, field] : kSwitches) record[key] = this->*field;
    for (const auto& [key, field] : kVolumes) record[key] = this->*field;
}

}  // namespace kw
