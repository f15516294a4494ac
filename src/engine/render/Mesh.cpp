/*
 * Ties the stored field names of meshes, and of the components that refer to them, to their
 * members. There is no behaviour here beyond that.
 */
#include "engine/render/Mesh.h"

namespace kw {

KW_DEFINE_TYPE(Mesh) {
    type.Field("vertices", &Mesh::vertices);
    type.Field("triangles", &Mesh::triangles);
    type.Field("isReadable", &Mesh::isReadable);
}

KW_DEFINE_TYPE(MeshFilter) {
    type.Field("sharedMesh", &MeshFilter::sharedMesh);
}

KW_DEFINE_TYPE(SkinnedMesh) {
    type.Field("sharedMesh", &SkinnedMesh::sharedMesh);
}

KW_DEFINE_TYPE(ParticleMeshes) {
    type.Field("particleMesh", &ParticleMeshes::particleMesh);
    type.Field("shapeMesh", &ParticleMeshes::shapeMesh);
}

}  // namespace kw
