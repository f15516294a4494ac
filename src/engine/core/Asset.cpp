#include "engine/core/Asset.h"

#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace kw {
namespace {

std::map<int, std::shared_ptr<Asset>> gKeptById;

}  // namespace

KW_DEFINE_TYPE(Asset) {}

std::shared_ptr<Asset> Asset::Make(const Type& type, std::string name, const FieldSource& fields, ByteView payload) {
    std::unique_ptr<Object> object = type.IsA(StaticType()) ? type.Create() : nullptr;
    if (!object) fields.Fail(fmt::format("a {} cannot be made from data", type.Name()));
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

void AssetStore::Keep(std::shared_ptr<Asset> asset) {
    if (!asset || asset->IsExpired()) return;
    const int id = asset->InstanceId();
    gKeptById.emplace(id, std::move(asset));
}

void AssetStore::Destroy(Asset& asset) {
    asset.Expire();
    gKeptById.erase(asset.InstanceId());
}

std::size_t AssetStore::UnloadUnused() {
    const std::size_t before = Count();
    while (std::erase_if(gKeptById, [](const auto& kept) { return kept.second.use_count() == 1; }) > 0) {
    }
    return before - Count();
}

std::size_t AssetStore::Count() {
    return gKeptById.size();
}

void AssetStore::Clear() {
    gKeptById.clear();
}

}  // namespace kw
