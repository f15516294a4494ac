/*
 * Keeps a record as a JSON file in the configuration directory, while the derived class decides
 * what goes into it. Load parses the file and hands the object to ReadFields; Save lets
 * WriteFields fill a new object and writes it out. Both catch standard exceptions and log them, so
 * a caller is not told of a failure.
 */
#include "foundation/UJsonBase.h"

#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Text.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"
#include "resources/UTF8.h"

namespace kw {
namespace {

void LogRecordError(const std::exception& error, const std::string& file) {
    FWDebugUtil::LogError("UJsonBaseC error : {0} ({1})", Shorten(ErrorText(error)), file);
}

}  // namespace

std::string UJsonBaseC::ConfigUri() const {
    return AssetBundleUri::m_dir_cfg() + mName + ".db";
}

std::string UJsonBaseC::ConfigTmpUri() const {
    return AssetBundleUri::m_dir_cfg() + mName + "Tmp.db";
}

// A file that cannot be read is kept aside, so that the next save does not overwrite it.
void UJsonBaseC::Load() {
    if (!Files::Exists(ConfigUri())) return;
    Json record;
    // Reading and parsing have a try block of their own, because only a file that is no JSON
    // object is set aside. One whose members ReadFields chokes on stays in place.
    try {
        record = ParseJson(Files::ReadText(ConfigUri()));
        if (!record.is_object())
            throw std::runtime_error(fmt::format("it holds a {}, not an object", record.type_name()));
    } catch (const std::exception& error) {
        LogRecordError(error, ConfigUri());
        // Setting the file aside can fail as well, and that must not escape from Load either.
        try {
            FWDebugUtil::LogWarning("UJsonBaseC : {0} is kept as {1}", ConfigUri(),
                                    Files::KeepAside(ConfigUri()).string());
        } catch (const std::exception& failure) {
            LogRecordError(failure, ConfigUri());
        }
        return;
    }
    try {
        ReadFields(record);
    } catch (const std::exception& error) {
        LogRecordError(error, ConfigUri());
    }
}

void UJsonBaseC::LogWrongValue(std::string_view key, const Json& value) const {
    FWDebugUtil::LogError("UJsonBaseC error : {0} holds {1} as a {2}, which is not taken ({3})", mName, Shorten(key),
                          value.type_name(), ConfigUri());
}

void UJsonBaseC::Save() {
    try {
        MakeConfigDir();
        // Load takes nothing but an object, so a record that writes no members must still be saved
        // as {} and not as null.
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
