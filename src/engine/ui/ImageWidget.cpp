/*
 * Turns one picture into the quads that cover a widget. OnFill asks the subclass for the picture,
 * works out the area to draw in, and lets QuadPainter stretch, tile, slice or fill it according to
 * the draw type. Flipping comes last and mirrors the finished vertices, so the painting code knows
 * nothing of it. The setters mark the widget as changed only when the value differs.
 */
#include "engine/ui/ImageWidget.h"

#include <array>
#include <numbers>
#include <utility>

namespace kw {
namespace {

// Tiles grow rather than become more than this along a side.
constexpr float kMostTiles = 128;

Vec2 LowBorder(Vec4 border) {
    return {border.x, border.y};
}

Vec2 HighBorder(Vec4 border) {
    return {border.z, border.w};
}

// A share of (0, 0) is the low corner and (1, 1) the high one. It serves positions and texture
// coordinates alike, which keeps the two cut in the same proportion.
Vec2 PointIn(const Rect& rect, Vec2 share) {
    return rect.min + rect.Size() * share;
}

Rect PartOf(const Rect& rect, const Rect& share) {
    return {PointIn(rect, share.min), PointIn(rect, share.max)};
}

// Covers rectangles with pieces of a picture, in one colour.
class QuadPainter {
public:
    QuadPainter(std::vector<Quad>& quads, Color color) : mQuads(quads), mColor(ToRgba8(color)) {}

    void Stretch(const Rect& area, const Rect& uv) {
        // An area without width or height adds nothing, so Slice can pass the patches of missing
        // borders without checking them.
        if (area.min.x < area.max.x && area.min.y < area.max.y) mQuads.push_back(MakeQuad({}, area, uv, mColor));
    }

    // From the bottom left; the last tiles are cut off.
    void Tile(const Rect& area, const Rect& uv, Vec2 tile) {
        // For an area 1024 wide and tiles of 2, the tiles become 8 wide, which makes 128 of them.
        tile = glm::max(tile, area.Size() / kMostTiles);
        // A side is zero here only if both the tile and the area have none. The division below
        // needs both sides positive.
        if (tile.x <= 0 || tile.y <= 0) return;
        const Vec2 count = area.Size() / tile;
        for (int row = 0; row < CeilToInt(count.y); ++row) {
            for (int column = 0; column < CeilToInt(count.x); ++column) {
                const Vec2 index(column, row);
                // An area 250 wide with tiles of 100 gives a count of 2.5 and three columns. The
                // last has a share of 0.5, so it is 50 wide and shows the left half of the
                // picture.
                const Vec2 share = glm::min(count - index, 1.f);
                Stretch({area.min + index * tile, area.min + (index + share) * tile}, PartOf(uv, {Vec2(0), share}));
            }
        }
    }

    // Borders that the area has no room for shrink together.
    void Slice(const Rect& area, const Rect& uv, Vec2 size, Vec4 border, PatchMode edges, PatchMode centre) {
        const Vec2 low = LowBorder(border), high = HighBorder(border);
        // Found for each axis by itself. Borders of 30 and 30 in a width of 40 give 40 / 60, so
        // each shrinks to 20 and the middle vanishes. The lower bound of 1 prevents a division by
        // zero where there is no border.
        const Vec2 fit = glm::min(area.Size() / glm::max(low + high, 1.f), 1.f);
        const std::array cuts{area.min, area.min + low * fit, area.max - high * fit, area.max};
        // These cuts use the borders at full size, without `fit`, so a shrunken border still shows
        // its whole part of the picture.
        const std::array uvCuts{uv.min, PointIn(uv, low / size), PointIn(uv, 1.f - high / size), uv.max};
        const Vec2 middle = size - low - high;

        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                const Rect patch{{cuts[x].x, cuts[y].y}, {cuts[x + 1].x, cuts[y + 1].y}};
                const Rect patchUv{{uvCuts[x].x, uvCuts[y].y}, {uvCuts[x + 1].x, uvCuts[y + 1].y}};
                // The sum is 0 for a corner, 1 for an edge and 2 for the centre, so corners are
                // always stretched. A hidden patch matches neither test below.
                const PatchMode mode = std::array{PatchMode::Stretch, edges, centre}[(x == 1) + (y == 1)];
                if (mode == PatchMode::Stretch) Stretch(patch, patchUv);
                if (mode == PatchMode::Tile) {
                    // An edge repeats only along its length. Across it the tile is as large as the
                    // patch, which gives a single row or column.
                    Tile(patch, patchUv, {x == 1 ? middle.x : patch.Size().x, y == 1 ? middle.y : patch.Size().y});
                }
            }
        }
    }

