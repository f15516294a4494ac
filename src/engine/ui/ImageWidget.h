#pragma once

#include <optional>

#include "engine/ui/Widget.h"

namespace kw {

enum class DrawType { Simple, Sliced, Tiled, Filled, Advanced };
enum class Flip { Nothing, Horizontally, Vertically, Both };

// Where a filled picture grows to. The two turning ones start at the top.
enum class FillDirection { Right, Left, Up, Down, Clockwise, Anticlockwise };

// How the advanced type covers a part between the corners.
enum class PatchMode { Stretch, Tile, Hide };

// Base of the widgets that show one picture.
class ImageWidget : public Widget {
    KW_TYPE(ImageWidget, Widget);

public:
    // Unless the template says: sliced for a picture with a border, simple for any other.
    DrawType GetDrawType();
    void SetFlip(Flip flip);

    void SetFillAmount(float amount);

    // The share of the rectangle that the picture is squeezed into, from (0, 0) to (1, 1). Borders keep their size.
    const Rect& DrawRegion() const { return mDrawRegion; }
    void SetDrawRegion(const Rect& region);

    // With one side given, the other keeps the picture's proportions.
    Vec2 Size() override;

    // Leaves the size of what is tiled, or stretched between borders.
    void MakePixelPerfect() override;

protected:
    struct Picture {
        std::shared_ptr<Texture> texture;  // null: there is nothing to show
        Rect uv;
        Vec2 size;    // natural, in local units
        Vec4 border;  // left, bottom, right and top, in local units
    };

    ImageWidget() = default;

    virtual Picture GetPicture() = 0;
    virtual Vec2 PixelPerfectSize(const Picture& picture) const { return picture.size; }
    virtual Rect DrawingArea(const Picture& picture);

    void OnFill(Geometry& geometry) override;

    DrawType DrawTypeFor(const Picture& picture) const;
    bool IsFlipped(int axis) const { return (static_cast<int>(mFlip) >> axis & 1) != 0; }
    static Rect RegionOf(const Rect& area, const Rect& region, Vec4 border);

private:
    std::optional<DrawType> mType;
    Flip mFlip = Flip::Nothing;
    FillDirection mFillDirection = FillDirection::Right;
    float mFillAmount = 1;
    PatchMode mEdges = PatchMode::Stretch;
    PatchMode mCentre = PatchMode::Stretch;
    Rect mDrawRegion{Vec2(0), Vec2(1)};
};

}  // namespace kw
