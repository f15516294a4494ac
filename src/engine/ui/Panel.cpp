/*
 * Gathers the widgets under each panel, groups them into draw calls and writes their quads into a
 * draw list. Changes only raise flags; the first Submit after a request refreshes all panels
 * together, since parents and render queues depend on one another. A refresh collects and sorts
 * widgets, lets them update their geometry, regroups them if needed and numbers the draw calls.
 * Submit then applies what comes from the chain of parents, alpha, sorting and clip areas, and
 * leaves out widgets that lie beyond the clip areas.
 */
#include "engine/ui/Panel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widget.h"

namespace kw {
namespace {

constexpr int kRenderQueueStep = 2;

// Panels enter in OnEnable and leave in OnDisable, so the raw pointers belong to enabled panels
// only. RefreshAll puts them in order of depth.
std::vector<Panel*> gPanels;
bool gRefreshRequested = false;
[[maybe_unused]] const bool kStartsAgain = StartsAgainEachRun(gRefreshRequested);

float PixelsPerWorldUnit(const SceneObject& object) {
    const Camera* camera = Camera::ForLayer(object.Layer());
    // Without a camera for the layer there is no scale, and the widgets are given 0.
    if (!camera) return 0;
    const Vec2 from = camera->WorldToScreenPoint(object.Position());
    const Vec2 to = camera->WorldToScreenPoint(object.Position() + Vec3(0, 1, 0));
    // Projects a step of one world unit upwards. If its ends lie 50 apart on the screen and the
    // pixel scale is 2, the result is 100.
    return glm::distance(from, to) * Screen::PixelScale();
}

// `world` needs room for at least as many quads as `local` has; Submit counts them beforehand.
void Place(std::span<const Quad> local, const Affine& space, float alpha, std::span<Quad> world) {
    for (std::size_t i = 0; i < local.size(); ++i) {
        world[i] = local[i];
        for (Vertex& vertex : world[i]) {
            // Widget geometry is flat, so the object's x and y axes are enough and the vertex's
            // own z is not used.
            vertex.position = space.origin + space.x * vertex.position.x + space.y * vertex.position.y;
            // The cast cuts off the fraction, so adding a half rounds to the nearest step: 255 at
            // alpha 0.5 gives 128. Alpha must not exceed 1 or the byte would overflow.
            vertex.color.a = static_cast<std::uint8_t>(vertex.color.a * alpha + 0.5f);
        }
    }
}

}  // namespace

KW_DEFINE_TYPE(Panel) {
    type.Field("depth", &Panel::mDepth);
    type.Field("alpha", &Panel::mAlpha);
    type.Field("sortingLayer", &Panel::mSortingLayer);
    type.Field("sortingOrder", &Panel::mSortingOrder);
    type.Field("renderQueue", &Panel::mRenderQueue);
    type.Field("clip", &Panel::mClip);
    type.Field("softness", &Panel::mSoftness);
}

std::span<Panel* const> Panel::All() {
    return gPanels;
}

void Panel::RefreshAll() {
    // Ties go by the object's age: a root is given its panel only after those of its children exist.
    std::ranges::sort(gPanels, {},
                      [](const Panel* panel) { return std::pair(panel->mDepth, panel->Owner().InstanceId()); });
    // All panels collect before any of them refreshes, because collecting also sets the parent of
    // inner panels, and Refresh reads alpha through those parents.
    for (Panel* panel : gPanels) panel->CollectWidgets();

    // Runs on from panel to panel in order of depth, so a panel of greater depth gets the later
    // queues.
    int nextQueue = Material::kDefaultRenderQueue;
    for (std::size_t i = 0; i < gPanels.size(); ++i) {
        gPanels[i]->Refresh();
        gPanels[i]->AssignRenderQueues(nextQueue);
    }
    gRefreshRequested = false;
}

void Panel::MarkParentAsChanged(SceneObject& object) {
    for (Widget* widget : object.GetComponentsInChildren<Widget>()) widget->InvalidatePanels();
}

void Panel::SetDepth(int depth) {
    mDepth = depth;
    RequestRefresh();
}

void Panel::SetAlpha(float alpha) {
    mAlpha = Clamp01(alpha);
    RequestRefresh();
}

// Multiplies down the chain: 0.5 inside 0.5 gives 0.25. A disabled panel gives 0 and so hides the
// panels below it too.
float Panel::FinalAlpha() const {
    if (!IsEnabled()) return 0;
    return Clamp01(mAlpha) * (mParent ? mParent->FinalAlpha() : 1);
}

// The nearest panel that sets a layer decides, beginning with this one.
SortingLayer Panel::GetSortingLayer() const {
    if (mSortingLayer) return *mSortingLayer;
    return mParent ? mParent->GetSortingLayer() : SortingLayer::Default;
}

int Panel::SortingOrder() const {
    if (mSortingOrder) return *mSortingOrder;
    return mParent ? mParent->SortingOrder() : 0;
}

Rect Panel::ClipArea() const {
    return mClip ? Rect::Around({mClip->x, mClip->y}, {mClip->z, mClip->w}) : Rect();
}

// The point has to lie in the clip area of each clipping panel up the chain, and each tests it in
// its own local space.
bool Panel::Shows(Vec3 worldPoint) const {
    if (Clips() && !ClipArea().Contains(Owner().InverseTransformPoint(worldPoint))) return false;
    return !mParent || mParent->Shows(worldPoint);
}

Vec2 Panel::ConstrainOffset(const Rect& content) const {
    if (!Clips()) return {};
    const Vec2 toMin = ClipArea().min + mSoftness - content.min;
    const Vec2 toMax = ClipArea().max - mSoftness - content.max;
    // Gives the smallest shift that brings the content back within bounds. With an area from 0 to
    // 100, no softness and content from -60 to 90, the two edges ask for 60 and 10, so the result
    // is 10 and the gap closes. Content from -20 to 130 covers the area, and the limits of -30 and
    // 20 leave 0. Taking the minimum and maximum lets the same line serve content smaller than the
    // area, which may rest anywhere inside.
    return glm::clamp(Vec2(0), glm::min(toMin, toMax), glm::max(toMin, toMax));
}

int Panel::WidgetCount() {
    // Collects first, so the count is right even before the next refresh.
    CollectWidgets();
    return static_cast<int>(mWidgets.size());
}

void Panel::OnEnable() {
    gPanels.push_back(this);
    StartDrawing(Owner());
    FindParentPanel();

    // A panel that is added to a living tree takes widgets from the one above and comes between it and those below.
    if (mParent) mParent->InvalidateWidgetList();
    InvalidateWidgetList();
}

void Panel::OnDisable() {
    std::erase(gPanels, this);
    StopDrawing();
    // The widgets fall to the panel above, so its list has to be gathered again. The own list is
    // marked as well, for when this panel is enabled once more.
    if (mParent) mParent->InvalidateWidgetList();
    InvalidateWidgetList();
    // RefreshAll no longer reaches this panel, so its draw calls are dropped here and the index
    // moves on as it does after a refill.
    mDrawCalls.clear();
    DrawCall::UpdateIndex();
}

void Panel::OnParentChanged() {
    FindParentPanel();
    RequestRefresh();
}

void Panel::RequestRefresh() {
    gRefreshRequested = true;
}

void Panel::InvalidateWidgetList() {
    mWidgetListIsStale = true;
    RequestRefresh();
}

void Panel::FindParentPanel() {
    // The search begins at the object's parent, so a panel cannot find itself.
    mParent = Owner().Parent() ? Owner().Parent()->GetComponentInParent<Panel>() : nullptr;
}

void Panel::CollectWidgets() {
    if (!std::exchange(mWidgetListIsStale, false)) return;
    mWidgets.clear();
    mVisible.clear();
    // WidgetCount can collect outside a refresh, and this flag makes the next Refresh regroup the
    // widgets all the same.
    mDrawCallsAreStale = true;
    CollectFrom(Owner());
    // Widgets of equal depth keep the order of the tree walk. The sort is not stable, so the order
    // is part of the key.
    std::ranges::sort(mWidgets, {}, [](const Widget* widget) { return std::pair(widget->mDepth, widget->mTreeOrder); });
}

void Panel::CollectFrom(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        auto* widget = dynamic_cast<Widget*>(component.get());
        // A disabled widget is left out, but the walk still goes on to its object's children. An
        // inactive child, below, cuts off its whole branch.
        if (!widget || !widget->IsActiveAndEnabled()) continue;
        widget->mPanel = this;
        widget->mTreeOrder = static_cast<int>(mWidgets.size());
        mWidgets.push_back(widget);
    }
    for (const SceneObject* child : object.Children()) {
        if (!child->IsActive()) continue;
        // The walk stops at a child with a panel of its own: the widgets from there on are left to
        // that panel, which is linked to this one here.
        if (Panel* inner = child->GetComponent<Panel>()) {
            inner->mParent = this;
        } else {
            CollectFrom(*child);
        }
    }
}

