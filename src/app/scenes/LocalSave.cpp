#include "app/scenes/LocalSave.h"

#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "board/BlockGameSave.h"
#include "board/managers/LevelManager.h"
#include "engine/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "foundation/Encrypt.h"
#include "foundation/FWDebugUtil.h"

namespace kw::LocalSave {

Json ReadJson(const std::string& fileUri) {
    if (!Files::Exists(fileUri)) return {};
    try {
        const std::string bytes = Files::ReadText(fileUri);
        Json value = ParseJsonObject(bytes);
        if (value.is_null()) value = ParseJson(Encrypt::DecryptString(bytes));
        if (!value.is_object()) throw std::runtime_error("it holds no object");
        return value;
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("ReadJson error : {0} ({1})", ErrorText(error), fileUri);
        return {};
    }
}

std::function<void()> SaveEncrypt2Text(const UJsonBaseC& record, std::string_view text) {
    if (text.empty()) return [] {};
    return [twin = record.ConfigTmpUri(), main = record.ConfigUri(), bytes = Encrypt::EncryptString(text)] {
        Files::Replace(twin, bytes);
        Files::Replace(main, bytes);
    };
}

void OnBeginScene() {
    // Once for each run of the engine.
    static bool isRead = false;
    if (!std::exchange(isRead, true)) {
        BlockGameSave::GetInstance().Read();
        Engine::ShuttingDown().Subscribe([] { isRead = false; });
    }
    LevelManager::CreateInstance();
}

void ClickToBlockGameSave(std::string value) {
    BlockGameSave& save = BlockGameSave::GetInstance();
    save.mBlockGameSave = std::move(value);
    save.Flush();
}

bool SyncLoadDataStream(std::string_view json) {
    try {
        const Json data = ParseJson(json);
        return data.is_object() && BlockGameSave::GetInstance().DeserializeOverwrite(data);
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("Sync, TussockSave error : {0}", ErrorText(error));
        return false;
    }
}

}  // namespace kw::LocalSave
