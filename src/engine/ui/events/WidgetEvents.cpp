#include "engine/ui/events/WidgetEvents.h"

namespace kw {

KW_DEFINE_TYPE(EventListener) {}

}  // namespace kw