void Panel::Refresh() {
    const bool shows = FinalAlpha() >= Widget::kLeastAlpha;
    const float pixelsPerWorldUnit = shows ? PixelsPerWorldUnit(Owner()) : 0;
    // The |= evaluates its right side each time, so all widgets are refreshed. A short-circuiting
    // || would skip those after the first change.
    for (Widget* widget : mWidgets) mDrawCallsAreStale |= widget->Refresh(shows, pixelsPerWorldUnit);
    if (std::exchange(mDrawCallsAreStale, false)) RefillDrawCalls();
}

void Panel::RefillDrawCalls() {
    mVisible.clear();
    mDrawCalls.clear();
    for (Widget* widget : mWidgets) {
        if (!widget->mVisible) continue;
        const Widget::Geometry& geometry = widget->mGeometry;
        // Only neighbours in drawing order are merged. Textures A, B, A give three draw calls,
        // since joining the last to the first would draw it before B.
        const bool joins = !mDrawCalls.empty() && mDrawCalls.back().material == geometry.material &&
                           mDrawCalls.back().texture == geometry.texture;
        if (!joins) {
            mDrawCalls.push_back(
                {.material = geometry.material, .texture = geometry.texture, .firstWidget = mVisible.size()});
        }
        ++mDrawCalls.back().widgetCount;
        // An index, because the vector may move its elements as it grows.
        widget->mDrawCall = mDrawCalls.size() - 1;
        mVisible.push_back(widget);
    }
    DrawCall::UpdateIndex();
}

