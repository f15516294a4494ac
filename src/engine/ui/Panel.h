#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/DrawSource.h"
#include "engine/scene/Component.h"
#include "engine/ui/DrawCall.h"

namespace kw {

class Widget;

// Draws the widgets on and under its object, down to the next panel. Panels are ordered by sorting layer, sorting
// order and depth. They hand down their alpha, their clipping, and their layer and order to those that name none.
class Panel : public Component, private DrawSource {
    KW_TYPE(Panel, Component);

public:
    // The enabled panels, by depth as of the last refresh.
    static std::span<Panel* const> All();

    // Brings geometry and draw calls up to date. Drawing does so by itself, also in the middle of a frame.
    static void RefreshAll();

    // Makes the widgets of a tree find their panels and their order again. A change of parent needs no such call.
    static void MarkParentAsChanged(SceneObject& object);

    int Depth() const { return mDepth; }
    void SetDepth(int depth);

    float Alpha() const { return mAlpha; }
    void SetAlpha(float alpha);
    // With that of the panels above; 0 when one of them is disabled.
    float FinalAlpha() const;

    SortingLayer GetSortingLayer() const;
    void SetSortingLayer(SortingLayer layer) { mSortingLayer = layer; }
    int SortingOrder() const;
    void SetSortingOrder(int order) { mSortingOrder = order; }

    // The clip area is in local units, and empty at the origin while the panel does not clip.
    bool Clips() const { return mClip.has_value(); }
    Rect ClipArea() const;
    void SetClipArea(const Rect& area) { mClip = Vec4(area.Centre(), area.Size()); }
    Vec2 ClipSoftness() const { return mSoftness; }

    // False where this panel or one above it clips the point away.
    bool Shows(Vec3 worldPoint) const;

    // The shortest move that puts `content` inside the clip area less its softness or, on an axis where the content is
    // the larger, makes it cover that. Zero without clipping.
    Vec2 ConstrainOffset(const Rect& content) const;

    // The enabled ones, visible or not.
    int WidgetCount();
    std::span<const DrawCall> DrawCalls() const { return mDrawCalls; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

private:
    friend class Widget;

    static void RequestRefresh();

    void InvalidateWidgetList();
    void FindParentPanel();
    void CollectWidgets();
    void CollectFrom(const SceneObject& object);
    void Refresh();
    void RefillDrawCalls();
    bool IsHidden(Widget& widget) const;
    void AssignRenderQueues(int& next);
    void Submit(DrawList& list) override;

    int mDepth = 0;
    float mAlpha = 1;
    std::optional<SortingLayer> mSortingLayer;
    std::optional<int> mSortingOrder;
    std::optional<int> mRenderQueue;  // of the first draw call; otherwise it follows the panel before
    std::optional<Vec4> mClip;        // centre and size
    Vec2 mSoftness;

    Ref<Panel> mParent;
    std::vector<Widget*> mWidgets;  // in drawing order; not to be read while it is stale
    std::vector<Widget*> mVisible;
    std::vector<DrawCall> mDrawCalls;
    std::vector<ClipRegion> mClipRegions;
    std::vector<const Widget*> mUnclipped;  // of one draw call, in one frame
    std::vector<ClipRegion> mCulledFor;     // the regions that the widgets' culling was last found for
    std::uint64_t mClipsStamp = 0;          // changes with them
    bool mWidgetListIsStale = true;
    bool mDrawCallsAreStale = true;
};

}  // namespace kw
