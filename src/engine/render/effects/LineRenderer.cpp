#include "engine/render/effects/LineRenderer.h"

namespace kw {

// Registers no fields of its own; the points come from SetPoints.
KW_DEFINE_TYPE(LineRenderer) {}

}  // namespace kw
