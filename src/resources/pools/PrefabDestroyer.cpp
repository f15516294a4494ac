/*
 * Passes the destruction of a pooled instance on to the pool's bookkeeping.
 */
#include "resources/pools/PrefabDestroyer.h"

#include "resources/pools/PrefabPoolExtensions.h"

namespace kw {

KW_DEFINE_TYPE(PrefabDestroyer) {}

void PrefabDestroyer::OnDestroy() {
    PrefabPoolExtensions::GreenDestroyer(Owner());
}

}  // namespace kw
