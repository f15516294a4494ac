/*
 * Splits a text at its first '#' into an atlas and a sprite name, and looks the sprite up by that
 * pair whenever a picture is asked for. No sprite is held between calls, so a changed name only
 * has to mark the widget.
 */
#include "engine/ui/SpriteWidget.h"

#include "engine/render/SpriteAtlas.h"

namespace kw {

void ReadField(const FieldSource& source, AtlasSprite& value) {
    const std::string& text = source.Text();
    const std::size_t mark = text.find('#');
    const AssetResolver& findAsset = source.Context().findAsset;
    value.atlas = findAsset ? findAsset(text.substr(0, mark)) : nullptr;
    value.name = mark == std::string::npos ? "" : text.substr(mark + 1);

    // An atlas that loads on demand is not woken to check the name.
    auto* loaded = dynamic_cast<SpriteAtlas*>(value.atlas.get());
    // A text without '#' passes once its atlas is found, with the name left empty.
    if (!value.atlas || (loaded && mark != std::string::npos && !loaded->GetSprite(value.name))) {
        source.Fail("no Sprite named \"" + text + '"');
    }
}

KW_DEFINE_TYPE(SpriteWidget) {
    type.Field("sprite", &SpriteWidget::mSprite);
}

void SpriteWidget::SetSpriteName(std::string_view name) {
    if (name == mSprite.name) return;
    mSprite.name = name;
    MarkAsChanged();
}

ImageWidget::Picture SpriteWidget::GetPicture() {
    if (!mSprite.atlas || mSprite.name.empty()) return {};
    // The cast also yields null for a part that is no sprite, which then shows nothing.
    const auto sprite = std::dynamic_pointer_cast<Sprite>(mSprite.atlas->FindPart(mSprite.name));
    if (!sprite) return {};
    return {sprite->GetTexture(), sprite->Uv(), sprite->Size(), sprite->Border()};
}

}  // namespace kw
