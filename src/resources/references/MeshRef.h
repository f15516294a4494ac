#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace kw {

// A stored record that stands for its mesh: loading its name gives the mesh.
class MeshRef : public Asset {
    KW_TYPE(MeshRef, Asset);

public:
    std::shared_ptr<Mesh> mMesh;
};

}  // namespace kw