    void Fill(const Rect& area, const Rect& uv, FillDirection direction, float amount) {
        // Area and picture are cut by the same share, so filling uncovers the picture instead of
        // squeezing it. Down with 0.25 keeps y from 0.75 to 1, the top quarter.
        Rect share{Vec2(0), Vec2(1)};
        switch (direction) {
            case FillDirection::Right: share.max.x = amount; break;
            case FillDirection::Left: share.min.x = 1 - amount; break;
            case FillDirection::Up: share.max.y = amount; break;
            case FillDirection::Down: share.min.y = 1 - amount; break;
            case FillDirection::Clockwise: return Sweep(area, uv, amount, 1);
            case FillDirection::Anticlockwise: return Sweep(area, uv, amount, -1);
        }
        Stretch(PartOf(area, share), PartOf(uv, share));
    }

private:
    // One triangle for each eighth of the turn, so that none crosses a corner.
    void Sweep(const Rect& area, const Rect& uv, float amount, float sense) {
        // Corners lie at odd multiples of an eighth of a turn, so they fall on sector limits. An
        // amount of 0.3 gives an end of 2.4: two whole sectors and one of 0.4.
        constexpr int kSectors = 8;
        const auto at = [&](Vec2 share) { return Vertex{Vec3(PointIn(area, share), 0), PointIn(uv, share), mColor}; };
        const auto onRim = [&](float sector) {
            const float angle = sense * sector / kSectors * 2 * std::numbers::pi_v<float>;
            const Vec2 ray(std::sin(angle), std::cos(angle));
            // Dividing by the larger component pushes the ray out to the rim of the square. Sector
            // 0 gives (0, 1), the middle of the top side, and sector 1 gives the top right corner
            // when clockwise.
            return at(0.5f + 0.5f * ray / std::max(std::abs(ray.x), std::abs(ray.y)));
        };
        const float end = amount * kSectors;
        const Vertex centre = at(Vec2(0.5f));
        for (float sector = 0; sector < end; ++sector) {
            // The centre stands in two of the four corners, which reduces the quad to one
            // triangle.
            mQuads.push_back({centre, onRim(sector), onRim(std::min(sector + 1, end)), centre});
        }
    }

    std::vector<Quad>& mQuads;
    Rgba8 mColor;
};

}  // namespace

KW_DEFINE_TYPE(ImageWidget) {
    type.Field("type", &ImageWidget::mType);
    type.Field("flip", &ImageWidget::mFlip);
    type.Field("fillDirection", &ImageWidget::mFillDirection);
    type.Field("fillAmount", &ImageWidget::mFillAmount);
    type.Field("edges", &ImageWidget::mEdges);
    type.Field("centre", &ImageWidget::mCentre);
}

DrawType ImageWidget::GetDrawType() {
    // The picture is asked for only when no type was set.
    return mType ? *mType : DrawTypeFor(GetPicture());
}

DrawType ImageWidget::DrawTypeFor(const Picture& picture) const {
    return mType.value_or(picture.border == Vec4(0) ? DrawType::Simple : DrawType::Sliced);
}

void ImageWidget::SetFlip(Flip flip) {
    if (std::exchange(mFlip, flip) != flip) MarkAsChanged();
}

