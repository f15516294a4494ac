#include "foundation/UJsonBase.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"
#include "resources/UTF8.h"

namespace kw {
namespace {

void LogRecordError(const std::exception& error, const std::string& file) {
    FWDebugUtil::LogError("UJsonBaseC error : {0} ({1})", ErrorText(error), file);
}

}  // namespace

std::string UJsonBaseC::ConfigUri() const {
    return AssetBundleUri::m_dir_cfg() + mName + ".db";
}

std::string UJsonBaseC::ConfigTmpUri() const {
    return AssetBundleUri::m_dir_cfg() + mName + "Tmp.db";
}

void UJsonBaseC::Load() {
    try {
        if (Files::Exists(ConfigUri())) ReadFields(ParseJson(Files::ReadText(ConfigUri())));
    } catch (const std::exception& error) {
        LogRecordError(error, ConfigUri());
    }
}

void UJsonBaseC::Save() {
    try {
        MakeConfigDir();
        Json record = Json::object();
        WriteFields(record);
        UTF8::SaveText(ConfigUri(), ToJsonText(record));
    } catch (const std::exception& error) {
        LogRecordError(error, ConfigUri());
    }
}

void UJsonBaseC::MakeConfigDir() {
    std::filesystem::create_directories(AssetBundleUri::m_dir_cfg());
}

std::string AsString(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (!value.is_null()) FWDebugUtil::LogError("A JSON {0} is not a text", value.type_name());
    return {};
}

}  // namespace kw
