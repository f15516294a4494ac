#pragma once

#include <span>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace kw {

class CollectItemUi;

// The geometry of the icons that set out for one widget in one frame.
class CollectItem {
public:
    CollectItem(std::span<const Ref<CollectItemUi>> icons, Vec3 widgetPosition);
};

}  // namespace kw
