/*
 * Turns one content source into the entries that go into its package or bundle. Texts, objects and
 * shaders are cooked afresh on each call, while pictures and sounds go through the cache because
 * making them is slow. Most results pass through AssetEntry, which hides the difference between a
 * package and a bundle. Faults in a source surface as exceptions, for the caller to record. The
 * list of sources and the cache have to outlive the Cooker, which refers to both.
 */
#include "pack/Cooker.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <lua.hpp>
#include <nlohmann/json.hpp>

#include "art/PackedAtlas.h"
#include "art/Painter.h"
#include "engine/core/Files.h"
#include "engine/core/Utf8.h"
#include "engine/package/BundleMember.h"
#include "engine/package/Container.h"
#include "engine/scene/TemplateSource.h"
#include "pack/LevelPacking.h"
#include "pack/PictureEncoding.h"
#include "sound/Synthesizer.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string ReadUtf8(const fs::path& file) {
    std::string text = Files::ReadText(file);
    // The mark is itself valid UTF-8, so the check below would let it through.
    if (text.starts_with(kByteOrderMark)) throw std::runtime_error("the text starts with a byte-order mark");
    if (!Utf8::IsValid(text)) throw std::runtime_error("the text is not valid UTF-8");
    return text;
}

// Compiles the script without running it, which finds errors of syntax only. The equals sign makes
// Lua use the rest of the chunk name as it is, so that a message starts like "line:12:". The
// exception copies the message before the state that owns it is closed.
void CheckLua(const std::string& script) {
    const std::unique_ptr<lua_State, decltype(&lua_close)> lua(luaL_newstate(), lua_close);
    if (luaL_loadbuffer(lua.get(), script.data(), script.size(), "=line") != 0) {
        throw std::runtime_error(lua_tostring(lua.get(), -1));
    }
}

enum class Packing { Compact, Stored };

// In a package, each asset that the engine makes live has a bundle to itself.
PackedEntry AssetEntry(const ContentSource& source, const std::string& name, std::string_view extension,
                       const BundleMember& member, std::uint8_t loadType = 0, Packing packing = Packing::Compact) {
    std::string entryName = fmt::format("{}{}{}", BundleMember::kRoot, name, extension);
    PackedEntry entry = packing == Packing::Compact ? PackedEntry::Compact(std::move(entryName), member.Encode())
                                                    : PackedEntry::Stored(std::move(entryName), member.Encode());
    if (!IsPackage(source.output)) return entry;
    return PackageEntry(name, WriteContainer(kBundleMagic, {entry}), package_flags::kBundle | loadType);
}

PackedEntry CookText(const ContentSource& source) {
    std::string text = ReadUtf8(source.path);
    if (source.path.extension() == ".lua") CheckLua(text);
    if (source.output == kLevelPackage) text = PackLevel(text);
    // The parsed value is dropped: the call is there to fail on bad JSON. It comes after
    // PackLevel, so for a level it sees the text that is really packed.
    if (source.path.extension() == ".json") ParseJson(text);
    if (IsPackage(source.output)) return PackageEntry(source.name, std::move(text), package_flags::kRaw);
    return AssetEntry(source, source.name, ".txt", {.type = "TextAsset", .payload = std::move(text)});
}

// Clips are never deflated: a clip is decoded in the frame that plays it first, and inflating a tune there took longer
// than the whole frame may, for a quarter of its size.
std::vector<PackedEntry> CookSounds(const ContentSource& source) {
    std::vector<PackedEntry> entries;
    for (const SynthesizedSound& sound : SynthesizeSounds(source.path)) {
        entries.push_back(AssetEntry(source, source.name + sound.name, ".wav",
                                     {.type = "AudioClip", .payload = EncodeWav(sound)}, 0, Packing::Stored));
    }
    return entries;
}

