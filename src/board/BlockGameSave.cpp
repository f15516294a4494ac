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
#include "engine/core/Text.h"
#include "engine/lua/LuaState.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"

namespace kw {
namespace {

constexpr const char* kKey = "LevelSave";

void LogSaveError(const std::exception& error) {
    FWDebugUtil::LogError("BlockGameSave error : {0}", Shorten(ErrorText(error)));
}

// Renames a damaged save file to the name after the newest copy kept aside of it: "BlockGameSave.db.damaged" for the
// first, then "BlockGameSave.db.damaged2", and so on. The newest three copies stay.
void KeepAside(const std::string& file) {
    try {
        if (!std::filesystem::exists(file)) return;
        FWDebugUtil::LogWarning("BlockGameSave : {0} is kept as {1}", file, Files::KeepAside(file).string());
    } catch (const std::exception& error) {
        LogSaveError(error);
    }
}

// One of the two files as it was read.
struct Copy {
    std::string file;
    Json data;
    BlockGameSave::Verdict verdict;
};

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

void BlockGameSave::SetJudge(Judge judge) {
    sJudge = std::move(judge);
}

BlockGameSave::Verdict BlockGameSave::JudgeText(const std::string& text) {
    if (sJudge) {
        if (std::optional<Verdict> verdict = sJudge(text)) return *verdict;
    }
    if (LuaState::DecodesToTable(text)) return {.isProgress = true};
    return {.reason = "it does not decode to a table"};
}

// The scripts read the text as JSON. A file that holds one they cannot read is damaged, though its own JSON is good.
bool BlockGameSave::IsReadable(const Json& data) {
    const auto value = data.find(kKey);
    return value != data.end() && value->is_string() && LuaState::DecodesToTable(value->get_ref<const std::string&>());
}

bool BlockGameSave::IsWhole(const Json& data) {
    const auto value = data.find(kKey);
    if (value == data.end() || !value->is_string()) return false;
    const Verdict verdict = JudgeText(value->get_ref<const std::string&>());
    return verdict.isProgress && verdict.faults == 0;
}

void BlockGameSave::Load() {
    AwaitWrites();
    mDamaged.clear();
    mSource.clear();
    std::vector<Copy> copies;
    std::vector<std::string> empty;
    for (const std::string& file : {ConfigTmpUri(), ConfigUri()}) {
        Json data = LocalSave::ReadJson(file);
        if (data.is_null() && !Files::Exists(file)) continue;
        const auto value = data.find(kKey);
        if (value == data.end() || !value->is_string()) {
            // Bytes that hold no record were named as they were read.
            if (!data.is_null()) LogSaveError(std::runtime_error(file + " holds no progress"));
            mDamaged.push_back(file);
            continue;
        }
        // An empty text, as in an empty record, holds nothing and is nothing worth keeping.
        if (value->get_ref<const std::string&>().empty()) {
            empty.push_back(file);
            continue;
        }
        copies.push_back({file, std::move(data), {}});
    }
    // One fault cannot damage both copies alike, so there is nothing to choose between two that hold the same text:
    // the scripts mend what they find unsound in it, as they would in any. When it cannot be read, both are kept.
    std::optional<std::string> alike;
    if (copies.size() == 2 && copies[0].data[kKey] == copies[1].data[kKey]) {
        alike = copies.back().file;
        copies.pop_back();
    }
    for (Copy& copy : copies) {
        const std::string& text = copy.data[kKey].get_ref<const std::string&>();
        if (!alike) {
            copy.verdict = JudgeText(text);
        } else if (LuaState::DecodesToTable(text)) {
            copy.verdict.isProgress = true;
        } else {
            copy.verdict.reason = "it does not decode to a table";
            mDamaged.push_back(*alike);
        }
    }

    // The first that proves whole; else the one with the fewest faults; else the first with a text, which the scripts
    // will not read, and which will start a new player.
    const Copy* taken = nullptr;
    for (const Copy& copy : copies) {
        if (!copy.verdict.isProgress) continue;
        if (!taken || copy.verdict.faults < taken->verdict.faults) taken = &copy;
    }
    if (!taken && !copies.empty()) taken = &copies.front();

    // When none holds progress the scripts say so, as they start a new player.
    const bool isAnyProgress = taken && taken->verdict.isProgress;
    for (const Copy& copy : copies) {
        const Verdict& verdict = copy.verdict;
        if (verdict.isProgress && verdict.faults == 0) continue;
        mDamaged.push_back(copy.file);
        if (!isAnyProgress) continue;
        if (!verdict.isProgress) {
            LogSaveError(std::runtime_error(
                fmt::format("{} holds no progress that can be read: {}", copy.file, verdict.reason)));
        } else {
            LogSaveError(
                std::runtime_error(fmt::format("{} does not prove whole ({} {}): {}", copy.file, verdict.faults,
                                               verdict.faults == 1 ? "fault" : "faults", verdict.reason)));
        }
    }
    for (const std::string& file : empty) {
        if (isAnyProgress) LogSaveError(std::runtime_error(file + " holds no progress that can be read: it is empty"));
    }
    if (!taken) return;
    mSource = taken->file;
    DeserializeOverwrite(taken->data);
}

void BlockGameSave::Save() {
    // What could still be mended by hand is not overwritten.
    for (const std::string& file : std::exchange(mDamaged, {})) KeepAside(file);
    mWriter.Post(
        [this, directory = AssetBundleUri::m_dir_cfg(), write = LocalSave::SaveEncrypt2Text(*this, Serialize())] {
            std::filesystem::create_directories(directory);
            for (std::string& error : write()) mWriter.Report(std::move(error));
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
