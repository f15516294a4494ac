#pragma once

#include <vector>

#include "engine/ui/Widget.h"

namespace kw {

// Lays its active children out in rows or columns: once at its start, and then only when it is asked to.
class KeshUIGrid : public Component {
    KW_TYPE(KeshUIGrid, Component);

public:
    enum class Arrangement { Horizontal, Vertical, CellSnap };

    std::vector<SceneObject*> GetChildList() const;

    // Null and -1 for what is not there.
    SceneObject* GetChild(int index) const;
    int GetIndex(const SceneObject& child) const;

    // Both lay the grid out at once. A removed child only loses its cell, not its parent.
    void AddChild(SceneObject& child);
    bool RemoveChild(SceneObject& child);

    void Reposition() { ResetPosition(GetChildList()); }

    // Has it laid out in the next update.
    void RepositionNow() { SetEnabled(true); }

protected:
    void Start() override { Update(); }
    void Update() override;

private:
    void ResetPosition(const std::vector<SceneObject*>& children);
    Vec2 PlaceOf(const SceneObject& child, glm::ivec2 cell) const;

    Arrangement arrangement = Arrangement::Horizontal;
    Pivot pivot = Pivot::TopLeft;
    int maxPerLine = 0;  // 0 or less: any number
    float cellWidth = 200;
    float cellHeight = 200;
};

}  // namespace kw
