#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Bytes.h"
#include "engine/core/Object.h"

namespace kw {

// Loaded content, shared by its users. Holding a shared_ptr keeps an asset through the unload pass; a Ref or weak_ptr
// does not. Stored, every asset is a type name, a JSON record and a binary payload, which may be empty.
class Asset : public Object, public std::enable_shared_from_this<Asset> {
    KW_TYPE(Asset, Object);

public:
    // Makes an asset from its stored form, without entering it in the store. Throws DataError.
    static std::shared_ptr<Asset> Make(const Type& type, std::string name, const FieldSource& fields, ByteView payload);
    static std::shared_ptr<Asset> Make(std::string_view typeName, const std::string& name, std::string_view fieldsJson,
                                       ByteView payload, const AssetResolver& findAsset);

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    // What "asset#part" names, such as a sprite of an atlas.
    virtual std::shared_ptr<Asset> FindPart(std::string_view /*part*/) { return nullptr; }

protected:
    // Takes the stored form. Unless overridden, reads the declared fields and ignores the payload.
    virtual void Read(const FieldSource& fields, ByteView payload);

private:
    friend class AssetStore;

    std::string mName;
};

// An asset whose payload is all there is to it.
class TextAsset : public Asset {
    KW_TYPE(TextAsset, Asset);

public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : mText(std::move(text)) {}

    const std::string& Text() const { return mText; }

protected:
    void Read(const FieldSource& fields, ByteView payload) override;

private:
    std::string mText;
};

}  // namespace kw
