/*
 * Rebuilds assets from their packed entries and collects what goes wrong. All entries are first
 * filed by scope and name, so that an asset can name one that comes later. Making an asset then
 * calls back for each asset that it names, which makes that one first, and a state per item
 * ensures that each is made once and that circles are noticed. The references between packages are
 * checked last, and the errors are sorted by file. Items point into the cooked sources, which must
 * outlive the check.
 */
#include "pack/ContentCheck.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Asset.h"
#include "engine/core/Text.h"
#include "engine/package/AppArchive.h"
#include "engine/package/BundleMember.h"
#include "engine/package/Container.h"
#include "pack/Cooker.h"
#include "pack/PictureEncoding.h"
#include "pack/ReferenceCheck.h"

namespace kw {
namespace {

// Ends the making of an asset that names one whose fault has been reported.
struct BrokenDependency : std::runtime_error {
    BrokenDependency() : runtime_error("an asset that it names is at fault") {}
};

// The packages form one scope of names, and each bundle of the archive its own.
std::string_view ScopeOf(const ContentSource& source) {
    // "scenes.welm3" and "assets.welm3" share one scope, while "game_update.bytes" is a scope of
    // its own.
    return IsPackage(source.output) ? "packages" : source.output;
}

class Checker {
public:
    explicit Checker(const std::vector<CookedSource>& cooked) : mCooked(cooked) {}

    std::vector<ContentError> Run() {
        for (const CookedSource& cooked : mCooked) {
            if (!cooked.error.empty()) mErrors.push_back({cooked.source->path, cooked.error});
            for (const PackedEntry& entry : cooked.entries) Add(*cooked.source, entry);
        }
        for (auto& [scope, items] : mScopes) {
            for (auto& [name, item] : items) {
                // Textures, atlases and sounds are made only when one of these names them.
                const SourceKind kind = item.source->kind;
                if (kind == SourceKind::Object || kind == SourceKind::Shader) Make(name, item);
            }
        }
        PackedNames packages;
        for (const auto& [name, item] : mScopes["packages"])
            packages.emplace(name, PackedFile{item.source, item.entry});
        const auto isFaulty = [this](std::string_view name) { return MayComeFromFaultySource(name); };
        std::ranges::move(CheckReferences(packages, isFaulty), std::back_inserter(mErrors));
        // Stable, so the errors of one file stay in the order in which they were found.
        std::ranges::stable_sort(mErrors, {}, &ContentError::file);
        return mErrors;
    }

private:
    enum class State { Unmade, Making, Made };

    struct Item {
        const ContentSource* source;
        const PackedEntry* entry;
        State state = State::Unmade;
        std::shared_ptr<Asset> asset = nullptr;
    };

    void Add(const ContentSource& source, const PackedEntry& entry) {
        // In a bundle the entry name carries a root and an extension, as AssetEntry in the cooker
        // builds it; in a package it is the asset name itself.
        const std::string name(IsPackage(source.output) ? entry.name : BundleMember::AssetName(entry.name));
        // The first source keeps the name, and the error goes to the later one.
        const auto [item, isNew] = mScopes[ScopeOf(source)].emplace(name, Item{&source, &entry});
        if (isNew) return;
        mErrors.push_back({source.path, fmt::format("the name \"{}\" is also given by {}", name,
                                                    item->second.source->path.string())});
    }

    // Runs once per item. A failure also ends in Made, but without an asset: that is how Require
    // tells a broken item, and why its fault is reported only once.
    void Make(const std::string& name, Item& item) {
        if (item.state != State::Unmade) return;
        item.state = State::Making;
        try {
            item.asset = MakeAsset(name, item);
        } catch (const BrokenDependency&) {
        } catch (const std::exception& error) {
            mErrors.push_back({item.source->path, error.what()});
        }
        item.state = State::Made;
    }

    std::shared_ptr<Asset> MakeAsset(const std::string& name, const Item& item) {
        const bool inPackage = IsPackage(item.source->output);
        if (inPackage && item.entry->flags == package_flags::kTexture) return TextureOfRawFile(item.entry->Unpacked());

        // In a package the asset sits in a bundle with a single entry. That bundle is never
        // deflated, so its stored bytes can be read directly.
        const BundleMember member =
            BundleMember::Decode(inPackage ? ReadPackedEntries(kBundleMagic, item.entry->stored).front().Unpacked()
                                           : item.entry->Unpacked());
        return Asset::Make(member.type, name, member.fields, AsBytes(member.payload), [&](std::string_view other) {
            // The asset's own scope goes before the built-in resources, which serve only names not
            // found there.
            auto asset = Find(ScopeOf(*item.source), other);
            return asset ? asset : Find(AppArchive::kBuiltinMember, other);
        });
    }

    // Null means that the name is unknown. A name that a faulty source might have given throws
    // instead, as its absence is no fault of the asset that uses it.
    std::shared_ptr<Asset> Find(std::string_view scope, std::string_view name) {
        if (const auto items = mScopes.find(scope); items != mScopes.end()) {
            if (const auto item = items->second.find(name); item != items->second.end()) {
                return Require(item->first, item->second);
            }
        }
        if (MayComeFromFaultySource(name)) throw BrokenDependency();
        return nullptr;
    }

    std::shared_ptr<Asset> Require(const std::string& name, Item& item) {
        // The loader gives the texts of packages as bytes, which no field can hold.
        if (item.source->kind == SourceKind::Text && IsPackage(item.source->output)) return nullptr;
        // If A names B and B names A, making A starts B, which finds A still in the making. The
        // error goes to B; A then finds B without an asset and ends quietly, so the circle is
        // reported once.
        if (item.state == State::Making) {
            throw std::runtime_error(fmt::format("\"{}\" needs itself, through the assets that it names", name));
        }
        Make(name, item);
        if (!item.asset) throw BrokenDependency();
        return item.asset;
    }

    bool MayComeFromFaultySource(std::string_view name) const {
        return std::ranges::any_of(mCooked, [&](const CookedSource& cooked) {
            const ContentSource& source = *cooked.source;
            // A failed sheet or sound file leaves no entries to tell its names, so its prefix has
            // to do: a broken sheet under "addons/textures/" excuses each name that begins so.
            const bool isPrefix = source.kind == SourceKind::Textures || source.kind == SourceKind::Sounds;
            return !cooked.error.empty() && (isPrefix ? StartsWithIgnoreCase : EqualsIgnoreCase)(name, source.name);
        });
    }

    const std::vector<CookedSource>& mCooked;
    // The scope names are views, into the content sources or literals, and have to outlive the
    // map.
    std::map<std::string_view, TextMapIgnoreCase<Item>> mScopes;
    std::vector<ContentError> mErrors;
};

}  // namespace

std::vector<ContentError> CheckContent(const std::vector<CookedSource>& cooked) {
    return Checker(cooked).Run();
}

}  // namespace kw
