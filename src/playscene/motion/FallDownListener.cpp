/*
 * Registers the abstract listener type, which has no fields to declare.
 */
#include "playscene/motion/FallDownListener.h"

namespace kw {

KW_DEFINE_TYPE(FallDownListener) {}

}  // namespace kw
