#pragma once

#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/scene/Component.h"

// Meshes and the components that carry them. Packaged templates can refer to meshes, but the game is flat and nothing
// draws one. Template fields are named like the members.
namespace kw {

class Mesh : public Asset {
    KW_TYPE(Mesh, Asset);

public:
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    bool isReadable = true;  // whether code other than the renderer may look at the vertices
};

class MeshFilter : public Component {
    KW_TYPE(MeshFilter, Component);

public:
    std::shared_ptr<Mesh> sharedMesh;
};

class SkinnedMesh : public Component {
    KW_TYPE(SkinnedMesh, Component);

public:
    std::shared_ptr<Mesh> sharedMesh;
};

// Those of the particle system on the same object: what a particle looks like, and what it is emitted from.
class ParticleMeshes : public Component {
    KW_TYPE(ParticleMeshes, Component);

public:
    std::shared_ptr<Mesh> particleMesh;
    std::shared_ptr<Mesh> shapeMesh;
};

}  // namespace kw
