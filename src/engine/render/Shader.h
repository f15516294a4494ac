#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace kw {

class ShaderProgram;

// How a fragment gets its colour. Stored, it has no fields and its payload is GLSL text; docs/content.md tells how to
// write one. Every shader can be clipped, so there are no variants to ask for.
class Shader : public Asset {
    KW_TYPE(Shader, Asset);

public:
    // The sources in content/shaders are also built into the program, under these names.
    static constexpr std::string_view kPlain = "Unlit/Transparent Colored";  // sprites, widgets and text
    static constexpr std::string_view kGrey = "Unlit/GrayShader";
    static constexpr std::string_view kFlowingLight = "Unlit/EffectFlowLight";
    static constexpr std::string_view kTextOutline = "Unlit/TextOutline";  // _OutlineColor, _OutlineWidth (texels)
    static constexpr std::string_view kAdditive = "Effects/Additive";
    static constexpr std::string_view kFill = "Effects/Fill";    // _Fill, _Vertical
    static constexpr std::string_view kSheet = "Effects/Sheet";  // _SizeX, _SizeY, _Index, _Additive

    enum class PropertyKind { Float, Color, Texture };

    struct Property {
        std::string name;
        PropertyKind kind = PropertyKind::Float;
        Vec4 initial;
    };

    Shader();
    ~Shader() override;

    // Throws DataError when the source declares no name or an unknown kind of uniform.
    static std::shared_ptr<Shader> FromSource(std::string_view source);

    // Null when no shader of that name is built in.
    static std::shared_ptr<Shader> Find(std::string_view name);

    std::span<const Property> Properties() const { return mProperties; }

    // False when the driver refuses it. True while there is no graphics context to ask.
    bool IsSupported() const;

    // A packaged shader with the text of a built-in one draws as that one.
    bool IsSameAs(const Shader& other) const { return mVariants == other.mVariants; }

    // For the renderer; compiled on first use. Null, with one logged error, when it does not compile.
    const ShaderProgram* Program(int textures, int clips) const;

protected:
    void Read(const FieldSource& fields, ByteView payload) override;

private:
    struct Variants;

    void Parse(std::string_view source);

    std::string mDeclaredName;  // in its source; a packaged shader has an asset name besides
    std::vector<Property> mProperties;
    std::shared_ptr<Variants> mVariants;
};

}  // namespace kw
