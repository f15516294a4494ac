#pragma once

#include <functional>
#include <vector>

#include "scriptui/scroll/KeshUIScrollView.h"

namespace kw {

// The content of a scroll view as a list: its children are the rows, which may differ in height, and it moves as a
// whole. A child tagged "HideWithIn" is no row.
class KeshUIScrollObjects : public ScrollDriver {
    KW_TYPE(KeshUIScrollObjects, ScrollDriver);

public:
    enum class Direction { Down, Up };

    // What moves the content, which has no base position before this, throws until then.
    void Init();

    std::vector<SceneObject*> children() const;

    // Back to the base position; with `restrict`, then straight into the clip area.
    void ResetPosition(bool restrict);

    // Jumps so that a row lies at the base position, as far as the clip area allows. Ignores a row that is not there.
    void RestrainScroll(int index);

    // Stacks the rows by their heights, from where the first one is.
    void RepositionNow();

    std::function<void()> onDragWithinBounds;  // after every step that the view reports
    std::function<void()> onDragWhenStarted;
    std::function<void()> onDragWhenFinished;
    std::function<void()> onDragAfterRecycle;  // scripts can set it, but a list recycles nothing

protected:
    void OnDestroy() override;
    void OnDragScroll(Vec3 delta) override;
    void OnDragStarted() override;
    void OnDragFinished() override;

private:
    void RequireInit() const;
    void RestrictAtOnce();

    bool sorted = false;  // by name
    bool hideInactive = true;
    Direction direction = Direction::Down;
    int padding = 0;

    bool mIsInitialised = false;
};

}  // namespace kw
