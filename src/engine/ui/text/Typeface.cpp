#include "engine/ui/text/Typeface.h"

namespace kw {

KW_DEFINE_TYPE(Typeface) {}

}  // namespace kw
