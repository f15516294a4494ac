#include "board/BlockGameSave.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/scenes/LocalSave.h"
#include "engine/core/Error.h"
#include "foundation/FWDebugUtil.h"

namespace kw {
namespace {

constexpr const char* kKey = "LevelSave";

void LogSaveError(const std::exception& error) {
    FWDebugUtil::LogError("BlockGameSave error : {0}", ErrorText(error));
}

}  // namespace

std::string BlockGameSave::Serialize() const {
    Json record;
    WriteFields(record);
    return ToJsonText(record);
}

bool BlockGameSave::DeserializeOverwrite(const Json& data) {
    try {
        ReadFields(data);
        return true;
    } catch (const std::exception& error) {
        LogSaveError(error);
        return false;
    }
}

bool BlockGameSave::EnsureSaved() {
    if (mHasSaveFailed) Flush();
    return !mHasSaveFailed;
}

void BlockGameSave::Load() {
    for (const std::string& file : {ConfigTmpUri(), ConfigUri()}) {
        const Json data = LocalSave::ReadJson(file);

        // Damage to the key or its value leaves a file that is good JSON and holds no progress. Taking it would lose
        // the other file's progress at the next save.
        const auto value = data.find(kKey);
        if (value != data.end() && value->is_string() && DeserializeOverwrite(data)) return;
        if (!data.is_null()) LogSaveError(std::runtime_error(file + " holds no progress"));
    }
}

void BlockGameSave::Save() {
    try {
        MakeConfigDir();
        LocalSave::SaveEncrypt2Text(*this, Serialize());
        mHasSaveFailed = false;
    } catch (const std::exception& error) {
        mHasSaveFailed = true;
        LogSaveError(error);
    }
}

void BlockGameSave::ReadFields(const Json& record) {
    const auto value = record.find(kKey);
    if (value != record.end() && !value->is_null()) mBlockGameSave = value->get<std::string>();
}

void BlockGameSave::WriteFields(Json& record) const {
    record[kKey] = mBlockGameSave;
}

}  // namespace kw
