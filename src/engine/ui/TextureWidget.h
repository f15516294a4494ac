#pragma once

#include <memory>
#include <optional>

#include "engine/ui/ImageWidget.h"

namespace kw {

// Shows a texture that is part of no atlas. Its pixel-perfect size is even, and the column or row that an odd texture
// gains by that is left undrawn.
class TextureWidget : public ImageWidget {
    KW_TYPE(TextureWidget, ImageWidget);

public:
    // The widget's own texture, or else its material's.
    std::shared_ptr<Texture> MainTexture();
    void SetTexture(std::shared_ptr<Texture> texture);

protected:
    // A widget that gets its texture elsewhere overrides this, and calls `MarkAsChanged` when the answer changes. It is
    // also asked again once the texture that it gave has been destroyed.
    virtual std::shared_ptr<Texture> GetTexture() { return mTexture; }

    Picture GetPicture() override;
    Vec2 PixelPerfectSize(const Picture& picture) const override;
    Rect DrawingArea(const Picture& picture) override;

private:
    std::shared_ptr<Texture> mTexture;
    Vec4 mRectUV{0, 0, 1, 1};     // x, y, width and height
    std::optional<Vec4> mBorder;  // in place of the texture's
    bool mFixedAspect = false;
    bool mSamplingOffset = false;  // leaves out the outermost texels
};

}  // namespace kw