void Panel::AssignRenderQueues(int& next) {
    // With `next` at 10 and three draw calls, they get 10, 12 and 14, and the next panel begins at
    // 16. A panel with a queue of its own counts from there and leaves `next` alone.
    int queue = mRenderQueue.value_or(next);
    for (DrawCall& call : mDrawCalls) call.renderQueue = std::exchange(queue, queue + kRenderQueueStep);
    if (!mRenderQueue) next = queue;
}

// Whether the widget's geometry lies wholly beyond an edge of one of the areas, where the shader draws nothing. A
// little beyond, so that a rounding on the other side can never hide what would have shown. Across an axis of an area
// the corners of the geometry's bounds spread evenly about their centre, so the centre and half size tell where the
// nearest corner lies.
//
// A widget at rest under areas at rest keeps what was found, so a long panel that stands still costs little; one that
// has only moved, as those of a dragged page have, finds again only its origin's share of each middle.
bool Panel::IsHidden(Widget& widget) const {
    constexpr float kBeyondEdge = 1.001f;
    Widget::Culling& culling = widget.mCulling;
    const std::uint64_t worldStamp = widget.Owner().WorldStamp();
    if (culling.worldStamp == worldStamp && culling.clipsStamp == mClipsStamp) return culling.isHidden;

    const Affine& space = widget.Owner().LocalToWorld();
    // Areas run from this panel outwards. Those past the limit are not tested, which at worst
    // keeps a widget that could have been left out.
    const auto clips = std::span(mClipRegions).first(std::min<std::size_t>(mClipRegions.size(), DrawState::kMaxClips));
    if (culling.clipsStamp != mClipsStamp || culling.x != space.x || culling.y != space.y) {
        culling.x = space.x;
        culling.y = space.y;
        const Rect& bounds = widget.mGeometry.bounds;
        const Vec2 centre = bounds.Centre(), half = bounds.Size() / 2.f;
        auto span = culling.spans.begin();
        for (const ClipRegion& clip : clips) {
            for (const Vec3& axis : {clip.toX, clip.toY}) {
                // u and v tell how far one unit along the widget's x and y axes moves a point
                // along the clip axis. With u at 0.01, v at 0 and a half width of 50, the spread
                // is 0.5.
                const float u = axis.x * space.x.x + axis.y * space.x.y, v = axis.x * space.y.x + axis.y * space.y.y;
                *span++ = {.middle = u * centre.x + v * centre.y,
                           .spread = std::abs(u) * half.x + std::abs(v) * half.y};
            }
        }
    }
    culling.worldStamp = worldStamp;
    culling.clipsStamp = mClipsStamp;
    culling.isHidden = false;
    const Vec2 origin(space.origin);
    // Even numbers are an area's x axis and odd ones its y axis, the order in which the spans were
    // written above.
    for (std::size_t edges = 0; edges < clips.size() * 2; ++edges) {
        const Vec3& axis = edges % 2 == 0 ? clips[edges / 2].toX : clips[edges / 2].toY;
        const auto [partOfMiddle, spread] = culling.spans[edges];
        // Along a clip axis the area runs from -1 to 1. A middle of 1.3 with a spread of 0.2 has
        // its nearest corner at 1.1, so the widget is hidden; with a spread of 0.4 that corner is
        // at 0.9 and it shows.
        const float middle = partOfMiddle + (axis.x * origin.x + axis.y * origin.y) + axis.z;
        if (middle - spread > kBeyondEdge || middle + spread < -kBeyondEdge) return culling.isHidden = true;
    }
    return false;
}

