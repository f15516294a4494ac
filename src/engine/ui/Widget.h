#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace kw {

class Panel;
struct DrawCall;

// clang-format off
enum class Pivot {
    TopLeft, Top, TopRight,
    Left, Center, Right,
    BottomLeft, Bottom, BottomRight,
};
// clang-format on

// From (0, 0) at the bottom left to (1, 1) at the top right.
Vec2 PivotOffset(Pivot pivot);

// Which side follows when the other is set.
enum class AspectLock { Free, BasedOnWidth, BasedOnHeight };

// A rectangle that its panel draws and orders: by depth, then as in the hierarchy. This base draws nothing and serves
// as a hit area or a placeholder. Geometry is kept in local units, so moving or fading a widget does not rebuild it.
class Widget : public Component {
    KW_TYPE(Widget, Component);

public:
    // Anything clearer is neither drawn nor hit.
    static constexpr float kLeastAlpha = 0.001f;

    // Around the enabled widgets on and under `tree`: in the local units of `space`, or in the world. Without any, the
    // rectangle is empty and lies at the origin of that space, or at the tree.
    static Rect RelativeBounds(const SceneObject& tree, const SceneObject& space);
    static Rect RelativeBounds(const SceneObject& tree) { return RelativeBounds(tree, tree); }
    static Rect AbsoluteBounds(const SceneObject& tree);

    // A side that was never given follows the content.
    virtual Vec2 Size() { return mSize; }
    int Width() { return RoundToInt(Size().x); }
    int Height() { return RoundToInt(Size().y); }
    // These two honour the aspect lock; `SetSize` sets the ratio that it keeps. No side gets shorter than 1.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);
    // Keeps the ratio of this moment.
    void SetAspectLock(AspectLock lock);

    // Puts the object on whole units and, where there is a picture, takes its natural size.
    virtual void MakePixelPerfect();

    Vec2 PivotOffset() const { return kw::PivotOffset(mPivot); }
    Rect LocalRect();

    int Depth() const { return mDepth; }
    void SetDepth(int depth);

    // Unlike a panel's, a widget's alpha does not reach its children.
    Color GetColor() const { return mColor; }
    void SetColor(Color color);
    float Alpha() const { return mColor.a; }
    void SetAlpha(float alpha) { SetColor(mColor.WithAlpha(Clamp01(alpha))); }

    // Each of the two replaces the other; with neither, the plain shader draws.
    const std::shared_ptr<Material>& GetMaterial() const { return mMaterial; }
    void SetMaterial(std::shared_ptr<Material> material);
    void SetShader(std::shared_ptr<Shader> shader);

    // While on, the object has a box collider that follows the widget's rectangle.
    void SetHitBox(bool on);
    // Makes and fits that collider now, for those who need it before the widget's creation callback has run.
    void FitHitBox();

    // Has the texture asked for and the geometry built again before the widget is next drawn.
    void MarkAsChanged();

    Panel* GetPanel() const;
    // Null while the widget is not drawn; good until the panels are next refreshed.
    const DrawCall* GetDrawCall() const;

    // Gives the widget a draw call of its own, and calls back with that call's copy of the material before each render.
    void AddRenderCallback(OwnerRef owner, std::function<void(Material&)> callback);

protected:
    // What a widget is drawn as. Without a texture it is not drawn.
    struct Geometry {
        std::shared_ptr<Material> material;
        std::shared_ptr<Texture> texture;
        std::vector<Quad> quads;  // in local units; the widget's alpha is applied later
        Rect bounds;              // around the quads
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnParentChanged() override;

    // Gets the widget's material, no texture and no quads.
    virtual void OnFill(Geometry& /*geometry*/) {}

    // Called before each frame in which the widget shows, with the real pixels that a world unit covers.
    virtual void OnShow(float /*pixelsPerWorldUnit*/) {}

    // The widget was disabled or destroyed, and has let go of the texture that it drew.
    virtual void ClearPkgTexture() {}

    // 0 for a side that follows the content.
    Vec2 GivenSize() const { return mSize; }

private:
    friend class Panel;

    // True when the draw calls have to be refilled.
    bool Refresh(bool panelShows, float pixelsPerWorldUnit);
    bool Rebuild();
    void Resize(Vec2 size);
    void InvalidatePanels();

    Vec2 mSize;
    Pivot mPivot = Pivot::Center;
    int mDepth = 0;
    Color mColor;
    AspectLock mAspectLock = AspectLock::Free;
    bool mHitBox = false;
    std::shared_ptr<Material> mMaterial;

    float mAspect = 0;  // width over height; 0 until it is known
    Event<Material&> mOnRender;
    std::shared_ptr<Material> mRenderMaterial;  // only with render callbacks

    Geometry mGeometry;
    Ref<Panel> mPanel;  // the one that lists it
    int mTreeOrder = 0;
    std::size_t mDrawCall = 0;
    bool mChanged = true;
    bool mVisible = false;

    // Whether its panel's clip areas hide it whole, as last found, and for what: its world transform and the areas.
    // Across each axis of each area the test needs the middle and the spread of the geometry's bounds; all but the
    // origin's share of the middle follow from the widget's own axes, so a widget that has only moved since, as those
    // of a dragged page have, tests again only where its origin lies.
    struct Culling {
        std::uint64_t worldStamp = 0;
        std::uint64_t clipsStamp = 0;
        bool isHidden = false;
        Vec3 x, y;  // the widget's axes in the world that the spans below were found for
        struct Span {
            float middle = 0, spread = 0;
        };
        std::array<Span, 2 * DrawState::kMaxClips> spans;
    } mCulling;
};

}  // namespace kw
