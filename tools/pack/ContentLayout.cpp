/*
 * Decides from folder and extension alone what each content file becomes: its kind, its asset name
 * and the archive member that it goes into. ListContent walks the sorted files, drops those that
 * only serve others, and has Place match the rest against the folder table. Files are judged by
 * their paths and never opened here. One that fits nowhere becomes an error, and the walk goes on.
 */
#include "pack/ContentLayout.h"

#include <algorithm>
#include <optional>

#include "art/Painter.h"
#include "engine/package/AppArchive.h"
#include "sound/Synthesizer.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

// One row of the layout: files below the path get the name prefix and go into the output. The last
// field is the kind of a .json file there, since that extension alone does not settle it.
struct ContentFolder {
    std::string_view path;
    std::string_view namePrefix;
    std::string_view output;
    SourceKind json = SourceKind::Object;
};

constexpr std::string_view kAtlasFolder = "art/atlases/";
constexpr std::string_view kTextureFolder = "art/textures/";
constexpr std::string_view kPictureFolder = "art/png/";
constexpr std::string_view kSceneFolder = "scenes/";
constexpr std::string_view kLevelFolder = "levels/";

// The first row whose path starts the relative path wins. The closing slashes matter: without one,
// "sounds/" would also take in a folder named "sounds2".
constexpr ContentFolder kFolders[] = {
    {"scripts/", "lua/", "scripts.welm3", SourceKind::Text},
    {kLevelFolder, "zumi-package/", kLevelPackage, SourceKind::Text},
    {"tables/", "mb/", "tables.welm3", SourceKind::Text},
    {"texts/", "l10n-stable/", "texts.welm3", SourceKind::Text},
    {kSceneFolder, "ScenesList/", "scenes.welm3"},
    {"templates/", "", "templates.welm3"},
    {"assets/", "", "assets.welm3"},
    {kAtlasFolder, "addons/atlas/", "art.welm3"},
    {kTextureFolder, "addons/textures/", "art.welm3"},
    {kPictureFolder, "png/", "art.welm3"},
    {"sounds/", "Sounds/", "sounds.welm3"},
    {"shaders/", "gl-shader/", "shaders.welm3"},
    {"builtin/", "", AppArchive::kBuiltinMember},
    {"updater/config/", "update/", "vers-config.welm3", SourceKind::Text},
    {"updater/screen/", "", "game_update.bytes"},
};

std::optional<SourceKind> KindOf(const ContentFolder& folder, const fs::path& file) {
    const fs::path extension = file.extension();
    if (extension == ".lua" || extension == ".txt") return SourceKind::Text;
    if (extension == ".glsl") return SourceKind::Shader;
    if (extension == ".sounds") return SourceKind::Sounds;
    if (extension == ".svg") {
        // The same extension serves both kinds: sheets in these two folders become separate
        // textures, and sheets elsewhere an atlas.
        const bool isLoose = folder.path == kTextureFolder || folder.path == kPictureFolder;
        return isLoose ? SourceKind::Textures : SourceKind::Atlas;
    }
    if (extension != ".json") return std::nullopt;
    // The index of the scenes is packed as text, unlike the scenes beside it, which are objects.
    return folder.path == kSceneFolder && file.stem() == "index" ? SourceKind::Text : folder.json;
}

std::optional<ContentSource> Place(const fs::path& root, const fs::path& file) {
    const std::string relative = file.lexically_relative(root).generic_string();
    const auto* folder =
        std::ranges::find_if(kFolders, [&](const ContentFolder& row) { return relative.starts_with(row.path); });
    if (folder == std::end(kFolders)) return std::nullopt;
    const auto kind = KindOf(*folder, file);
    if (!kind) return std::nullopt;

    ContentSource source{file, *kind, std::string(folder->namePrefix), folder->output};
    const fs::path inFolder = relative.substr(folder->path.size());
    // Sheets in a subfolder stand for the whole folder: "art/atlases/ui/icons.svg" gives the
    // source "art/atlases/ui" with the name "addons/atlas/ui". A sheet directly in "art/atlases/"
    // is an atlas by itself and takes the branch below.
    if (folder->path == kAtlasFolder && *kind == SourceKind::Atlas && inFolder.has_parent_path()) {
        source.path = file.parent_path();
        source.name += inFolder.parent_path().generic_string();
    } else if (*kind != SourceKind::Textures && *kind != SourceKind::Sounds) {
        // "templates/town/shop.json" becomes "town/shop". Texture sheets and sound files skip this
        // and keep the bare prefix, to which the cooker adds the names found inside.
        source.name += fs::path(inFolder).replace_extension().generic_string();
    }
    return source;
}

std::vector<fs::path> SortedFiles(const fs::path& root) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const bool isHidden = entry.path().filename().string().starts_with('.');
        if (entry.is_regular_file() && !isHidden) files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting makes the result the same on each run.
    std::ranges::sort(files);
    return files;
}

}  // namespace

std::vector<ContentSource> ListContent(const fs::path& root, std::vector<ContentError>& errors) {
    // These files lie among the content but make no asset of their own. They are compared as whole
    // paths, so they have to be built from the same root as the listed files.
    std::vector<fs::path> ingredients = Painter::CommonFiles(root / kArtFolder);
    ingredients.push_back(InstrumentsFile(root / kSoundFolder));

    std::vector<ContentSource> sources;
    for (const fs::path& file : SortedFiles(root)) {
        if (std::ranges::count(ingredients, file) > 0) continue;
        const bool isTileSet = file.extension() == kTileSetExtension &&
                               file.lexically_relative(root).generic_string().starts_with(kLevelFolder);
        if (isTileSet) continue;
        std::optional<ContentSource> source = Place(root, file);
        if (file.filename().string().starts_with('_')) {
            // A leading underscore marks a fragment, which makes sense just for objects. Other
            // such files are passed over without an error, even where the layout has no place for
            // them.
            if (!source || source->kind != SourceKind::Object) continue;
            source->isFragment = true;
        }
        if (!source) {
            errors.push_back({file, "no asset is made of such a file in this folder"});
        } else if (std::ranges::count(sources, source->path, &ContentSource::path) == 0) {
            sources.push_back(std::move(*source));
        }
    }
    return sources;
}

}  // namespace kw
