#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/ImageWidget.h"

namespace kw {

// A sprite that is looked up whenever it is needed. The atlas is any asset whose parts are sprites, so it may be one
// that loads its texture on demand and destroys it while no draw call uses it.
struct AtlasSprite {
    std::shared_ptr<Asset> atlas;
    std::string name;
};

// "atlas#sprite", or the atlas alone.
void ReadField(const FieldSource& source, AtlasSprite& value);

// Shows a sprite of an atlas; for a name that the atlas lacks, nothing.
class SpriteWidget : public ImageWidget {
    KW_TYPE(SpriteWidget, ImageWidget);

public:
    const std::string& SpriteName() const { return mSprite.name; }
    void SetSpriteName(std::string_view name);

protected:
    Picture GetPicture() override;

private:
    AtlasSprite mSprite;
};

}  // namespace kw
