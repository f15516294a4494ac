#pragma once

#include "engine/scene/Component.h"

namespace kw {

// The view of one cell: its frame pieces, its tap target and its covers.
class BlockSpaceUi : public Component {
    KW_TYPE(BlockSpaceUi, Component);

public:
    // A cover has lost one of two layers, or a bag has opened or closed.
    void TransformToBubbleLayer();
    void TransformToJailLayer();
    void TransformToBinaryBagLayer();

    // A cover is gone.
    void PlaySoftBubbleExplode();
    void PlayJailExplosionAnimation();
    void PlayBinaryBagExlode();
};

}  // namespace kw
