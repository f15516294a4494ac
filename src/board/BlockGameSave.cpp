#include "board/BlockGameSave.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "app/scenes/LocalSave.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/lua/LuaState.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"

namespace kw {
namespace {

constexpr const char* kKey = "LevelSave";

void LogSaveError(const std::exception& error) {
    FWDebugUtil::LogError("BlockGameSave error : {0}", ErrorText(error));
}

// Renames a damaged save file to the first free name of "BlockGameSave.db.damaged", "BlockGameSave.db.damaged2", ...
void KeepAside(const std::string& file) {
    try {
        std::string aside = file + ".damaged";
        for (int number = 2; std::filesystem::exists(aside); ++number)
            aside = fmt::format("{}.damaged{}", file, number);
        std::filesystem::rename(file, aside);
        FWDebugUtil::LogWarning("BlockGameSave : {0} is kept as {1}", file, aside);
    } catch (const std::exception& error) {
        LogSaveError(error);
    }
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

// The scripts read the text as JSON. A file that holds one they cannot read is damaged, though its own JSON is good.
bool BlockGameSave::IsReadable(const Json& data) {
    const auto value = data.find(kKey);
    return value != data.end() && value->is_string() && LuaState::DecodesToTable(value->get_ref<const std::string&>());
}

void BlockGameSave::Load() {
    AwaitWrites();
    mDamaged.clear();
    std::optional<Json> readable, text;
    std::vector<std::string> unreadable;
    for (const std::string& file : {ConfigTmpUri(), ConfigUri()}) {
        const Json data = LocalSave::ReadJson(file);
        if (IsReadable(data)) {
            if (!readable) readable = data;
            continue;
        }
        if (data.is_null() && !Files::Exists(file)) continue;
        const auto value = data.find(kKey);
        const bool hasText = value != data.end() && value->is_string();
        if (hasText) {
            unreadable.push_back(file);
            if (!text) text = data;
        } else if (!data.is_null()) {
            LogSaveError(std::runtime_error(file + " holds no progress"));
        }
        // An empty text, as in an empty record, is nothing worth keeping.
        if (!hasText || !value->get_ref<const std::string&>().empty()) mDamaged.push_back(file);
    }
    // Damage inside the text can leave a file that is good JSON and holds no progress. Taking it would lose the other
    // file's progress at the next save.
    if (readable) {
        for (const std::string& file : unreadable) {
            LogSaveError(std::runtime_error(file + " holds no progress that can be read"));
        }
        mDamaged.clear();
        DeserializeOverwrite(*readable);
        return;
    }
    // The scripts will start the player anew; the first save keeps the damaged files aside.
    if (text) DeserializeOverwrite(*text);
}

void BlockGameSave::Save() {
    // What could still be mended by hand is not overwritten.
    for (const std::string& file : std::exchange(mDamaged, {})) KeepAside(file);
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
