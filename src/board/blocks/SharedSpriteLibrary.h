#pragma once

#include "board/BlockType.h"

namespace kw {

class SpriteRenderer;

// The sprites of cubes and wind-ball discs, looked up once because the hints swap them all the time.
namespace SharedSpriteLibrary {

// Later calls do nothing.
void InitBlockUiColorSprite();

// Without a colour these two clear the renderer's sprite.
void FillSolidColorBlock(SpriteRenderer& renderer, MatchColorType color);
void FillWindballDiscBlock(SpriteRenderer& renderer, MatchColorType color);
// A cube marked with the power-up that its group would leave. Without a colour or a power-up, nothing changes.
void FillSpecialItemHintSprite(SpriteRenderer& renderer, MatchColorType color, SpecialItemType hint);

}  // namespace SharedSpriteLibrary
}  // namespace kw
