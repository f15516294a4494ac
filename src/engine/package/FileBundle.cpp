/*
 * Finds the members of a bundle by name and turns them into live assets, each made at most once
 * while it stays alive. Every load narrows a name to positions and ends in `LoadMember`, which
 * returns the live asset or decodes the member and builds it. Building may ask for other assets by
 * name, which leads back into `LoadMember` through `Resolve`. Asynchronous loads only read and
 * decode in the background; `mAssets` and `gBeingMade` have no lock and are left to the thread
 * that finishes the request.
 */
#include "engine/package/FileBundle.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Asset.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/package/AppArchive.h"
#include "engine/package/BackgroundRead.h"
#include "engine/package/BuiltinResources.h"

namespace kw {
namespace {

// Each run sets its own; a resolver may capture what ends with the run.
AssetBundle::Resolver gResolver;
[[maybe_unused]] const bool kResolverStartsAgain = StartsAgainEachRun(gResolver);

// The members that are being made live. A cycle can come back through another opening of the same file, so this is
// not a matter for each bundle alone.
std::set<std::pair<std::string, std::size_t>> gBeingMade;

// A path with a separator names an archive and a member in it, split at the last separator. The
// offset then counts from the member: a member at 4096 and an offset of 100 open the container at
// 4196. Without a separator, only a bundle at the start of its file has its signature checked
// here.
std::shared_ptr<const Container> OpenContainer(const std::string& path, std::int64_t offset) {
    using Trust = Container::Trust;
    const std::size_t mark = path.rfind(AppArchive::kMemberSeparator);
    if (mark == std::string::npos) {
        return std::make_shared<Container>(kBundleMagic, path, offset,
                                           offset == 0 ? Trust::RequireSignature : Trust::Vouched);
    }
    const AppArchive archive(path.substr(0, mark));
    const ArchiveMember member = archive.Locate(path.substr(mark + AppArchive::kMemberSeparator.size()));
    return std::make_shared<Container>(kBundleMagic, archive.Path(), member.offset + offset, Trust::Vouched);
}

BundleMember ReadMember(const Container& container, std::size_t position) {
    return BundleMember::Decode(container.Read(container.Entries()[position]));
}

template <class Matches>
FileBundle::Selection SelectFirst(const Container* container, Matches matches) {
    if (!container) return {};
    const auto& entries = container->Entries();
    const auto found = std::ranges::find_if(entries, matches, &ContainerEntry::name);
    if (found == entries.end()) return {};
    // The braces make a list that holds this one position. Among entries that match, the earliest
    // wins.
    return {static_cast<std::size_t>(found - entries.begin())};
}

}  // namespace

void AssetBundle::SetResolver(Resolver resolver) {
    gResolver = std::move(resolver);
}

// An asynchronous load that is unfinished as long as `mRead` has a value. It holds the bundle
// until the assets are made, then lets it go.
class FileBundle::LoadRequest final : public AssetLoadRequest {
public:
    LoadRequest(std::shared_ptr<FileBundle> bundle, Selection selection)
        : mBundle(std::move(bundle)), mSelection(std::move(selection)) {
        Selection unread = mSelection;
        std::erase_if(unread, [&](std::size_t position) { return mBundle->LiveAsset(position); });
        if (unread.empty()) {
            Finish({});
        } else {
            // The task shares the container and copies the positions, so `Unload` or the end of
            // the request cannot take them away while it reads.
            mRead.emplace([container = mBundle->mContainer, unread] { return ReadAll(*container, unread); });
        }
    }

    bool IsDone() override {
        // Polling is what completes the request: the call that finds the read due also makes the
        // assets, on the caller's thread.
        if (mRead && mRead->IsDue()) GetAllAssets();
        return !mRead;
    }

    const std::vector<std::shared_ptr<Asset>>& GetAllAssets() override {
        // Does not ask whether the read is due, so a caller that wants the assets now gets them
        // from this call.
        if (mRead) LoadingBudget::Spend([this] { Finish(mRead->Take()); });
        return mAssets;
    }

private:
    static ReadAhead ReadAll(const Container& container, const Selection& selection) {
        ReadAhead members;
        for (const std::size_t position : selection) {
            try {
                members.emplace(position, ReadMember(container, position));
            } catch (const std::exception&) {
                // The main thread reads it again, and reports it.
            }
        }
        return members;
    }

    void Finish(ReadAhead members) {
        // Cleared before loading, so that a call that comes back to this request while its assets
        // are being made does not finish it a second time, when `mBundle` is already null.
        mRead.reset();
        // Loads the whole selection, not just what was read, so assets that were already live take
        // their places in the result too.
        mAssets = std::exchange(mBundle, nullptr)->Load(mSelection, members);
    }

    std::shared_ptr<FileBundle> mBundle;
    Selection mSelection;
    std::optional<BackgroundRead<ReadAhead>> mRead;
    std::vector<std::shared_ptr<Asset>> mAssets;
};

// `mAssets` takes its size from the container, so it must stay declared after `mContainer`.
FileBundle::FileBundle(const std::string& path, std::int64_t offset)
    : mOrigin(fmt::format("{}@{}", path, offset)),
      mContainer(OpenContainer(path, offset)),
      mAssets(mContainer->Entries().size()) {}

std::vector<std::string> FileBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const std::size_t position : SelectAll()) names.push_back(mContainer->Entries()[position].name);
    return names;
}

std::shared_ptr<Asset> FileBundle::LoadAsset(std::string_view name) {
    return LoadFirst(Select(name));
}

std::shared_ptr<AssetLoadRequest> FileBundle::LoadAssetAsync(std::string_view name) {
    return LoadAsync(Select(name));
}

