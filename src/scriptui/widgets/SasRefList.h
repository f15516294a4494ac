#pragma once

#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/scene/Component.h"

namespace kw {

// Keeps the assets that a template lists loaded for as long as an instance of it exists.
class SasRefList : public Component {
    KW_TYPE(SasRefList, Component);

private:
    std::vector<std::shared_ptr<Asset>> mAssets;
};

}  // namespace kw
