/*
 * Registers the asset list as a field named "assets".
 */
#include "scriptui/widgets/SasRefList.h"

namespace kw {

KW_DEFINE_TYPE(SasRefList) {
    type.Field("assets", &SasRefList::mAssets);
}

}  // namespace kw