void ImageWidget::SetFillAmount(float amount) {
    // Both sides are clamped, so asking for 1.5 when the amount is already 1 does not mark the
    // widget.
    if (std::exchange(mFillAmount, Clamp01(amount)) != Clamp01(amount)) MarkAsChanged();
}

void ImageWidget::SetDrawRegion(const Rect& region) {
    if (std::exchange(mDrawRegion, region) != region) MarkAsChanged();
}

Vec2 ImageWidget::Size() {
    const Vec2 given = GivenSize();
    // With a picture of 200 by 50, a given width of 100 and no height, the result is 100 by 25.
    // Without a texture there are no proportions to go by, and the given size is returned even if
    // incomplete.
    if (given.x > 0 && given.y > 0) return given;
    const Picture picture = GetPicture();
    if (!picture.texture) return given;
    if (given.x > 0) return picture.size * (given.x / picture.size.x);
    if (given.y > 0) return picture.size * (given.y / picture.size.y);
    return picture.size;
}

void ImageWidget::MakePixelPerfect() {
    Widget::MakePixelPerfect();
    const Picture picture = GetPicture();
    const DrawType type = DrawTypeFor(picture);
    if (!picture.texture || type == DrawType::Tiled) return;
    // Sliced and advanced pictures without borders have nothing to stretch between, so they take
    // the picture's size as simple ones do.
    if (type == DrawType::Simple || type == DrawType::Filled || picture.border == Vec4(0)) {
        const Vec2 size = PixelPerfectSize(picture);
        SetSize(RoundToInt(size.x), RoundToInt(size.y));
    }
}

Rect ImageWidget::RegionOf(const Rect& area, const Rect& region, Vec4 border) {
    // Borders are limited to the area, so the room left for the region cannot be negative. In an
    // area from 0 to 100 with borders of 10 and 10, a region from 0.25 to 0.5 gives 20 to 60: both
    // borders and a quarter of the 80 between them.
    const Vec2 borders = glm::min(LowBorder(border) + HighBorder(border), area.Size());
    const Vec2 room = area.Size() - borders;
    return {area.min + room * region.min, area.min + borders + room * region.max};
}

Rect ImageWidget::DrawingArea(const Picture& picture) {
    return RegionOf(LocalRect(), mDrawRegion, picture.border);
}

void ImageWidget::OnFill(Geometry& geometry) {
    const Picture picture = GetPicture();
    if (!picture.texture) return;
    geometry.texture = picture.texture;

    const Rect area = DrawingArea(picture);
    // Alpha is left at 1 because Panel::Submit multiplies the widget's alpha in when it places the
    // quads. Baked in here, it would count twice.
    QuadPainter painter(geometry.quads, GetColor().WithAlpha(1));
    switch (DrawTypeFor(picture)) {
        case DrawType::Simple: painter.Stretch(area, picture.uv); break;
        case DrawType::Tiled: painter.Tile(area, picture.uv, picture.size); break;
        // The amount is also a registered field, so it need not have passed through the clamp in
        // SetFillAmount.
        case DrawType::Filled: painter.Fill(area, picture.uv, mFillDirection, Clamp01(mFillAmount)); break;
        case DrawType::Sliced:
            painter.Slice(area, picture.uv, picture.size, picture.border, PatchMode::Stretch, PatchMode::Stretch);
            break;
        case DrawType::Advanced: painter.Slice(area, picture.uv, picture.size, picture.border, mEdges, mCentre); break;
    }

    for (const int axis : {0, 1}) {
        if (!IsFlipped(axis)) continue;
        for (Quad& quad : geometry.quads) {
            // Mirrors about the middle of the drawing area, not of the widget: in an area from 10
            // to 50, a vertex at 20 goes to 40. Texture coordinates stay with their vertices,
            // which is what turns the picture round.
            for (Vertex& vertex : quad) vertex.position[axis] = area.min[axis] + area.max[axis] - vertex.position[axis];
        }
    }
}

}  // namespace kw
