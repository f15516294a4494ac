/*
 * Turns stored data into assets. One `Make` finds the type by name, parses the JSON and passes on
 * to the other, which creates the object, names it and lets its virtual `Read` fill it. When
 * reading throws, the half-made asset is freed.
 */
#include "engine/core/Asset.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace kw {

KW_DEFINE_TYPE(Asset) {}

std::shared_ptr<Asset> Asset::Make(const Type& type, std::string name, const FieldSource& fields, ByteView payload) {
    // The type check is what makes the downcast below valid.
    std::unique_ptr<Object> object = type.IsA(StaticType()) ? type.Create() : nullptr;
    if (!object) fields.Fail(fmt::format("a {} cannot be made from data", type.Name()));
    // Shared before `Read` runs, so that an override can already use `shared_from_this`.
    std::shared_ptr<Asset> asset(static_cast<Asset*>(object.release()));
    asset->mName = std::move(name);
    asset->Read(fields, payload);
    return asset;
}

std::shared_ptr<Asset> Asset::Make(std::string_view typeName, const std::string& name, std::string_view fieldsJson,
                                   ByteView payload, const AssetResolver& findAsset) {
    const Type* type = Type::Find(typeName);
    if (!type) throw DataError(fmt::format("{}: unknown asset type \"{}\"", name, typeName));
    Json fields = Json::object();
    try {
        if (!fieldsJson.empty()) fields = ParseJson(fieldsJson);
    } catch (const std::exception& error) {
        throw DataError(fmt::format("{}: {}", name, error.what()));
    }
    // The source keeps the addresses of `fields` and `context`, so both are locals that outlive
    // the call.
    const FieldContext context{findAsset, nullptr};
    return Make(*type, name, FieldSource(fields, context, name), payload);
}

void Asset::Read(const FieldSource& fields, ByteView) {
    GetType().GetFields().Read(fields, static_cast<Object*>(this));
}

KW_DEFINE_TYPE(TextAsset) {}

void TextAsset::Read(const FieldSource&, ByteView payload) {
    mText = AsText(payload);
}

}  // namespace kw
