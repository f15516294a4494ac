/*
 * Loads the sprites of each match colour into one global table and hands them to renderers by
 * colour. InitBlockUiColorSprite has to run first, since until then the table holds null sprites.
 * Shutting the engine down empties the table and resets the flag, so a later run loads again.
 */
#include "board/blocks/SharedSpriteLibrary.h"

#include <array>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Enum.h"
#include "engine/render/SpriteRenderer.h"
#include "resources/caches/AssetPoolSprite.h"

namespace kw::SharedSpriteLibrary {
namespace {

struct ColorSprites {
    // Plain, then marked for each SpecialItemType.
    std::array<std::shared_ptr<Sprite>, 4> cubes;
    std::shared_ptr<Sprite> disc;
};

std::array<ColorSprites, kMatchColorCount> gSprites;
bool gIsLoaded = false;

const ColorSprites& SpritesOf(MatchColorType color) {
    static const ColorSprites kNoSprites;
    // The colour is checked before it becomes an index. Anything else gets an entry of null
    // sprites, which is how the plain fills clear a renderer.
    return BlockTypeExtension::IsColor(color) ? gSprites[static_cast<std::size_t>(color)] : kNoSprites;
}

}  // namespace

// Once for each run of the engine, whose store holds the sprites.
void InitBlockUiColorSprite() {
    if (std::exchange(gIsLoaded, true)) return;
    Engine::ShuttingDown().Subscribe([] {
        gSprites = {};
        gIsLoaded = false;
    });
    for (std::size_t color = 0; color < gSprites.size(); ++color) {
        const std::string name = EnumName(static_cast<MatchColorType>(color));
        ColorSprites& sprites = gSprites[color];
        for (std::size_t mark = 0; mark < sprites.cubes.size(); ++mark) {
            // The mark is the index itself, so 0 names the plain cube and 1 to 3 the marked ones.
            sprites.cubes[mark] =
                AssetPoolSprite::GetSprite("BlocksCube", fmt::format("Blocks-Cube-{}-{}", name, mark));
        }
        sprites.disc = AssetPoolSprite::GetSprite("WindMill", "WindMill-" + name);
    }
}

void FillSolidColorBlock(SpriteRenderer& renderer, MatchColorType color) {
    renderer.SetSprite(SpritesOf(color).cubes[0]);
}

void FillWindballDiscBlock(SpriteRenderer& renderer, MatchColorType color) {
    renderer.SetSprite(SpritesOf(color).disc);
}

void FillSpecialItemHintSprite(SpriteRenderer& renderer, MatchColorType color, SpecialItemType hint) {
    if (hint == SpecialItemType::None || !BlockTypeExtension::IsColor(color)) return;
    // Index 0 is the plain cube, hence the shift by one: a hint of value 0 takes sprite 1. A value
    // of 3 would give 4, past the end, and at() would throw.
    renderer.SetSprite(SpritesOf(color).cubes.at(1 + static_cast<std::size_t>(hint)));
}

}  // namespace kw::SharedSpriteLibrary
