/*
 * Gathers one camera's quads for a frame, sorts them and merges neighbours into draw calls.
 * `AddQuads` records each batch as an item and a rank; `Finish` sorts only the small ranks, then
 * copies the quads in that order into the vertex array, opening calls as needed. The calls keep
 * spans into the stored clip regions, so nothing may be added between `Finish` and the next
 * `Begin`.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace kw {
namespace {

constexpr std::uint32_t kSignBit = 1u << 31;
constexpr int kQueueBits = 24;
// Of a square as high as the view.
constexpr float kLargeShare = 0.04f;

std::uint64_t PackLayerOrderQueue(const SortKey& key) {
    // Flipping the sign bit lets signed orders compare as unsigned ones: -1 becomes 0x7FFFFFFF and
    // 0 becomes 0x80000000. The layer ends up in the top 8 bits, the order in the next 32 and the
    // queue in the low 24, clamped so that it cannot spill into the order.
    const std::uint64_t order = static_cast<std::uint32_t>(key.order) ^ kSignBit;
    const std::uint64_t queue = std::clamp(key.renderQueue, 0, (1 << kQueueBits) - 1);
    return (static_cast<std::uint64_t>(key.layer) << 32 | order) << kQueueBits | queue;
}

// Bits that rise as the distance falls.
std::uint64_t PackFarthestFirst(float distance) {
    // The bits of positive floats rise with their value, so they are inverted: 2 gives 0x3FFFFFFF
    // and 1 gives 0x407FFFFF, which puts 2 first. Negative floats already rise as they fall, and
    // their sign bit puts them after the positive ones. Turning -0 into 0 makes the two tie.
    const auto bits = std::bit_cast<std::uint32_t>(distance == 0 ? 0.f : distance);
    return bits & kSignBit ? bits : ~bits ^ kSignBit;
}

// The vector never shrinks and keeps what earlier frames wrote, so the claimed part must be
// overwritten. Growing may move the storage, which ends earlier spans.
template <class T>
std::span<T> Claim(std::vector<T>& storage, std::size_t first, std::size_t count) {
    if (storage.size() < first + count) storage.resize(first + count);
    return std::span(storage).subspan(first, count);
}

}  // namespace

ClipRegion::ClipRegion(const Affine& space, const Rect& area, Vec2 softness) {
    constexpr float kHardEdge = 1e4f;
    const Vec2 half = area.Size() / 2.f;
    const Vec2 x = Vec2(space.x) * half.x, y = Vec2(space.y) * half.y;
    const float determinant = x.x * y.y - x.y * y.x;
    if (determinant == 0 || half.x < 0 || half.y < 0) return;  // with no sharpness, nothing shows

    const Vec2 centre = space.Point({area.Centre(), 0});
    const auto axis = [centre](Vec2 row) { return Vec3(row, -glm::dot(row, centre)); };
    // These two rows invert the matrix whose columns are the half edges x and y, and the third
    // component brings the centre to 0. With half edges (2, 0) and (0, 1) around (3, 0), `toX` is
    // (0.5, 0, -1.5), so a world x of 5 gives 1.
    toX = axis(Vec2(y.y, -y.x) / determinant);
    toY = axis(Vec2(-x.y, x.x) / determinant);
    // Half the size counted in softness widths: 50 over 10 gives 5. No softness gives 10000
    // instead of a division by zero, as `half` is above zero by now.
    sharpness = half / glm::max(softness, half / kHardEdge);
}

void DrawList::Begin(const Camera* camera) {
    mCamera = camera;
    mEye = camera ? camera->Owner().Position() : Vec3();
    mForward = camera ? camera->Forward() : Vec3();
    mSortAxis = camera ? camera->sortAxis.value_or(mForward) : Vec3();
    mNear = camera ? camera->NearDistance() : 0;
    mFar = camera ? camera->farPlane : 0;
    // The view is 2 * halfHeight high, so for a half height of 5 the square is 100 and the limit
    // 4. Without a camera the limit is 0, and whatever has area in x and y counts as large.
    mLargeArea = camera ? kLargeShare * 4 * camera->halfHeight * camera->halfHeight : 0;

    mItems.clear();
    mRanks.clear();
    mClips.clear();
    mCalls.clear();
    mAddedQuads = mSortedQuads = 0;
}

std::span<Quad> DrawList::AddQuads(const DrawState& state, const SortKey& key, std::size_t count) {
    const std::span<Quad> quads = Claim(mQuads, mAddedQuads, count);
    const float depth = glm::dot(key.position - mEye, mForward);
    // Written as a negation so that a NaN depth is refused too. The caller still gets room to
    // write in, but the count stays, so the next batch reuses it. Without a camera, depth and both
    // limits are 0 and finite positions pass.
    if (count == 0 || !(depth >= mNear && depth <= mFar)) return quads;

    const Material* material = state.material ? state.material : Material::Plain().get();
    const Texture* texture = state.texture ? state.texture : material->MainTexture().get();
    const std::span clips = state.clips.first(std::min<std::size_t>(state.clips.size(), DrawState::kMaxClips));

    const std::uint64_t distance = PackFarthestFirst(glm::dot(key.position, mSortAxis));
    // The item's index fills the low half, so equal distances keep the order of adding and the
    // rank leads back to its item.
    mRanks.push_back({PackLayerOrderQueue(key), distance << 32 | mItems.size()});
    mItems.push_back({material, texture ? texture : Texture::White().get(), static_cast<std::uint32_t>(mClips.size()),
                      static_cast<std::uint32_t>(clips.size()), static_cast<std::uint32_t>(mAddedQuads),
                      static_cast<std::uint32_t>(count)});
    mClips.insert(mClips.end(), clips.begin(), clips.end());
    mAddedQuads += count;
    return quads;
}

void DrawList::Finish() {
    std::ranges::sort(mRanks);
    // Made in one go, before `Emit` starts to write through pointers into it.
    Claim(mVertices, 0, mAddedQuads * 4);
    for (const Rank& rank : mRanks) {
        // The cast drops the distance and leaves the index. `Emit` counts the copy down, so 40000
        // quads that start a new call are split into 16384, 16384 and 7232.
        Item rest = mItems[static_cast<std::uint32_t>(rank.distanceAndIndex)];
        while (rest.quadCount > 0) Emit(rest);
    }
}

bool DrawList::IsLarge(const Item& item) const {
    float area = 0;
    for (const Quad& quad : std::span(mQuads).subspan(item.firstQuad, item.quadCount)) {
        const Vec3 diagonal = quad[2].position - quad[0].position;
        area += std::abs(diagonal.x * diagonal.y);
    }
    return area > mLargeArea;
}

int DrawList::JoinCall(const Item& item) {
    const std::span<const ClipRegion> clips = std::span(mClips).subspan(item.firstClip, item.clipCount);
    // A shader with properties may measure in the texels of its one texture.
    const bool needsOneTexture = !item.material->Values().empty() || IsLarge(item);
    if (Call* call = mCalls.empty() ? nullptr : &mCalls.back();
        call && call->quadCount < kMaxQuadsPerCall && std::ranges::equal(call->clips, clips) &&
        (call->material == item.material || call->material->DrawsLike(*item.material)) &&
        (!needsOneTexture || call->textureCount == 1)) {
        for (int slot = 0; slot < call->textureCount; ++slot) {
            if (call->textures[slot] != item.texture) continue;
            // The demand stays with the call, so a later small item with another texture cannot
            // add a second one.
            mKeepsOneTexture |= needsOneTexture;
            return slot;
        }
        if (call->textureCount < kMaxTextures && !needsOneTexture && !mKeepsOneTexture) {
            call->textures[call->textureCount] = item.texture;
            return call->textureCount++;
        }
    }
    mCalls.push_back({item.material, {item.texture}, 1, clips, mSortedQuads});
    mKeepsOneTexture = needsOneTexture;
    return 0;
}

void DrawList::Emit(Item& item) {
    const auto slot = static_cast<std::uint8_t>(JoinCall(item));
    Call& call = mCalls.back();
    // `JoinCall` never leaves a full call at the back, so at least one quad is moved and the loop
    // in `Finish` ends.
    const auto count = std::min(item.quadCount, static_cast<std::uint32_t>(kMaxQuadsPerCall - call.quadCount));
    SortedVertex* vertex = &mVertices[mSortedQuads * 4];
    for (const Quad& quad : std::span(mQuads).subspan(item.firstQuad, count)) {
        *vertex++ = {quad[0], {0, 0, slot, 0}};
        *vertex++ = {quad[1], {0, 1, slot, 0}};
        *vertex++ = {quad[2], {1, 1, slot, 0}};
        *vertex++ = {quad[3], {1, 0, slot, 0}};
    }
    call.quadCount += count;
    mSortedQuads += count;
    item.firstQuad += count;
    item.quadCount -= count;
}

}  // namespace kw
