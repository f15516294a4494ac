#include "board/BlockGameSave.h"

#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/scenes/LocalSave.h"
#include "engine/core/Error.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"

namespace kw {
namespace {

constexpr const char* kKey = "LevelSave";

void LogSaveError(const std::exception& error) {
    FWDebugUtil::LogError("BlockGameSave error : {0}", ErrorText(error));
}

}  // namespace

BlockGameSave::~BlockGameSave() {
    AwaitWrites();
}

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
    AwaitWrites();
    if (mWriter.HasFailed()) {
        Flush();
        AwaitWrites();
    }
    return !mWriter.HasFailed();
}

void BlockGameSave::AwaitWrites() {
    mWriter.Wait();
    ReportWrites();
}

void BlockGameSave::ReportWrites() {
    for (const std::string& error : mWriter.TakeErrors()) FWDebugUtil::LogError("BlockGameSave error : {0}", error);
}

void BlockGameSave::Load() {
    AwaitWrites();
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
    mWriter.Post([directory = AssetBundleUri::m_dir_cfg(), write = LocalSave::SaveEncrypt2Text(*this, Serialize())] {
        std::filesystem::create_directories(directory);
        write();
    });
}

void BlockGameSave::ReadFields(const Json& record) {
    const auto value = record.find(kKey);
    if (value != record.end() && !value->is_null()) mBlockGameSave = value->get<std::string>();
}

void BlockGameSave::WriteFields(Json& record) const {
    record[kKey] = mBlockGameSave;
}

}  // namespace kw
