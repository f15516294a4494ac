/*
 * Picks a shader for a name by trying the packages first and the engine's own lookup second. Names
 * are turned into package files through a table that is built once, on the first call that needs
 * it, partly from single pairs and partly from families whose file names follow one pattern.
 */
#include "resources/caches/UIShaderMgr.h"

#include <string>

#include <fmt/format.h>

#include "engine/render/Shader.h"
#include "resources/PkgBundleMgr.h"

namespace kw::UIShaderMgr {
namespace {

constexpr std::string_view kFolder = "gl-shader/toolkit/";

struct ShaderFamily {
    std::string_view name;
    std::string_view file;
    bool hasTextureClip;
};

// Each also has three hidden variants, for one to three clipping panels.
constexpr ShaderFamily kFamilies[] = {
    {"Unlit/BrightShader", "BrightShader", false},
    {"Unlit/GrayShader", "GrayShader", false},
    {"Unlit/Premultiplied Colored", "Unlit - Premultiplied Colored", true},
    {"Unlit/Text", "Unlit - Text", true},
    {"Unlit/Transparent Colored", "Unlit - Transparent Colored", true},
    {"Unlit/Transparent Masked", "Unlit - Transparent Masked", false},
    {"Unlit/Transparent Packed", "Unlit - Transparent Packed", false},
};

TextMap<std::string> ListFilesByShaderName() {
    TextMap<std::string> files{
        {"Unlit/Transparent Colored (Packed) (TextureClip)", "Unlit - Transparent Colored (Packed) (TextureClip)"},
        {"Unlit/EffectFlowLight", "EffectFlowLight"},
        {"Unlit/TextOutline", "Unlit - TextOutline"},
        {"Hidden/Unlit/TextOutline", "Unlit - TextOutline 1"},
    };
    // A family gives its plain name, the variants 1 to 3 and, if it has one, the texture clip
    // variant. So `Unlit/Text` adds `Hidden/Unlit/Text 2` for the file `Unlit - Text 2`, five
    // pairs in all, while `Unlit/GrayShader` adds four.
    for (const auto& [name, file, hasTextureClip] : kFamilies) {
        files.emplace(name, file);
        for (const std::string_view variant : {"1", "2", "3", "(TextureClip)"}) {
            if (variant.starts_with('(') && !hasTextureClip) continue;
            files.emplace(fmt::format("Hidden/{} {}", name, variant), fmt::format("{} {}", file, variant));
        }
    }
    return files;
}

}  // namespace

std::shared_ptr<Shader> Load(std::string_view name, bool fullPath) {
    if (fullPath) return PkgBundleMgr::Load<Shader>(name);

    static const TextMap<std::string> mShader2Path = ListFilesByShaderName();
    if (const auto file = mShader2Path.find(name); file != mShader2Path.end()) {
        std::shared_ptr<Shader> packaged = PkgBundleMgr::Load<Shader>(PkgBundleMgr::CacheConcat(kFolder, file->second));
        // Null and unsupported shaders alike fall through to `Find`, which gets the shader's name,
        // not the file's.
        if (packaged && packaged->IsSupported()) return packaged;
    }
    return Shader::Find(name);
}

}  // namespace kw::UIShaderMgr
