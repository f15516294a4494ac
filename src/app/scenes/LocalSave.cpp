#include "app/scenes/LocalSave.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "board/BlockGameSave.h"
#include "board/managers/LevelManager.h"
#include "engine/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Text.h"
#include "foundation/Encrypt.h"
#include "foundation/FWDebugUtil.h"

namespace kw::LocalSave {

Json ReadJson(const std::string& fileUri) {
    if (!Files::Exists(fileUri)) return {};
    try {
        const std::string bytes = Files::ReadText(fileUri);
        Json value = ParseJsonObject(bytes);
        if (value.is_null()) {
            const std::string text = Encrypt::DecryptString(bytes, fileUri);
            if (text.empty() && bytes.size() > 1) throw std::runtime_error("its text is not UTF-8");
            value = ParseJson(text);
        }
        if (!value.is_object()) throw std::runtime_error("it holds no object");
        return value;
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("ReadJson error : {0} ({1})", Shorten(ErrorText(error)), fileUri);
        return {};
    }
}

std::function<std::vector<std::string>()> SaveEncrypt2Text(const UJsonBaseC& record, std::string_view text) {
    if (text.empty()) return [] { return std::vector<std::string>(); };
    return [twin = record.ConfigTmpUri(), main = record.ConfigUri(), bytes = Encrypt::EncryptString(text)] {
        const auto write = [&bytes](const std::string& file) -> std::optional<std::string> {
            try {
                Files::Replace(file, bytes);
                return std::nullopt;
            } catch (const std::exception& error) {
                return ErrorText(error);
            }
        };
        const std::optional<std::string> twinError = write(twin);
        const std::optional<std::string> mainError = write(main);
        if (twinError && mainError) throw std::runtime_error(*twinError + "; " + *mainError);
        if (mainError) return std::vector<std::string>{*mainError};
        if (!twinError) return std::vector<std::string>();
        // The older twin would be read before the new text. What is no file is read as no copy.
        std::error_code error;
        if (std::filesystem::is_regular_file(twin, error) && !std::filesystem::remove(twin, error)) {
            throw std::runtime_error(
                fmt::format("{}; and the older copy cannot be removed: {}", *twinError, error.message()));
        }
        return std::vector<std::string>{*twinError};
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
        FWDebugUtil::LogError("Sync, TussockSave error : {0}", Shorten(ErrorText(error)));
        return false;
    }
}

}  // namespace kw::LocalSave
