/*
 * Holds the values that a shader's properties have in one material. The list of values runs
 * parallel to the shader's list of properties, so a name is looked up in the shader and its index
 * used here. SetShader and CopyFrom replace shader and values together to keep the two in step.
 * The main texture, offset, scale and queue stand outside that list and survive a change of
 * shader.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <utility>

namespace kw {

KW_DEFINE_TYPE(Material) {}

Material::Material(std::shared_ptr<Shader> shader) {
    SetShader(std::move(shader));
}

const std::shared_ptr<Material>& Material::Plain() {
    // Built on first use and the same object for all callers, so a change to it shows wherever it
    // is drawn; clone it first.
    static const auto plain = std::make_shared<Material>();
    return plain;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(mShader);
    // Overwrites the defaults that the constructor has just filled in. Textures are shared with
    // the original, not duplicated.
    copy->CopyFrom(*this);
    copy->SetName(Name());
    return copy;
}

void Material::CopyFrom(const Material& other) {
    mShader = other.mShader;
    mValues = other.mValues;
    mMainTexture = other.mMainTexture;
    mOffset = other.mOffset;
    mScale = other.mScale;
    mRenderQueue = other.mRenderQueue;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    if (!shader) shader = Shader::Find(Shader::kPlain);
    // Compares the objects, not their text. Setting the same shader again keeps the values; any
    // other resets them all, even those of properties with equal names.
    if (shader == mShader) return;
    mShader = std::move(shader);
    mValues.clear();
    for (const Shader::Property& property : mShader->Properties()) mValues.push_back({property.initial});
}

std::size_t Material::IndexOf(std::string_view name) const {
    const std::span properties = mShader->Properties();
    // A failed search ends at the number of properties, which equals the number of values. Callers
    // therefore test the index against mValues.size().
    return std::ranges::find(properties, name, &Shader::Property::name) - properties.begin();
}

bool Material::HasProperty(std::string_view name) const {
    return name == kMainTexture || IndexOf(name) < mValues.size();
}

float Material::GetFloat(std::string_view name) const {
    const std::size_t index = IndexOf(name);
    return index < mValues.size() ? mValues[index].numbers.x : 0;
}

void Material::SetFloat(std::string_view name, float value) {
    // Floats and colours share the same four numbers and the kind is not checked: setting a float
    // on a colour property changes its red alone.
    if (const std::size_t index = IndexOf(name); index < mValues.size()) mValues[index].numbers.x = value;
}

Color Material::GetColor(std::string_view name) const {
    const std::size_t index = IndexOf(name);
    const Vec4 numbers = index < mValues.size() ? mValues[index].numbers : Vec4(0);
    return {numbers.r, numbers.g, numbers.b, numbers.a};
}

void Material::SetColor(std::string_view name, Color value) {
    const std::size_t index = IndexOf(name);
    if (index < mValues.size()) mValues[index].numbers = {value.r, value.g, value.b, value.a};
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    if (name == kMainTexture) {
        mMainTexture = std::move(texture);
    } else if (const std::size_t index = IndexOf(name); index < mValues.size()) {
        mValues[index].texture = std::move(texture);
    }
}

bool Material::DrawsLike(const Material& other) const {
    // Shaders match when they share their compiled programs, so a packaged copy of a built-in one
    // can match too. Textures among the values must be the same objects.
    return mShader->IsSameAs(*other.mShader) && mValues == other.mValues && mOffset == other.mOffset &&
           mScale == other.mScale;
}

void Material::Read(const FieldSource& fields, ByteView) {
    // The shader says what the properties are, wherever it stands in the record.
    if (const std::optional<FieldSource> shader = fields.Member("shader")) {
        // A built-in name wins over an asset of the same name.
        const std::shared_ptr<Shader> builtin = Shader::Find(shader->Text());
        SetShader(builtin ? builtin : shader->As<std::shared_ptr<Shader>>());
    }
    for (const auto& [key, value] : fields.Members()) {
        if (key == "texture") {
            ReadField(value, mMainTexture);
        } else if (key == "offset" || key == "scale") {
            ReadField(value, key == "offset" ? mOffset : mScale);
        } else if (key == "renderQueue") {
            ReadField(value, mRenderQueue);
        } else if (key == "properties") {
            for (const auto& [name, property] : value.Members()) ReadProperty(name, property);
        } else if (key != "shader") {
            value.Fail("unknown field");
        }
    }
}

void Material::ReadProperty(std::string_view name, const FieldSource& value) {
    const std::size_t index = IndexOf(name);
    // Stricter than the setters, which ignore an unknown name: a misspelt property in a record is
    // reported.
    if (index == mValues.size()) value.Fail("the shader has no such property");
    switch (mShader->Properties()[index].kind) {
        case Shader::PropertyKind::Float: SetFloat(name, value.As<float>()); break;
        case Shader::PropertyKind::Color: SetColor(name, value.As<Color>()); break;
        case Shader::PropertyKind::Texture: ReadField(value, mValues[index].texture); break;
    }
}

}  // namespace kw
