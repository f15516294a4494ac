#include "resources/tables/RawConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Field.h"
#include "engine/core/Text.h"

namespace kw {
namespace {

template <class Value>
void ReadIfPresent(const FieldSource& record, std::string_view key, Value& value) {
    const std::optional<FieldSource> member = record.Member(key);
    if (member && !member->IsNull()) ReadField(*member, value);
}

}  // namespace

static void ReadField(const FieldSource& source, RawField& field) {
    ReadIfPresent(source, "name", field.name);
    ReadIfPresent(source, "type", field.type);
    ReadIfPresent(source, "index", field.index);
    ReadIfPresent(source, "ignore", field.ignore);
}

std::optional<RawConfig> RawConfig::FromJson(std::string_view text) {
    if (Trim(text).empty()) return std::nullopt;
    const Json json = ParseJson(text);
    if (!json.is_object()) return std::nullopt;

    const FieldContext context;
    const FieldSource source(json, context, "config");
    RawConfig config;
    ReadIfPresent(source, "fields", config.fields);
    ReadIfPresent(source, "files", config.files);
    ReadIfPresent(source, "ignoreTitle", config.ignoreTitle);
    return config;
}

}  // namespace kw
