/*
 * Reads a material's properties out of GLSL text and compiles that text on demand. Parse takes the
 * name from a marked comment and one property from each uniform line, and must have run before a
 * program is asked for. Programs are kept per pair of texture and clip counts in Variants, which
 * several shaders may share. Sharing it is also what makes two shaders count as the same.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/device/Device.h"
#include "engine/render/gl/ShaderProgram.h"

namespace kw {
namespace {

// The build writes this list from content/shaders.
constexpr std::string_view kBuiltinSources[] = {
#include "BuiltinShaders.inc"
};

constexpr std::string_view kNameMark = "// name:";
constexpr std::string_view kDefaultMark = "// default:";

constexpr std::pair<std::string_view, Shader::PropertyKind> kUniformKinds[] = {
    {"uniform float ", Shader::PropertyKind::Float},
    {"uniform vec4 ", Shader::PropertyKind::Color},
    {"uniform sampler2D ", Shader::PropertyKind::Texture},
};

Vec4 ReadDefault(std::string_view line) {
    Vec4 value;
    const std::size_t mark = line.find(kDefaultMark);
    if (mark == std::string_view::npos) return value;
    for (int i = 0; const std::string_view word : Split(Trim(line.substr(mark + kDefaultMark.size())), ' ')) {
        const std::optional<float> number = ParseNumber<float>(word);
        // The count is tested before the write, so a fifth number fails instead of running past
        // the vector. "// default: 1 0.5" sets x to 1 and y to 0.5.
        if (!number || i == Vec4::length()) throw DataError(fmt::format("bad default in \"{}\"", line));
        value[i++] = *number;
    }
    return value;
}

Shader::Property ReadUniform(std::string_view line) {
    for (const auto& [prefix, kind] : kUniformKinds) {
        if (!line.starts_with(prefix)) continue;
        // Cuts at the semicolon first and then drops the prefix: "uniform float _Fill; // default:
        // 1" leaves "_Fill". The default is read from the whole line, since it follows the
        // semicolon.
        const std::string_view name = Trim(line.substr(0, line.find(';')).substr(prefix.size()));
        return {std::string(name), kind, ReadDefault(line)};
    }
    throw DataError(fmt::format("a material cannot set \"{}\"", line));
}

}  // namespace

// The programs made from one text, by their numbers of textures and clip regions. One that failed is null.
struct Shader::Variants {
    std::string source;
    std::map<std::pair<int, int>, std::unique_ptr<ShaderProgram>> programs;
};

KW_DEFINE_TYPE(Shader) {}

Shader::Shader() = default;
Shader::~Shader() = default;

std::shared_ptr<Shader> Shader::FromSource(std::string_view source) {
    auto shader = std::make_shared<Shader>();
    shader->Parse(source);
    shader->SetName(shader->mDeclaredName);
    return shader;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    // Filled on the first call. FromSource must not call Find, directly or through Parse, or this
    // initialisation would enter itself.
    static const auto builtins = [] {
        std::vector<std::shared_ptr<Shader>> shaders;
        for (const std::string_view source : kBuiltinSources) shaders.push_back(FromSource(source));
        return shaders;
    }();
    const auto found = std::ranges::find(builtins, name, &Shader::mDeclaredName);
    return found == builtins.end() ? nullptr : *found;
}

void Shader::Read(const FieldSource& fields, ByteView payload) {
    try {
        Parse(AsText(payload));
    } catch (const DataError& error) {
        fields.Fail(error.what());
    }
    const std::shared_ptr<Shader> builtin = Find(mDeclaredName);
    // Name and text must both agree. A packaged shader that reuses a built-in name with other text
    // keeps programs of its own.
    if (builtin && builtin->mVariants->source == mVariants->source) mVariants = builtin->mVariants;
}

void Shader::Parse(std::string_view source) {
    for (const std::string_view untrimmed : Split(source, '\n')) {
        const std::string_view line = Trim(untrimmed);
        if (line.starts_with(kNameMark)) mDeclaredName = Trim(line.substr(kNameMark.size()));
        // Appends without clearing, so Parse expects a shader that has not been parsed before.
        if (line.starts_with("uniform ")) mProperties.push_back(ReadUniform(line));
    }
    if (mDeclaredName.empty()) throw DataError(fmt::format("a shader needs a line \"{} ...\"", kNameMark));
    mVariants = std::make_shared<Variants>();
    // Copies the text, because programs are compiled from it long after the caller's view may have
    // ended.
    mVariants->source = source;
}

bool Shader::IsSupported() const {
    // Tries the simplest variant, one texture and no clip regions, which also compiles it if that
    // has not happened yet.
    return !Device::HasGraphics() || Program(1, 0) != nullptr;
}

const ShaderProgram* Shader::Program(int textures, int clips) const {
    // Inserts a null program when the pair is new. If the first compilation throws, that null
    // stays, and later calls find it neither new nor stale, so the error is logged once.
    const auto [entry, isNew] = mVariants->programs.try_emplace({textures, clips});
    try {
        // A program of an earlier graphics context is made again in this one.
        const bool isStale = entry->second && !entry->second->IsCurrent();
        if (isNew || isStale)
            entry->second = std::make_unique<ShaderProgram>(mVariants->source, mProperties, textures, clips);
    } catch (const std::runtime_error& error) {
        Log::Error("shader {}: {}", mDeclaredName, Trim(error.what()));
    }
    return entry->second.get();
}

}  // namespace kw
