/*
 * Scales the designed page size to the screen and rounds it down to a whole spacing; the vertical
 * side takes the designed height unscaled.
 */
#include "scriptui/scroll/IScrollReferenceSizer.h"

#include <algorithm>

#include "playscene/views/CameraSizer.h"

namespace kw {

KW_DEFINE_TYPE(IScrollReferenceSizer) {
    type.Field("ReferenceWidth", &IScrollReferenceSizer::ReferenceWidth);
    type.Field("ReferenceHeight", &IScrollReferenceSizer::ReferenceHeight);
}

int IScrollReferenceSizer::Calculate(KeshUIScrollEndless::Side side) const {
    using Side = KeshUIScrollEndless::Side;
    if (side == Side::Vertical) return ReferenceHeight;

    // A page reaches a little beyond the screen, so that no seam shows.
    constexpr float kOverlap = 4;
    const float byWidth = (CameraSizer::main->mDesignWidth + kOverlap) / ReferenceWidth;
    const float byHeight = (CameraSizer::main->mDesignHeight + kOverlap) / ReferenceHeight;
    const float fit = std::min(byWidth, byHeight);
    if (side == Side::VerticalBottom) return FloorToInt(fit * ReferenceHeight);
    // For a page of 640 by 1280 and a design height of 956, byHeight is 960 / 1280 = 0.75 and the
    // result 480, even if byWidth is smaller.
    return FloorToInt((byHeight < 1 ? byHeight : fit) * ReferenceWidth);
}

}  // namespace kw
