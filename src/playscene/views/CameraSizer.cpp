/*
 * Takes the screen's size from two anchors once the sticker has stretched the container, and
 * derives random edge points from it. Until DoSticker has run, the size is 2 by 2 and the points
 * lie close to the origin.
 */
#include "playscene/views/CameraSizer.h"

#include <cstdlib>

#include "engine/core/Random.h"
#include "playscene/views/PixelRounding.h"
#include "scriptui/layout/StretchedSticker.h"

namespace kw {

using namespace PixelRounding;

KW_DEFINE_TYPE(CameraSizer) {
    type.Field("Container", &CameraSizer::Container);
    type.Field("topPosition", &CameraSizer::topPosition);
    type.Field("bottomPosition", &CameraSizer::bottomPosition);
}

void CameraSizer::DoSticker() {
    if (!StretchedSticker::Of(Container.Get())) return;
    const Vec2 span = MeasureIn(Owner(), *topPosition) - MeasureIn(Owner(), *bottomPosition);
    mDesignWidth = std::abs(CeilToInt(span.x));
    mDesignHeight = EvenUp(std::abs(CeilToInt(span.y)));
    // Hidden only after both have been measured.
    topPosition->SetActive(false);
    bottomPosition->SetActive(false);
}

void CameraSizer::OnCreate() {
    main = this;
    if (StretchedSticker* sticker = StretchedSticker::Of(Container.Get())) {
        sticker->AddOnAfterStretched(*this, &CameraSizer::DoSticker, sticker->runOnlyOnce);
    }
}

Vec2 CameraSizer::RandomPointAt(float shareOfHeight) const {
    // Whole-number division drops half a pixel: a width of 101 gives x from -50 to 50.
    const int halfWidth = mDesignWidth / 2;
    const auto limit = static_cast<float>(halfWidth);
    return {Random::Global().Range(-limit, limit), shareOfHeight * static_cast<float>(mDesignHeight)};
}

}  // namespace kw
