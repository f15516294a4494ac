#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/scene/SceneObject.h"

namespace kw {

// A tree of scene objects that is read once and instantiated many times. docs/content.md describes its JSON. The tree
// lies outside the scene and is never active, so its components get no callbacks.
class Template : public Asset {
    KW_TYPE(Template, Asset);

public:
    // Named after the last piece of the asset's name unless the JSON says otherwise. Changes show in later instances.
    SceneObject& Root() const { return *mObjects.front(); }

    SceneObject& Instantiate(SceneObject* parent = nullptr) const { return Root().Clone(parent); }

protected:
    void Read(const FieldSource& fields, ByteView payload) override;

private:
    struct UnreadComponent;

    void ReadObject(std::string name, const FieldSource& source, SceneObject* parent,
                    std::vector<UnreadComponent>& unread);

    std::vector<std::unique_ptr<SceneObject>> mObjects;
};

}  // namespace kw
