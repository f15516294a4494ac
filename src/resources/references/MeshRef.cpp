/*
 * Registers the record's mesh as a field of the type.
 */
#include "resources/references/MeshRef.h"

namespace kw {

KW_DEFINE_TYPE(MeshRef) {
    type.Field("mMesh", &MeshRef::mMesh);
}

}  // namespace kw