std::vector<std::shared_ptr<Asset>> FileBundle::LoadAllAssets() {
    ReadAhead nothing;
    return Load(SelectAll(), nothing);
}

std::shared_ptr<AssetLoadRequest> FileBundle::LoadAllAssetsAsync() {
    return LoadAsync(SelectAll());
}

void FileBundle::Unload(bool destroyLoadedAssets) {
    // Goes first, so that nothing can be loaded from this bundle while its assets are destroyed.
    mContainer.reset();
    for (std::weak_ptr<Asset>& loaded : mAssets) {
        // Forgets the asset in either case. After `Unload(false)`, a later `Unload(true)` finds
        // nothing left to destroy.
        const auto asset = std::exchange(loaded, {}).lock();
        if (asset && destroyLoadedAssets) AssetStore::Destroy(*asset);
    }
}

// For "Assets/Data/Game/BombItem.prefab", both that name and "game/bombitem" match, but "BombItem"
// does not.
FileBundle::Selection FileBundle::SelectExactly(std::string_view name) const {
    return SelectFirst(mContainer.get(), [&](std::string_view fullName) {
        return EqualsIgnoreCase(fullName, name) || EqualsIgnoreCase(BundleMember::AssetName(fullName), name);
    });
}

FileBundle::Selection FileBundle::Select(std::string_view name) const {
    // The exact names of all members are tried before any file name, so a "BombItem" in some
    // folder cannot hide a member whose asset name is just that.
    if (Selection exact = SelectExactly(name); !exact.empty()) return exact;
    return SelectFirst(mContainer.get(), [&](std::string_view fullName) {
        // Without a slash, `rfind` gives `npos`, and adding 1 wraps it to 0, which keeps the whole
        // name.
        const std::string_view fileName = fullName.substr(fullName.rfind('/') + 1);
        return EqualsIgnoreCase(fileName, name) || EqualsIgnoreCase(BundleMember::WithoutExtension(fileName), name);
    });
}

FileBundle::Selection FileBundle::SelectAll() const {
    // An unloaded bundle selects nothing, which keeps `GetAllAssetNames` from touching the null
    // container.
    Selection all(mContainer ? mAssets.size() : 0);
    std::iota(all.begin(), all.end(), std::size_t{0});
    return all;
}

std::shared_ptr<Asset> FileBundle::LoadFirst(const Selection& selection) {
    ReadAhead nothing;
    return selection.empty() ? nullptr : LoadMember(selection.front(), nothing);
}

std::shared_ptr<AssetLoadRequest> FileBundle::LoadAsync(Selection selection) {
    // `shared_from_this` requires that a `shared_ptr` already owns the bundle.
    return std::make_shared<LoadRequest>(std::static_pointer_cast<FileBundle>(shared_from_this()),
                                         std::move(selection));
}

std::shared_ptr<Asset> FileBundle::LiveAsset(std::size_t position) const {
    auto asset = mAssets[position].lock();
    // An expired asset counts as gone even if someone still holds it, so the next load makes a new
    // one.
    return asset && !asset->IsExpired() ? asset : nullptr;
}

std::vector<std::shared_ptr<Asset>> FileBundle::Load(const Selection& selection, ReadAhead& readAhead) {
    std::vector<std::shared_ptr<Asset>> assets;
    for (const std::size_t position : selection) {
        if (auto asset = LoadMember(position, readAhead)) assets.push_back(std::move(asset));
        // If the first member fails, the result is empty and the rest is not tried. Later failures
        // are just left out: of members 0, 1 and 2, a failing 1 leaves two assets.
        if (assets.empty()) break;
    }
    return assets;
}

std::shared_ptr<Asset> FileBundle::LoadMember(std::size_t position, ReadAhead& readAhead) {
    if (!mContainer) return nullptr;
    if (auto asset = LiveAsset(position)) return asset;

    // A copy, because making the asset runs other code, and the message below must not depend on
    // the container still being there.
    const std::string fullName = mContainer->Entries()[position].name;
    // Set iterators survive the insertions and removals of nested loads, so `mark` is still good
    // for the erase below, which runs after success and failure alike.
    const auto [mark, isFirst] = gBeingMade.emplace(mOrigin, position);
    if (!isFirst) {
        Log::Error("Cannot load {}: it needs itself, through the assets that it names", fullName);
        return nullptr;
    }

    std::shared_ptr<Asset> asset;
    try {
        asset = MakeAsset(position, readAhead);
        AssetStore::Keep(asset);
        mAssets[position] = asset;
    } catch (const std::exception& error) {
        Log::Error("Cannot load {}: {}", fullName, Shorten(error.what()));
    }
    gBeingMade.erase(mark);
    return asset;
}

std::shared_ptr<Asset> FileBundle::MakeAsset(std::size_t position, ReadAhead& readAhead) {
    // Takes the member out of the map, so its bytes are moved, not copied. Whatever was not read
    // ahead, or failed to be, is read here and now.
    auto read = readAhead.extract(position);
    const BundleMember member = read ? std::move(read.mapped()) : ReadMember(*mContainer, position);
    const std::string name(BundleMember::AssetName(mContainer->Entries()[position].name));
    return Asset::Make(member.type, name, member.fields, AsBytes(member.payload),
                       [&](std::string_view other) { return Resolve(other, readAhead); });
}

std::shared_ptr<Asset> FileBundle::Resolve(std::string_view name, ReadAhead& readAhead) {
    // A name found in this bundle is settled here: if that member fails to load, neither the
    // resolver nor the built-in resources are asked.
    if (const Selection own = SelectExactly(name); !own.empty()) return LoadMember(own.front(), readAhead);
    auto asset = gResolver ? gResolver(std::string(name)) : nullptr;
    return asset ? asset : BuiltinResources::Load(name);
}

}  // namespace kw
