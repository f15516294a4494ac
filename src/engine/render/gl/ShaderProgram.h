#pragma once

#include <span>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/device/Device.h"
#include "engine/render/DrawList.h"

namespace kw {

// A shader's source, wrapped for a number of textures and clip regions, compiled and linked.
class ShaderProgram {
public:
    enum Attribute : unsigned { kPosition, kUv, kColor, kCornerAndSlot };

    // Throws std::runtime_error with the driver's complaint.
    ShaderProgram(std::string_view source, std::span<const Shader::Property> properties, int textures, int clips);
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // Whether the context that it was made in is the current one.
    bool IsCurrent() const { return mContext == Device::GraphicsContext(); }

    // Makes this the current program, with the call's textures and values.
    void Use(const DrawList::Call& call, const glm::mat4& worldToClip) const;

private:
    void SetProperties(const Material& material, int firstTextureUnit) const;

    unsigned mHandle;
    int mContext = Device::GraphicsContext();  // that gave out the handle
    int mWorldToClip, mUvTransform, mTexelSize, mClipAxes, mClipSharpness;
    std::vector<int> mProperties;
};

}  // namespace kw