void Panel::Submit(DrawList& list) {
    // Refreshes all panels at once, so later panels in the same frame find the request already
    // met.
    if (gRefreshRequested) RefreshAll();
    if (mDrawCalls.empty()) return;

    mClipRegions.clear();
    for (const Panel* panel = this; panel; panel = panel->mParent.Get()) {
        if (panel->Clips())
            mClipRegions.emplace_back(panel->Owner().LocalToWorld(), panel->ClipArea(), panel->mSoftness);
    }

    // Unique among all panels, so that a widget that goes over to another one cannot take its finding along.
    static std::uint64_t clipsStamps = 0;
    // On the first submit both lists may be empty and compare equal, so a stamp of 0 also asks for
    // a new one. Stamps begin at 1. While the areas stay the same the stamp does too, and IsHidden
    // can reuse its findings.
    if (mClipsStamp == 0 || mClipRegions != mCulledFor) {
        mCulledFor = mClipRegions;
        mClipsStamp = ++clipsStamps;
    }

    const float alpha = FinalAlpha();
    SortKey key{.layer = GetSortingLayer(), .order = SortingOrder(), .position = Owner().Position()};
    for (const DrawCall& call : mDrawCalls) {
        const auto widgets = std::span(mVisible).subspan(call.firstWidget, call.widgetCount);
        // Raised once for each draw call, on its first widget and before culling, so it comes even
        // when the whole call is clipped. There is always a first widget, as RefillDrawCalls adds
        // one to each call it opens.
        if (call.material) widgets.front()->mOnRender.Raise(*call.material);

        // Only what can show costs a place in the list, so a long clipped panel costs what its clip area holds.
        mUnclipped.clear();
        std::size_t count = 0;
        for (Widget* widget : widgets) {
            if (IsHidden(*widget)) continue;
            mUnclipped.push_back(widget);
            count += widget->mGeometry.quads.size();
        }
        if (mUnclipped.empty()) continue;
        key.renderQueue = call.renderQueue;
        // `count` covers exactly the widgets in mUnclipped, so the loop below fills the room to
        // its end, one widget's quads after another.
        std::span<Quad> room = list.AddQuads({call.material.get(), call.texture.get(), mClipRegions}, key, count);
        for (const Widget* widget : mUnclipped) {
            const std::vector<Quad>& quads = widget->mGeometry.quads;
            Place(quads, widget->Owner().LocalToWorld(), alpha * Clamp01(widget->Alpha()), room);
            room = room.subspan(quads.size());
        }
    }
}

}  // namespace kw
