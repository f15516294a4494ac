/*
 * Finds assets by name in the shared `AssetIndex` and loads them synchronously. Loads of assets
 * pass through `LoadAuto`, which keeps the outcome in the index entry, so that a later call gets
 * the same asset or the remembered failure. Texts and raw bytes take another path, `ReadFile`,
 * which leaves the entries alone. The `ABLoad` readers first look for a replacement file on disk
 * and turn to `ReadFile` when there is none. `Init` must build the index before assets can be
 * loaded.
 */
#include "resources/PkgBundleMgr.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/package/BuiltinResources.h"
#include "engine/render/Texture.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"
#include "resources/UTF8.h"
#include "resources/loading/AssetIndex.h"
#include "resources/loading/LoadTimers.h"
#include "resources/loading/PkgBundleWorker.h"

// The index and the synchronous loads. The rest of the class is in loading/PkgBundleMgr*.cpp.
namespace kw {
namespace {

[[maybe_unused]] const bool kStartsAgain =
    StartsAgainEachRun(PkgBundleMgr::mLoadCount, PkgBundleMgr::mForceSync, PkgBundleMgr::mForceSyncCount,
                       PkgBundleMgr::mPostUnloadUnusedAssets, PkgBundleMgr::mAssetBundlesLoaded);

// Null both for an unknown name and while there is no index.
Welm3AssetInfo* FindEntry(std::string_view name) {
    AssetIndex* index = AssetIndex::IfBuilt();
    return index ? index->Find(name) : nullptr;
}

// An asset that is already loaded is returned whatever `type` asks for, so callers that need a
// certain type must check the result, as `Load<T>` does with its cast.
std::shared_ptr<Asset> LoadAuto(std::string_view name, const Type& type) {
    AssetIndex* index = AssetIndex::IfBuilt();
    if (!index) return nullptr;

    // An unknown name gets an entry too, which gives a failed load a place to be remembered.
    Welm3AssetInfo& entry = index->FindOrAdd(name);
    // An entry that is still completing gives null, so a nested request for the same name does not
    // start a second load.
    if (entry.failed() || entry.IsCompleting()) return nullptr;
    if (std::shared_ptr<Asset> asset = entry.GetValidAsset()) return asset;

    if (PkgBundleWorker::IsUnloading()) FWDebugUtil::Log("Welm3 UnloadUnusedAssets Load {0}", name);
    return entry.Commit(index->LoadSync(entry, type));
}

// A name that the index does not hold is tried as a built-in text. An invalid result means that
// there is nothing to read, whereas an empty file is valid.
RawData ReadFile(std::string_view file) {
    const Welm3AssetInfo* entry = FindEntry(file);
    if (!entry || entry->mSourceType == SourceType::Resources) {
        const auto text = std::dynamic_pointer_cast<TextAsset>(BuiltinResources::Load(file));
        return text ? RawData::CopyOf(text->Text()) : RawData();
    }
    // Bundled assets and package files that are not raw have no plain bytes to give here.
    if (entry->mSourceType != SourceType::Package || entry->mFileType != Welm3FileType::Raw) return {};
    ABStackWrap::foo = "LoadPackageRaw";
    return AssetIndex::Get().PackageOf(*entry).Read(entry->mFileData);
}

// Names come from scripts too, and no asset is named outside the folder of loose files.
bool IsAssetName(std::string_view file) {
    // Only a whole piece counts: "a/../b" is refused, while "a..b" passes.
    return file.find('\0') == std::string_view::npos && std::ranges::count(Split(file, '/'), "..") == 0;
}

std::optional<std::string> ReadOverride(std::string_view file, std::string_view e) {
    if (!AssetBundleUri::mIsExistsRes() || !IsAssetName(file)) return std::nullopt;
    // The three parts are joined as they are, so the folder must end with its separator and `e`
    // must start with its dot: "text/items" and ".txt" give "text/items.txt" below the folder.
    const std::string path = fmt::format("{}{}{}", AssetBundleUri::m_dir_res(), file, e);
    return Files::Exists(path) ? std::optional(Files::ReadText(path)) : std::nullopt;
}

// A UTF-8 file loses its mark, but a UTF-16 one keeps it.
std::optional<std::string> LoadReplacementBytes(std::string_view file, std::string_view e) {
    const std::optional<std::string> bytes = ReadOverride(file, e);
    if (!bytes) return std::nullopt;
    // Little-endian UTF-16 is converted to UTF-8, and a UTF-8 mark is put in front of the result.
    if (bytes->starts_with(UTF8::kUtf16LittleMark)) return std::string(UTF8::kMark) + UTF8::FromMarkedBytes(*bytes);
    return bytes->substr(bytes->starts_with(UTF8::kMark) ? UTF8::kMark.size() : 0);
}

}  // namespace

// Errors end in the log and do not reach the caller.
void PkgBundleMgr::Init() {
    if (AssetIndex::IfBuilt()) return;
    try {
        FWDebugUtil::Log("[PkgBundleMgr]init start");
        FWDebugUtil::Log("[AssetBundleUri] m_dir_update = {0}", AssetBundleUri::m_dir_update());
        // Without them there are no updates and no cache, but the archive's packages still play.
        for (const std::string& dir :
             {AssetBundleUri::m_dir_update(), AssetBundleUri::m_dir_vers(), AssetBundleUri::m_dir_cache()}) {
            // Caught for each folder, so that one failure does not keep the others from being
            // tried.
            try {
                AssetBundleUri::VerifyDir(dir);
            } catch (const std::exception& error) {
                FWDebugUtil::LogWarning("[PkgBundleMgr]cannot create {0} : {1}", dir, ErrorText(error));
            }
        }
        // Bundles get the assets they name through `Load`, and so share the index entries with
        // everyone else.
        AssetBundle::SetResolver([](const std::string& name) { return Load(name); });
        AssetIndex::Build();
        FWDebugUtil::Log("[PkgBundleMgr]init done");
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("[PkgBundleMgr]init error : {0}", ErrorText(error));
    }
}

bool PkgBundleMgr::Exists(std::string_view file) {
    return !file.empty() && FindEntry(file);
}

Welm3AssetInfo& PkgBundleMgr::GetAssetInfo(std::string_view file) {
    return AssetIndex::Get().FindOrAdd(file);
}

std::vector<std::string> PkgBundleMgr::GetFiles(std::string_view dir) {
    std::vector<std::string> names;
    const AssetIndex* index = AssetIndex::IfBuilt();
    if (!index || dir.empty()) return names;
    // The closing slash keeps "ui" from matching names in a neighbour such as "ui_old/".
    const std::string folder = fmt::format("{}{}", dir, dir.ends_with('/') ? "" : "/");
    for (const Welm3AssetInfo* entry : index->WithPrefix(folder)) names.push_back(entry->name);
    return names;
}

std::shared_ptr<Asset> PkgBundleMgr::GetAsset(std::string_view name) {
    const Welm3AssetInfo* entry = FindEntry(name);
    return entry ? entry->GetValidAsset() : nullptr;
}

void PkgBundleMgr::ValidateAssetInfos() {
    if (AssetIndex* index = AssetIndex::IfBuilt()) {
        for (auto& [name, entry] : index->Entries()) entry.validate();
    }
}

std::shared_ptr<Asset> PkgBundleMgr::Load(std::string_view name, const Type& type) {
    // `timing` needs its name: an unnamed temporary would end with this statement, before the load
    // has begun.
    const ABStackWrap timing(name, "PkgBundleMgr.Load");
    return LoadAuto(name, type);
}

std::shared_ptr<Texture> PkgBundleMgr::ABLoadTexture(std::string_view file) {
    return Load<Texture>(file);
}

bool PkgBundleMgr::MarkCache(std::string_view name, bool cached) {
    // Checked first because `GetAssetInfo` enters unknown names and needs a built index.
    if (!Exists(name)) {
        FWDebugUtil::LogError(fmt::format("PkgBundleMgr.MarkCache failed : {}", name));
        return false;
    }
    Welm3AssetInfo& entry = GetAssetInfo(name);
    if (!entry.failed()) entry.SetCacheState(cached);
    return !entry.failed();
}

// The mark is set before the load, so null does not tell whether the entry was marked.
std::shared_ptr<Asset> PkgBundleMgr::Cache(std::string_view name) {
    if (!MarkCache(name, true)) return nullptr;
    const ABStackWrap timing(name, "PkgBundleMgr.Cache");
    return LoadAuto(name, Asset::StaticType());
}

std::optional<std::string> PkgBundleMgr::LoadText(std::string_view file) {
    const ABStackWrap timing(file, "PkgBundleMgr.LoadText");
    const RawData data = ReadFile(file);
    // An empty file gives an empty string, not nullopt. So does a file with an invalid byte, since
    // `GetString` then returns nothing.
    return data.valid() ? std::optional(UTF8::GetString(data.bytes())) : std::nullopt;
}

RawData PkgBundleMgr::LoadRaw(std::string_view file) {
    const ABStackWrap timing(file, "PkgBundleMgr.LoadRaw");
    return ReadFile(file);
}

std::optional<std::string> PkgBundleMgr::LoadBytes(std::string_view file) {
    const RawData data = LoadRaw(file);
    return data.valid() ? std::optional<std::string>(data.bytes()) : std::nullopt;
}

// `e` belongs to the replacement file alone; the packaged file is looked up under the bare name.
// The replacement is decoded by its byte-order mark, the packaged text as UTF-8.
std::optional<std::string> PkgBundleMgr::ABLoadText(std::string_view file, std::string_view e) {
    const std::optional<std::string> bytes = ReadOverride(file, e);
    if (!bytes) return LoadText(file);
    return UTF8::FromMarkedBytes(*bytes);
}

std::optional<std::string> PkgBundleMgr::ABLoadBytes(std::string_view file, std::string_view e) {
    const std::optional<std::string> bytes = LoadReplacementBytes(file, e);
    // An empty replacement still counts as one and hides the packaged file.
    return bytes ? bytes : LoadBytes(file);
}

RawData PkgBundleMgr::ABLoadRaw(std::string_view file, std::string_view e) {
    const std::optional<std::string> bytes = LoadReplacementBytes(file, e);
    // A replacement is copied into memory of its own, so `IsFromPackage` is false for it.
    return bytes ? RawData::CopyOf(*bytes) : LoadRaw(file);
}

std::vector<std::string> PkgBundleMgr::ABLoadLines(std::string_view bytes) {
    // "a\r\nb" becomes "a\n\nb"; the empty piece between the breaks is skipped below, which leaves
    // "a" and "b".
    const std::string text = ReplaceAll(UTF8::GetString(bytes), "\r", "\n");
    std::vector<std::string> lines;
    for (const std::string_view line : Split(text, '\n')) {
        if (!line.empty()) lines.emplace_back(line);
    }
    return lines;
}

}  // namespace kw
