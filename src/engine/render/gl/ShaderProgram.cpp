/*
 * Builds a complete GL program around a shader's `Shade` function and feeds it the values of each
 * draw call. `Link` puts the TEXTURES and CLIPS counts ahead of both stages, so one source serves
 * several variants; the constructor looks up the uniforms once, and `Use` fills them before each
 * draw. A call must therefore have the same numbers of textures and clips as the program was built
 * for.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <array>
#include <stdexcept>
#include <string>

#include <GLES2/gl2.h>
#include <fmt/format.h>

#include "engine/device/Device.h"

namespace kw {
namespace {

// Goes ahead of both stages, so their varyings agree. Its leading newline ends the `#define CLIPS`
// line that `Link` writes. GLSL ES gives fragment shaders no default float precision, so one is
// set here.
constexpr std::string_view kVaryings = R"(
#if defined(GL_FRAGMENT_PRECISION_HIGH)
precision highp float;
#else
precision mediump float;
#endif
varying vec2 vUv;
varying vec4 vTint;
varying vec2 vQuadPoint;
#if TEXTURES > 1
varying float vSlot;
#endif
#if CLIPS > 0
varying vec2 vClipPoint[CLIPS];
#endif
)";

// The tint is premultiplied here, to suit the blend rule in Driver.cpp: (1, 0.5, 0, 0.5) becomes
// (0.5, 0.25, 0, 0.5). Each clip region has two axes; the dot products map a position to
// coordinates that run from -1 to 1 across the region, with the axis's third number as the offset.
constexpr std::string_view kVertexStage = R"(
precision highp float;
attribute vec3 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
attribute vec3 aCornerAndSlot;
uniform mat4 uWorldToClip;
uniform vec4 uUvTransform;
#if CLIPS > 0
uniform vec3 uClipAxes[2 * CLIPS];
#endif

void main() {
    gl_Position = uWorldToClip * vec4(aPosition, 1.0);
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vTint = vec4(aColor.rgb * aColor.a, aColor.a);
    vQuadPoint = aCornerAndSlot.xy;
#if TEXTURES > 1
    vSlot = aCornerAndSlot.z;
#endif
#if CLIPS > 0
    vec3 point = vec3(aPosition.xy, 1.0);
    for (int i = 0; i < CLIPS; ++i) vClipPoint[i] = vec2(dot(point, uClipAxes[2 * i]), dot(point, uClipAxes[2 * i + 1]));
#endif
}
)";

// The shader's own source follows directly and must define `Shade(vec2, vec4)`. The closing
// `#line` makes the compiler count lines from that source instead of from this wrapper. The slot
// arrives as an interpolated float, hence the comparison with 0.5.
constexpr std::string_view kFragmentPrologue = R"(
uniform sampler2D uTextures[TEXTURES];
uniform vec2 uTexelSize;
#if CLIPS > 0
uniform vec2 uClipSharpness[CLIPS];
#endif

// Blending two mipmap levels blurs; leaning towards the larger one keeps shrunken art crisp without shimmer.
const float kLevelBias = -0.6;

vec4 Texel(vec2 uv) {
#if TEXTURES > 1
    if (vSlot > 0.5) return texture2D(uTextures[1], uv, kLevelBias);
#endif
    return texture2D(uTextures[0], uv, kLevelBias);
}
#line 1
)";
static_assert(DrawList::kMaxTextures == 2, "Texel() names each slot");

// `inside` is the distance to the nearest edges times the sharpness, which gives a soft border: at
// 0.99 with a sharpness of 50, coverage is 0.5. Scaling all four channels keeps the colour
// premultiplied.
constexpr std::string_view kFragmentEpilogue = R"(
void main() {
    vec4 color = Shade(vUv, vTint);
#if CLIPS > 0
    for (int i = 0; i < CLIPS; ++i) {
        vec2 inside = (1.0 - abs(vClipPoint[i])) * uClipSharpness[i];
        color *= clamp(min(inside.x, inside.y), 0.0, 1.0);
    }
#endif
    gl_FragColor = color;
}
)";

// Gives the compiler's complaint, if it has one.
std::string AttachStage(GLuint program, GLenum kind, const std::string& source) {
    const GLuint stage = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(stage, 1, &text, nullptr);
    glCompileShader(stage);
    // Longer logs are cut to 1023 characters and the closing zero. The compile status is not asked
    // for, since a stage that failed makes the link fail.
    std::array<char, 1024> complaint{};
    glGetShaderInfoLog(stage, complaint.size(), nullptr, complaint.data());
    glAttachShader(program, stage);
    // This only marks the stage; it lives for as long as it is attached to the program.
    glDeleteShader(stage);
    return complaint.data();
}

GLuint Link(std::string_view source, int textures, int clips) {
    const std::string header = fmt::format("#define TEXTURES {}\n#define CLIPS {}{}", textures, clips, kVaryings);
    const GLuint program = glCreateProgram();
    std::string complaint = AttachStage(program, GL_VERTEX_SHADER, fmt::format("{}{}", header, kVertexStage));
    complaint += AttachStage(program, GL_FRAGMENT_SHADER,
                             fmt::format("{}{}{}{}", header, kFragmentPrologue, source, kFragmentEpilogue));
    // Attribute places take effect at linking, so they are bound before it. They must match the
    // ones that Driver.cpp points at the vertices.
    glBindAttribLocation(program, ShaderProgram::kPosition, "aPosition");
    glBindAttribLocation(program, ShaderProgram::kUv, "aUv");
    glBindAttribLocation(program, ShaderProgram::kColor, "aColor");
    glBindAttribLocation(program, ShaderProgram::kCornerAndSlot, "aCornerAndSlot");
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    glDeleteProgram(program);
    // Both stages' logs were gathered above, but they surface only here; warnings from a program
    // that links are dropped.
    throw std::runtime_error(complaint.empty() ? "it does not link" : complaint);
}

void BindTexture(int unit, const Texture& texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    texture.Bind();
}

}  // namespace

// Members are initialised in the order of their declaration, so `mHandle` must stay declared
// before the locations that are looked up with it. A uniform that the shader does not use gets
// location -1, which glUniform calls ignore.
ShaderProgram::ShaderProgram(std::string_view source, std::span<const Shader::Property> properties, int textures,
                             int clips)
    : mHandle(Link(source, textures, clips)),
      mWorldToClip(glGetUniformLocation(mHandle, "uWorldToClip")),
      mUvTransform(glGetUniformLocation(mHandle, "uUvTransform")),
      mTexelSize(glGetUniformLocation(mHandle, "uTexelSize")),
      mClipAxes(glGetUniformLocation(mHandle, "uClipAxes")),
      mClipSharpness(glGetUniformLocation(mHandle, "uClipSharpness")) {
    for (const Shader::Property& property : properties) {
        mProperties.push_back(glGetUniformLocation(mHandle, property.name.c_str()));
    }
    constexpr GLint kUnits[DrawList::kMaxTextures] = {0, 1};
    // glUniform calls write to the current program, so this one must be current first. Slot i
    // reads texture unit i from then on.
    glUseProgram(mHandle);
    glUniform1iv(glGetUniformLocation(mHandle, "uTextures"), textures, kUnits);
}

ShaderProgram::~ShaderProgram() {
    // In another context the same number may name a different program, so the handle is left alone
    // there.
    if (Device::HasGraphics() && mContext == Device::GraphicsContext()) glDeleteProgram(mHandle);
}

void ShaderProgram::Use(const DrawList::Call& call, const glm::mat4& worldToClip) const {
    glUseProgram(mHandle);
    glUniformMatrix4fv(mWorldToClip, 1, GL_FALSE, &worldToClip[0].x);
    // Scale goes to xy and offset to zw, as the vertex stage reads them.
    const Vec4 uvTransform(call.material->TextureScale(), call.material->TextureOffset());
    glUniform4fv(mUvTransform, 1, &uvTransform.x);

    for (int slot = 0; slot < call.textureCount; ++slot) BindTexture(slot, *call.textures[slot]);
    const Vec2 texelSize = 1.f / Vec2(call.textures[0]->Size());
    glUniform2fv(mTexelSize, 1, &texelSize.x);
    SetProperties(*call.material, call.textureCount);

    // Without clips the program has no clip uniforms, and the arrays below would hold nothing to
    // send.
    if (call.clips.empty()) return;
    std::array<Vec3, 2 * DrawState::kMaxClips> axes;
    std::array<Vec2, DrawState::kMaxClips> sharpness;
    int count = 0;
    for (const ClipRegion& clip : call.clips) {
        axes[2 * count] = clip.toX;
        axes[2 * count + 1] = clip.toY;
        sharpness[count++] = clip.sharpness;
    }
    glUniform3fv(mClipAxes, 2 * count, &axes[0].x);
    glUniform2fv(mClipSharpness, count, &sharpness[0].x);
}

void ShaderProgram::SetProperties(const Material& material, int firstTextureUnit) const {
    // The call's own textures take the first units: with two of them, the first texture property
    // gets unit 2.
    int unit = firstTextureUnit;
    for (std::size_t i = 0; i < mProperties.size(); ++i) {
        // Values, properties and locations share one index, so their orders must agree.
        const Material::Value& value = material.Values()[i];
        switch (material.GetShader()->Properties()[i].kind) {
            case Shader::PropertyKind::Float: glUniform1f(mProperties[i], value.numbers.x); break;
            case Shader::PropertyKind::Color: glUniform4fv(mProperties[i], 1, &value.numbers.x); break;
            case Shader::PropertyKind::Texture:
                BindTexture(unit, value.texture ? *value.texture : *Texture::White());
                glUniform1i(mProperties[i], unit++);
                break;
        }
    }
}

}  // namespace kw
