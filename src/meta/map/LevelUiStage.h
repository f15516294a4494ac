#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

struct lua_State;

namespace kw {

class LazyTexture;

// One page of the level map: ten nodes along a path of the table "lvlpath_list", their stars, and the cloud that hides
// what is still to come. Numbers, locks and taps are the scripts'.
class LevelUiStage : public Component {
    KW_TYPE(LevelUiStage, Component);

public:
    static constexpr int COUNT = 10;

    // The script class "BlockStage", whose functions do nothing without a page.
    static void Register(lua_State* L);

    // Lays the page out as that page of the map, and scales it to the screen. Even and odd pages have a path each.
    void SetLinePosition(int index);

    // Throws for a node that no page has.
    void SetItemGainStar(int node, int stars);

    void SetComeSoon(bool show);

    // A node that could not be spawned is null.
    const std::vector<Ref<SceneObject>>& GetRadioArray() const { return radio; }

protected:
    void OnCreate() override;

private:
    Ref<SceneObject> Container;  // the parent of the nodes
    Ref<SceneObject> TexCloud;

    std::vector<Ref<SceneObject>> radio = std::vector<Ref<SceneObject>>(COUNT);
    Ref<LazyTexture> mTexLine1;
};

// Points marked along a map path in the editor. The pages take their node positions from the table instead.
class PathMarkGate : public Asset {
    KW_TYPE(PathMarkGate, Asset);

public:
    std::vector<Vec3> pointsList;
};

}  // namespace kw
