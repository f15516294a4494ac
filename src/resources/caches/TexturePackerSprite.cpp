/*
 * Looks up the sprites of a packed texture by name. mSpriteIndices maps a name to its position in
 * mSprites, so a change to the list or its order has to be followed by MarkSpriteListAsChanged.
 * GetSprite also rebuilds a map that lacks a name the list holds. The name searches walk the list
 * itself.
 */
#include "resources/caches/TexturePackerSprite.h"

#include <algorithm>
#include <utility>

#include "engine/core/Random.h"

namespace kw {
namespace {

std::string_view NameOf(const std::shared_ptr<Sprite>& sprite) {
    return sprite ? sprite->Name() : std::string_view();
}

// The words may stand in any order and inside longer words: "red btn" fits "Btn_Red_01". Empty
// search text fits every name.
bool HoldsEveryWord(std::string_view name, std::string_view words) {
    const std::string lowerName = ToLower(name);
    return std::ranges::all_of(
        Split(words, ' '), [&](std::string_view word) { return lowerName.find(ToLower(word)) != std::string::npos; });
}

}  // namespace

KW_DEFINE_TYPE(TexturePackerSprite) {
    type.Field("mSpriteTexture", &TexturePackerSprite::mSpriteTexture);
    type.Field("mSprites", &TexturePackerSprite::mSprites);
}

void TexturePackerSprite::SetSpriteList(SpriteList sprites) {
    mSprites = std::move(sprites);
    MarkSpriteListAsChanged();
}

void TexturePackerSprite::MarkSpriteListAsChanged() {
    mSpriteIndices.clear();
    // If a name occurs twice, the later sprite wins. Null sprites share the empty name, which
    // GetSprite rejects.
    for (std::size_t i = 0; i < mSprites.size(); ++i) mSpriteIndices[std::string(NameOf(mSprites[i]))] = i;
}

std::shared_ptr<Sprite> TexturePackerSprite::GetSprite(std::string_view name) {
    if (name.empty()) return nullptr;
    if (!mSpriteIndices.contains(name)) {
        if (std::ranges::count(mSprites, name, NameOf) == 0) return nullptr;
        MarkSpriteListAsChanged();
    }
    return mSprites[mSpriteIndices.find(name)->second];
}

std::optional<std::string> TexturePackerSprite::GetRandomSprite(std::string_view startsWith) {
    // An exact name wins, so "coin" gives "coin" itself even if "coin_1" exists beside it.
    if (GetSprite(startsWith)) return std::string(startsWith);
    std::vector<std::string> names = GetListOfSprites();
    std::erase_if(names, [&](const std::string& name) { return !name.starts_with(startsWith); });
    if (names.empty()) return std::nullopt;
    return names[Random::Global().Range(0, static_cast<int>(names.size()))];
}

std::vector<std::string> TexturePackerSprite::GetListOfSprites(std::string_view match) const {
    std::vector<std::string> names;
    for (const auto& sprite : mSprites) {
        const std::string_view name = NameOf(sprite);
        if (name.empty()) continue;
        // An exact match, case aside, replaces partial matches already gathered: "icon" gives only
        // "Icon", even after "Icon_big".
        if (EqualsIgnoreCase(name, match)) return {std::string(name)};
        if (HoldsEveryWord(name, match)) names.emplace_back(name);
    }
    return names;
}

void TexturePackerSprite::SortAlphabetically() {
    const auto isBefore = [](std::string_view left, std::string_view right) {
        return CompareIgnoreCase(left, right) < 0;
    };
    // Names that differ only in case keep their order, and null sprites, with their empty name,
    // come first.
    std::ranges::stable_sort(mSprites, isBefore, NameOf);
    MarkSpriteListAsChanged();
}

}  // namespace kw
