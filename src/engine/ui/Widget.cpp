#include "engine/ui/Widget.h"

#include <optional>
#include <utility>

#include "engine/core/Error.h"
#include "engine/render/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Panel.h"

namespace kw {
namespace {

void Add(Vec2 point, std::optional<Rect>& bounds) {
    const Rect dot{point, point};
    bounds = bounds ? bounds->Union(dot) : dot;
}

// As `GetComponent<Widget>`, by the registered types, which a walk over many objects feels: a cast of the language
// compares the names of the types.
Widget* FindWidget(const SceneObject& object) {
    return static_cast<Widget*>(object.GetComponent(Widget::StaticType()));
}

// `space` is null for the world.
void Enclose(const SceneObject& object, const SceneObject* space, std::optional<Rect>& bounds) {
    if (Widget* widget = FindWidget(object); widget && widget->IsEnabled()) {
        const Rect rect = widget->LocalRect();
        for (const Vec2& corner : {rect.min, Vec2(rect.min.x, rect.max.y), rect.max, Vec2(rect.max.x, rect.min.y)}) {
            // Climbing in local steps keeps whole numbers whole, and works under an ancestor that is scaled to nothing.
            Vec3 point(corner, 0);
            const SceneObject* step = &object;
            for (; step && step != space; step = step->Parent()) {
                point = step->LocalPosition() + step->LocalRotation() * (step->LocalScale() * point);
            }
            if (step != space) point = space->InverseTransformPoint(point);
            Add(point, bounds);
        }
    }
    for (const SceneObject* child : object.Children()) {
        if (child->IsActiveSelf()) Enclose(*child, space, bounds);
    }
}

// As `Enclose` with the tree for its space, in fewer steps. A step without rotation maps each axis on its own, and
// keeps or reverses the order of any two values, rounding included, so it takes the bounds of what lies under it up at
// once: they come out as those of the corners that climbed one by one.
void EncloseUnrotated(const SceneObject& object, std::optional<Rect>& bounds);

// What `EncloseUnrotated` finds for the object alone, kept until its tree changes: a step that moves one part of a long
// tree measures again only the objects on the way from that part up.
const std::optional<Rect>& KeptBounds(const SceneObject& object) {
    SceneObject::KeptBounds& kept = object.BoundsKept();
    const std::uint64_t stamp = object.TreeStamp();
    if (stamp == 0 || kept.treeStamp != stamp) {
        // The stamp is taken first, so that a change made while measuring leaves the result stale.
        kept.treeStamp = stamp;
        kept.rect.reset();
        EncloseUnrotated(object, kept.rect);
    }
    return kept.rect;
}

void EncloseUnrotated(const SceneObject& object, std::optional<Rect>& bounds) {
    if (Widget* widget = FindWidget(object); widget && widget->IsEnabled()) {
        const Rect rect = widget->LocalRect();
        for (const Vec2& corner : {rect.min, Vec2(rect.min.x, rect.max.y), rect.max, Vec2(rect.max.x, rect.min.y)}) {
            Add(corner, bounds);
        }
    }
    for (const SceneObject* child : object.Children()) {
        if (!child->IsActiveSelf()) continue;
        if (child->LocalRotation() != Quat()) {
            Enclose(*child, &object, bounds);
            continue;
        }
        const std::optional<Rect>& inner = KeptBounds(*child);
        if (!inner) continue;
        const Vec3 position = child->LocalPosition(), scale = child->LocalScale();
        const auto step = [&](Vec2 point) { return Vec2(position) + Vec2(scale) * point; };
        Add(step(inner->min), bounds);
        Add(step(inner->max), bounds);
    }
}

}  // namespace

Vec2 PivotOffset(Pivot pivot) {
    const int index = static_cast<int>(pivot);
    return Vec2(index % 3, 2 - index / 3) / 2.f;
}

KW_DEFINE_TYPE(Widget) {
    type.Field("size", &Widget::mSize);
    type.Field("pivot", &Widget::mPivot);
    type.Field("depth", &Widget::mDepth);
    type.Field("color", &Widget::mColor);
    type.Field("aspectLock", &Widget::mAspectLock);
    type.Field("hitBox", &Widget::mHitBox);
    type.Field("material", &Widget::mMaterial);
}

Rect Widget::RelativeBounds(const SceneObject& tree, const SceneObject& space) {
    std::optional<Rect> bounds;
    if (&tree == &space) {
        bounds = KeptBounds(tree);
    } else {
        Enclose(tree, &space, bounds);
    }
    return bounds.value_or(Rect());
}

Rect Widget::AbsoluteBounds(const SceneObject& tree) {
    std::optional<Rect> bounds;
    Enclose(tree, nullptr, bounds);
    return bounds.value_or(Rect{tree.Position(), tree.Position()});
}

void Widget::SetWidth(int width) {
    if (mAspectLock == AspectLock::BasedOnHeight) return;
    if (mAspect == 0) SetAspectLock(mAspectLock);
    const float side = std::max(width, 1);
    Resize({side, mAspectLock == AspectLock::Free ? mSize.y : std::max(std::round(side / mAspect), 1.f)});
}

void Widget::SetHeight(int height) {
    if (mAspectLock == AspectLock::BasedOnWidth) return;
    if (mAspect == 0) SetAspectLock(mAspectLock);
    const float side = std::max(height, 1);
    Resize({mAspectLock == AspectLock::Free ? mSize.x : std::max(std::round(side * mAspect), 1.f), side});
}

void Widget::SetSize(int width, int height) {
    Resize(Vec2(std::max(width, 1), std::max(height, 1)));
    mAspect = mSize.x / mSize.y;
}

void Widget::SetAspectLock(AspectLock lock) {
    mAspectLock = lock;
    if (lock == AspectLock::Free) return;
    const Vec2 size = glm::max(Size(), 1.f);
    mAspect = size.x / size.y;
}

void Widget::Resize(Vec2 size) {
    if (std::exchange(mSize, size) == size) return;
    MarkAsChanged();
    FitHitBox();
}

void Widget::MakePixelPerfect() {
    Owner().SetLocalPosition(glm::round(Owner().LocalPosition()));
}

Rect Widget::LocalRect() {
    const Vec2 size = Size();
    return {-PivotOffset() * size, (1.f - PivotOffset()) * size};
}

void Widget::SetDepth(int depth) {
    if (std::exchange(mDepth, depth) != depth) InvalidatePanels();
}

void Widget::SetColor(Color color) {
    if (std::exchange(mColor, color).WithAlpha(1) != color.WithAlpha(1)) mChanged = true;
    Panel::RequestRefresh();
}

void Widget::SetMaterial(std::shared_ptr<Material> material) {
    if (material == mMaterial) return;
    mMaterial = std::move(material);
    MarkAsChanged();
}

void Widget::SetShader(std::shared_ptr<Shader> shader) {
    SetMaterial(shader ? std::make_shared<Material>(std::move(shader)) : nullptr);
}

void Widget::SetHitBox(bool on) {
    mHitBox = on;
    FitHitBox();
}

void Widget::FitHitBox() {
    if (!mHitBox) return;
    BoxCollider& box = Owner().GetOrAddComponent<BoxCollider>();
    const Rect rect = LocalRect();
    box.centre = Vec3(rect.Centre(), box.centre.z);
    box.size = rect.Size();
}

void Widget::MarkAsChanged() {
    mChanged = true;
    Owner().MarkTreeChanged();
    Panel::RequestRefresh();
}

Panel* Widget::GetPanel() const {
    return Owner().GetComponentInParent<Panel>();
}

const DrawCall* Widget::GetDrawCall() const {
    return mVisible && mPanel && mDrawCall < mPanel->DrawCalls().size() ? &mPanel->DrawCalls()[mDrawCall] : nullptr;
}

void Widget::AddRenderCallback(OwnerRef owner, std::function<void(Material&)> callback) {
    mOnRender.Subscribe(owner, std::move(callback));
    if (!mRenderMaterial) mRenderMaterial = std::make_shared<Material>();
    MarkAsChanged();
}

void Widget::OnCreate() {
    FitHitBox();
}

void Widget::OnEnable() {
    InvalidatePanels();
}

void Widget::OnDisable() {
    InvalidatePanels();
    mPanel = nullptr;
    mGeometry.material.reset();
    mGeometry.texture.reset();
    mChanged = true;
    mVisible = false;
    ClearPkgTexture();
}

void Widget::OnDestroy() {
    ClearPkgTexture();
}

void Widget::OnParentChanged() {
    if (IsActiveAndEnabled()) InvalidatePanels();
}

void Widget::InvalidatePanels() {
    if (mPanel) mPanel->InvalidateWidgetList();
    if (Panel* panel = GetPanel()) panel->InvalidateWidgetList();
}

bool Widget::Refresh(bool panelShows, float pixelsPerWorldUnit) {
    const bool shows = panelShows && mColor.a >= kLeastAlpha;
    bool drawsDifferently = false;
    if (shows) {
        OnShow(pixelsPerWorldUnit);
        if (mChanged || (mGeometry.texture && mGeometry.texture->IsExpired())) drawsDifferently = Rebuild();
    }
    const bool visible = shows && mGeometry.texture;
    return std::exchange(mVisible, visible) != visible || drawsDifferently;
}

bool Widget::Rebuild() {
    const auto oldMaterial = std::exchange(mGeometry.material, mMaterial);
    const auto oldTexture = std::exchange(mGeometry.texture, nullptr);
    mGeometry.quads.clear();
    mChanged = false;
    Guarded(GetType().Name(), [this] {
        OnFill(mGeometry);
        FitHitBox();
    });

    if (mGeometry.quads.empty() || (mGeometry.texture && mGeometry.texture->IsExpired())) mGeometry.texture.reset();
    // A picture that was loaded again can have another size.
    Owner().MarkTreeChanged();
    mCulling = {};
    if (!mGeometry.quads.empty()) {
        const Vec2 first = mGeometry.quads.front().front().position;
        mGeometry.bounds = {first, first};
        for (const Quad& quad : mGeometry.quads) {
            for (const Vertex& vertex : quad)
                mGeometry.bounds = mGeometry.bounds.Union({vertex.position, vertex.position});
        }
    }
    if (mRenderMaterial) {
        mRenderMaterial->CopyFrom(mGeometry.material ? *mGeometry.material : *Material::Plain());
        mGeometry.material = mRenderMaterial;
    }
    return mGeometry.material != oldMaterial || mGeometry.texture != oldTexture;
}

}  // namespace kw
