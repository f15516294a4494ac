#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/scene/Layers.h"

namespace kw {

class Camera;

inline Rgba8 ToRgba8(const Color& color) {
    const auto byte = [](float channel) { return static_cast<std::uint8_t>(Clamp01(channel) * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

struct Vertex {
    Vec3 position;  // in the world
    Vec2 uv;
    Rgba8 color;
};

// Bottom left, top left, top right, bottom right; drawn from both sides as the triangles 0-1-2 and 2-3-0.
using Quad = std::array<Vertex, 4>;

// A rectangle in the xy plane of `space`.
inline Quad MakeQuad(const Affine& space, const Rect& area, const Rect& uv, Rgba8 color) {
    const Vec3 left = space.origin + space.x * area.min.x, right = space.origin + space.x * area.max.x;
    const Vec3 bottom = space.y * area.min.y, top = space.y * area.max.y;
    return {{{left + bottom, uv.min, color},
             {left + top, {uv.min.x, uv.max.y}, color},
             {right + top, uv.max, color},
             {right + bottom, {uv.max.x, uv.min.y}, color}}};
}

// A rectangle outside which nothing shows.
struct ClipRegion {
    // `area` lies in the xy plane of `space`; things fade out over `softness` inside its edges, in the same units.
    ClipRegion(const Affine& space, const Rect& area, Vec2 softness = {});

    bool operator==(const ClipRegion&) const = default;

    // World (x, y, 1) dotted with these gives -1 to 1 across the rectangle.
    Vec3 toX, toY;
    Vec2 sharpness;
};

// What quads are drawn with. The material and the texture must outlive this frame's drawing; the regions are copied.
struct DrawState {
    // More nested regions than this are not honoured.
    static constexpr int kMaxClips = 3;

    const Material* material = nullptr;  // null: the plain one
    const Texture* texture = nullptr;    // null: the material's, or else white
    std::span<const ClipRegion> clips;   // innermost first
};

// The drawing order, back to front. What ties on all four is drawn in the order in which it was added.
struct SortKey {
    SortingLayer layer = SortingLayer::Default;
    int order = 0;
    int renderQueue = Material::kDefaultRenderQueue;
    // Sorted as the camera says. Quads whose key lies outside its depth range are not drawn.
    Vec3 position;
};

// Everything that one camera draws in one frame: gathered, sorted, and merged into as few draw calls as the order
// allows. Its storage is reused, so a steady frame allocates nothing.
class DrawList {
public:
    // Neighbours whose materials draw alike share a call, even across this many textures.
    static constexpr int kMaxTextures = 2;
    // What 16-bit indices reach.
    static constexpr std::size_t kMaxQuadsPerCall = 16384;

    struct Call {
        const Material* material = nullptr;
        std::array<const Texture*, kMaxTextures> textures{};
        int textureCount = 0;
        std::span<const ClipRegion> clips;
        std::size_t firstQuad = 0;
        std::size_t quadCount = 0;
    };

    // A vertex as the driver gets it.
    struct SortedVertex {
        Vertex vertex;
        glm::u8vec4 cornerAndSlot;  // x and y: which corner of its quad; z: which of the call's textures
    };

    // Gives room for that many quads, to be filled before the next call on this list.
    std::span<Quad> AddQuads(const DrawState& state, const SortKey& key, std::size_t count);

    // Null for what is drawn straight onto the screen.
    const Camera* GetCamera() const { return mCamera; }

    void Begin(const Camera* camera);
    void Finish();

    // Valid from `Finish` to the next `Begin`.
    std::span<const Call> Calls() const { return mCalls; }
    std::span<const SortedVertex> Vertices() const { return std::span(mVertices).first(mSortedQuads * 4); }

private:
    struct Item {
        const Material* material;
        const Texture* texture;
        std::uint32_t firstClip, clipCount;
        std::uint32_t firstQuad, quadCount;
    };

    // An item's place in the order, packed so that two integer comparisons decide.
    struct Rank {
        std::uint64_t layerOrderQueue;
        std::uint64_t distanceAndIndex;

        auto operator<=>(const Rank&) const = default;
    };

    // A software renderer reads all of a call's textures for every pixel, so large things share theirs with no other.
    bool IsLarge(const Item& item) const;
    // Continues the last call if it can take the item, or else starts one. Gives the slot of the item's texture.
    int JoinCall(const Item& item);
    // Moves as many of the item's quads into a call as fit there.
    void Emit(Item& item);

    const Camera* mCamera = nullptr;
    Vec3 mEye, mForward, mSortAxis;
    float mNear = 0, mFar = 0;
    float mLargeArea = 0;
    bool mKeepsOneTexture = false;  // of the last call

    std::vector<Item> mItems;
    std::vector<Rank> mRanks;
    std::vector<ClipRegion> mClips;
    std::vector<Call> mCalls;
    // These two only grow; the counts say how much of them is in use.
    std::vector<Quad> mQuads;
    std::vector<SortedVertex> mVertices;
    std::size_t mAddedQuads = 0;
    std::size_t mSortedQuads = 0;
};

}  // namespace kw