// An atlas gives one entry for all its pictures, a sheet of textures one entry per picture. A
// picture that fits the raw form goes into the package without a bundle around it, and the
// kTexture flag tells readers so.
std::vector<PackedEntry> CookPictures(const ContentSource& source, std::vector<Picture> pictures) {
    if (source.kind == SourceKind::Atlas) {
        return {AssetEntry(source, source.name, ".asset", AtlasMember(PackAtlas(std::move(pictures))))};
    }
    std::vector<PackedEntry> entries;
    for (const Picture& picture : pictures) {
        const std::string name = source.name + picture.name;
        entries.push_back(FitsRawTextureFile(picture)
                              ? PackageEntry(name, RawTextureFile(picture.raster), package_flags::kTexture)
                              : AssetEntry(source, name, ".png", TextureMember(picture)));
    }
    return entries;
}

// Removes a text member from a record.
std::string TakeText(Json& record, const char* key) {
    std::string text = record.value(key, "");
    record.erase(key);
    return text;
}

bool HasDeferredReferences(const Json& root) {
    // The first test has to come first: reading a missing key of a constant JSON object with
    // brackets is undefined.
    return root.contains("components") && root["components"].contains("PrefabRef");
}

}  // namespace

bool IsPackage(std::string_view output) {
    return output.ends_with(".welm3");
}

Cooker::Cooker(fs::path contentRoot, const std::vector<ContentSource>& sources, CookCache& cache)
    : mRoot(std::move(contentRoot)), mCache(cache) {
    for (const ContentSource& source : sources) {
        // Fragments are included, since they exist to be extended by others.
        if (source.kind == SourceKind::Object) mObjects.emplace(source.name, &source);
    }
}

std::vector<PackedEntry> Cooker::Cook(const ContentSource& source) const {
    switch (source.kind) {
        case SourceKind::Text: return {CookText(source)};
        case SourceKind::Object: return {CookObject(source)};
        case SourceKind::Shader:
            return {AssetEntry(source, source.name, ".shader", {.type = "Shader", .payload = ReadUtf8(source.path)})};
        default: return CookMedia(source);
    }
}

PackedEntry Cooker::CookObject(const ContentSource& source) const {
    // Flattening comes first, so the tests below also see members that come from an extended
    // object.
    Json fields = FlattenTemplate(ParseJson(ReadUtf8(source.path)),
                                  [this](const std::string& name) { return TemplateSource(name); });
    // Without a "type" the object is a template; with one it is a data asset of that type.
    if (!fields.contains("type")) {
        return AssetEntry(source, source.name, ".prefab", {.type = "Template", .fields = ToJsonText(fields)},
                          HasDeferredReferences(fields) ? package_flags::kDeferredReferences : 0);
    }
    BundleMember member{.type = TakeText(fields, "type")};
    if (fields.contains("payload")) {
        // The payload is looked for beside the file being cooked.
        member.payload = Files::ReadText(source.path.parent_path() / TakeText(fields, "payload"));
    }
    // Written only now, when "type" and "payload" have been taken out.
    member.fields = ToJsonText(fields);
    return AssetEntry(source, source.name, ".asset", member);
}

// The inputs have to name each file that the cooking reads; one left out could change without the
// cached result being renewed.
std::vector<PackedEntry> Cooker::CookMedia(const ContentSource& source) const {
    // Texture sheets of one folder share this label, as their source name is a bare prefix. The
    // file among the inputs tells them apart.
    const std::string label = fmt::format("{} {}", source.output, source.name);
    if (source.kind == SourceKind::Sounds) {
        return mCache.Get(label, {source.path, InstrumentsFile(source.path.parent_path())},
                          [&] { return CookSounds(source); });
    }
    std::vector<fs::path> inputs = Painter::CommonFiles(mRoot / kArtFolder);
    // For an atlas this can be a folder, whose sheets the cache then hashes one by one.
    inputs.push_back(source.path);
    return mCache.Get(label, inputs,
                      [&] { return CookPictures(source, Painter(mRoot / kArtFolder).Paint(source.path)); });
}

Json Cooker::TemplateSource(const std::string& name) const {
    const auto found = mObjects.find(name);
    if (found == mObjects.end()) throw std::runtime_error(fmt::format("nothing named \"{}\" to extend", name));
    try {
        return ParseJson(Files::ReadText(found->second->path));
    } catch (const std::exception& error) {
        // The source being cooked gets the blame, so the message has to say which extended object
        // is really at fault.
        throw std::runtime_error(fmt::format("in the extended \"{}\": {}", name, error.what()));
    }
}

}  // namespace kw
