#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace kw {

// A shader with values for its properties. Setting a property that the shader lacks does nothing, and reading one
// gives zeros. Every material has the texture "_MainTex", which is drawn when the quads bring none of their own.
//
// Stored, every field is optional; "shader" is the name of a built-in shader or else of a shader asset:
//
//     {"shader": "Effects/Fill", "texture": NAME, "offset": [0, 0], "scale": [1, 1], "renderQueue": 3000,
//      "properties": {"_Fill": 0.5, "_OutlineColor": "#402000", "_FlowLightTex": NAME}}
class Material : public Asset {
    KW_TYPE(Material, Asset);

public:
    static constexpr std::string_view kMainTexture = "_MainTex";
    static constexpr int kDefaultRenderQueue = 3000;

    struct Value {
        Vec4 numbers;
        std::shared_ptr<Texture> texture;

        bool operator==(const Value&) const = default;
    };

    // A null shader stands for the plain one.
    explicit Material(std::shared_ptr<Shader> shader = nullptr);

    // What renderers without a material share.
    static const std::shared_ptr<Material>& Plain();

    std::shared_ptr<Material> Clone() const;
    // Takes over everything but the name.
    void CopyFrom(const Material& other);

    const std::shared_ptr<Shader>& GetShader() const { return mShader; }
    // The properties go back to the new shader's defaults, unless it is the same.
    void SetShader(std::shared_ptr<Shader> shader);

    // The third key of the drawing order.
    int RenderQueue() const { return mRenderQueue; }
    void SetRenderQueue(int queue) { mRenderQueue = queue; }

    const std::shared_ptr<Texture>& MainTexture() const { return mMainTexture; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { mMainTexture = std::move(texture); }

    // Texture coordinates are scaled and then offset.
    Vec2 TextureOffset() const { return mOffset; }
    void SetTextureOffset(Vec2 offset) { mOffset = offset; }
    Vec2 TextureScale() const { return mScale; }

    bool HasProperty(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    // In the order of the shader's properties.
    std::span<const Value> Values() const { return mValues; }

    // True when only the main texture, the queue or the name differ, so that both can share a draw call.
    bool DrawsLike(const Material& other) const;

protected:
    void Read(const FieldSource& fields, ByteView payload) override;

private:
    // The number of values when the shader has no such property.
    std::size_t IndexOf(std::string_view name) const;
    void ReadProperty(std::string_view name, const FieldSource& value);

    std::shared_ptr<Shader> mShader;
    std::vector<Value> mValues;
    std::shared_ptr<Texture> mMainTexture;
    Vec2 mOffset;
    Vec2 mScale{1};
    int mRenderQueue = kDefaultRenderQueue;
};

}  // namespace kw
