#pragma once

#include <memory>
#include <optional>

#include "engine/render/Renderer.h"

namespace kw {

class Sprite;

// Draws one sprite with its pivot at the object's position. Fields: sprite, color, flipX, flipY, size.
class SpriteRenderer : public Renderer {
    KW_TYPE(SpriteRenderer, Renderer);

public:
    const std::shared_ptr<Sprite>& GetSprite() const { return mSprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { mSprite = std::move(sprite); }

    Color GetColor() const { return mColor; }
    void SetColor(Color color) { mColor = color; }
    void SetAlpha(float alpha) { mColor.a = alpha; }

protected:
    void Submit(DrawList& list) override;

private:
    std::shared_ptr<Sprite> mSprite;
    Color mColor;
    bool mFlipX = false;
    bool mFlipY = false;
    // In local units; without it the sprite has its natural size.
    std::optional<Vec2> mSize;
};

}  // namespace kw
