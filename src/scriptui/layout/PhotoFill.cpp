/*
 * Waits until the container's StretchedSticker has measured the screen, then sizes a picture to
 * the gap between two markers according to scalingInt. OnCreate either runs DoSticker at once or
 * registers it for later. DoSticker measures, resets the picture to its own size and applies
 * FittedSize, and moves a PortraitFit picture down on tablets.
 */
#include "scriptui/layout/PhotoFill.h"

#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widget.h"
#include "scriptui/layout/MarkerSpan.h"
#include "scriptui/layout/StretchedSticker.h"

namespace kw {
namespace {

// A tablet's screen is wider than a phone's when upright, and narrower when lying.
constexpr double kWidestPhoneAspect = 0.6676666666666666;
constexpr double kNarrowestLyingPhoneAspect = 1.499;
constexpr float kTabletDrop = 128;

// Next even whole number that is not smaller: 101 becomes 102, and 100 stays.
int EvenUp(float value) {
    return Saturate<int>(std::ceil(value / 2.0) * 2);
}

}  // namespace

KW_DEFINE_TYPE(PhotoFill) {
    type.Field("Container", &PhotoFill::Container);
    type.Field("topPosition", &PhotoFill::topPosition);
    type.Field("bottomPosition", &PhotoFill::bottomPosition);
    type.Field("scalingInt", &PhotoFill::scalingInt);
}

void PhotoFill::OnCreate() {
    StretchedSticker* sticker = StretchedSticker::Of(Container.Get());
    if (!sticker) return;
    // The measuring has already taken place, so there is no need to wait for its event.
    if (sticker->GetIsStarted()) return DoSticker();
    sticker->AddOnAfterStretched(*this, &PhotoFill::DoSticker, sticker->runOnlyOnce);
}

void PhotoFill::DoSticker() {
    Widget* picture = Owner().GetComponent<Widget>();
    // Checked again because this may run long after OnCreate; IsTablet also relies on the
    // container being there.
    if (!picture || !StretchedSticker::Of(Container.Get()) || !topPosition || !bottomPosition) return;
    const Vec2 span = MarkerSpan::Take(*topPosition, *bottomPosition, Owner()).size;

    picture->SetAspectLock(AspectLock::Free);
    picture->MakePixelPerfect();
    // The width and height are read after MakePixelPerfect, so a repeated run does not start from
    // the size set by the last one.
    const glm::ivec2 size = FittedSize({picture->Width(), picture->Height()}, {EvenUp(span.x), EvenUp(span.y)});
    picture->SetSize(size.x, size.y);
    if (scalingInt == Scaling::PortraitFit && IsTablet()) {
        Owner().SetLocalPosition(Owner().LocalPosition() - Vec3(0, kTabletDrop, 0));
    }
}

bool PhotoFill::IsTablet() const {
    const Camera* camera = Camera::ForLayer(Container->Layer());
    if (!camera) return false;
    const double aspect = camera->Aspect();
    // At 768 by 1024 the aspect is 0.75, and lying 1.33: a tablet both ways. A square screen is
    // judged as lying.
    return Screen::Height() > Screen::Width() ? aspect > kWidestPhoneAspect : aspect < kNarrowestLyingPhoneAspect;
}

glm::ivec2 PhotoFill::FittedSize(glm::ivec2 natural, glm::ivec2 span) const {
    const int heightAtSpanWidth = EvenUp(static_cast<float>(span.x) / natural.x * natural.y);
    switch (scalingInt) {
        case Scaling::None: break;
        // Stretches one side alone: a 200 by 100 picture in a span 300 wide becomes 300 by 100.
        case Scaling::Landscape: return {std::max(natural.x, span.x), natural.y};
        case Scaling::Portrait: return {natural.x, std::max(natural.y, span.y)};
        case Scaling::PortraitFit: return {span.x, heightAtSpanWidth};
        case Scaling::PortraitFitShort:
            if (heightAtSpanWidth >= span.y) return {span.x, heightAtSpanWidth};
            // Too low at the span's width, so it is scaled up by height. A 100 by 50 picture in a
            // 300 by 300 span would be 300 by 150, and becomes 600 by 300.
            return {EvenUp(static_cast<float>(span.y) / heightAtSpanWidth * span.x), span.y};
    }
    return natural;
}

}  // namespace kw
