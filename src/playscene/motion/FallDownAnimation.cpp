/*
 * Moves an item's object down a queue of cell positions with growing speed. Gravity feeds the
 * queue through AppendFallTo, and Update steps the state from hanging to falling. Fall consumes
 * one target after another until the queue is empty, then Land snaps the item into place and
 * informs it, its listener and the item below. The hold in mFall keeps the board counting the fall
 * until Abandon releases it, on landing or otherwise.
 */
#include "playscene/motion/FallDownAnimation.h"

#include <algorithm>

#include "board/Board.h"
#include "board/blocks/AbstractBlock.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "foundation/UpdateOrder.h"
#include "playscene/motion/FallDownListener.h"
#include "playscene/views/BoardFooter.h"

namespace kw {
namespace {

// In world units and seconds.
constexpr float kStartSpeed = 0.8f;
// From the start speed of 0.8 at an acceleration of 10, this limit is reached after 0.4 seconds.
constexpr float MaxCrashSpeed = 4.8f;
constexpr float Acceleration = 10;
// However long a frame is, it carries an item at most this share of a cell past its next target.
constexpr float kMaxOverrun = 0.25f;
// Cells that the clip reaches on either side of its column and below the board, so that it only ever cuts the top.
constexpr float kClipReach = kMaxBoardSize + 2;

}  // namespace

KW_DEFINE_TYPE(FallDownAnimation) {
    type.UpdateOrder(UpdateOrder::kFallMotion);
}

void FallDownAnimation::AppendFallTo(AbstractBlock& item, BlockSpace& cell) {
    if (!mIsFalling()) {
        mCurrentBlock = item;
        // The first target is set here as well as queued, so that a Cancel during the hang already
        // has a cell to land on.
        mCurrentTarget = cell.mFrozenLocalPosition;
        mFallState = FallState::NotStarted;
        mFall = cell.CurrentBoard().AddOneFall();
        ClipToOpening(cell);
        SetEnabled(true);
    }
    mCurrentSpeed = kStartSpeed;
    mRoutesMove.push_back(cell.mFrozenLocalPosition);
    item.OnFallDownUpdated();
}

void FallDownAnimation::Cancel() {
    if (mIsFalling()) Land();
}

// Land calls this too and afterwards still reads the target, speed and item, so these are left as
// they are.
void FallDownAnimation::Abandon() {
    mFallState = FallState::Idle;
    mRoutesMove.clear();
    mFall.Release();
    Unclip();
    SetEnabled(false);
}

void FallDownAnimation::ClipToOpening(const BlockSpace& cell) {
    SceneObject* space = Owner().Parent();
    const BlockSpaceGrid& grid = cell.CurrentBoard().CurrentBlockSpaceGrid;
    const BlockSpace* top = nullptr;
    // Searches down from the highest row for the column's topmost normal cell. Without one, or
    // without a parent object, nothing is clipped.
    for (int y = grid.YLength() - 1; y >= 0 && !top; --y) {
        const BlockSpace* candidate = grid.GetBlockSpace(cell.X, y);
        if (candidate && candidate->GetIsNormal()) top = candidate;
    }
    if (!space || !top) return;

    const float cellSize = BoardFooter::CellWorldSize() / space->WorldScale().y;
    // The upper edge of that cell in the parent's units: a centre at 4 with a cell size of 1 gives
    // 4.5.
    const float opening = top->mFrozenLocalPosition.y + cellSize / 2;
    const Vec2 centre(cell.mFrozenLocalPosition.x, opening);
    const Rect area{centre - Vec2(kClipReach * cellSize, 2 * kClipReach * cellSize),
                    centre + Vec2(kClipReach * cellSize, 0)};
    for (Renderer* renderer : Owner().GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        renderer->ClipTo(*space, area);
    }
}

void FallDownAnimation::Unclip() {
    for (Renderer* renderer : Owner().GetComponentsInChildren<Renderer>(Search::IncludeInactive)) renderer->Unclip();
}

void FallDownAnimation::Update() {
    switch (mFallState) {
        case FallState::Idle: break;
        case FallState::NotStarted: mFallState = FallState::StartFalling; break;
        case FallState::StartFalling:
            TakeNextTarget();
            mFallState = FallState::Falling;
            if (FallDownListener* listener = mCurrentBlock->GetFallListener()) listener->StartFall();
            break;
        case FallState::Falling: Fall(); break;
    }
}

// Needs a queued target. AppendFallTo queues one before the fall starts, and Fall tests for an
// empty queue first.
void FallDownAnimation::TakeNextTarget() {
    mCurrentTarget = mRoutesMove.front();
    mRoutesMove.erase(mRoutesMove.begin());
}

void FallDownAnimation::Fall() {
    // Speeds are in world units but positions are local, so each distance is divided by the
    // parent's scale.
    const float localPerWorld = Owner().Parent() ? 1 / Owner().Parent()->WorldScale().y : 1;
    Vec3 position = Owner().LocalPosition();
    position.y -= mCurrentSpeed * Time::Delta() * localPerWorld;
    mCurrentSpeed = std::min(mCurrentSpeed + Acceleration * Time::Delta(), MaxCrashSpeed);

    // At most one target is passed in a frame. With cells of size 1 and a next target of 3, a long
    // frame that reaches 2.1 is pulled back to 2.75, and the following frame goes on from there.
    if (position.y < mCurrentTarget.y) {
        if (mRoutesMove.empty()) return Land();
        TakeNextTarget();
        position.y =
            std::max(position.y, mCurrentTarget.y - kMaxOverrun * BoardFooter::CellWorldSize() * localPerWorld);
    }
    Owner().SetLocalPosition(position);
}

void FallDownAnimation::Land() {
    // The fall is closed before anyone is told, so a callback that appends a new fall starts it
    // from Idle instead of extending this one.
    Abandon();
    Owner().SetLocalPosition(mCurrentTarget);

    AbstractBlock& item = *mCurrentBlock;
    item.mIsFalling = item.mIsFilledNewly = false;
    if (FallDownListener* listener = item.GetFallListener()) listener->EndFall(mCurrentSpeed);
    item.OnFallDownEnded();

    const BlockSpace* cell = item.CurrentBlockSpace();
    // The item may have no cell by now, and the cell below may be missing or empty; then nobody
    // feels the impact.
    if (cell && cell->BelowCell && cell->BelowCell->HasBlock()) cell->BelowCell->CurrentBlock()->ReactToUpperFall();
}

}  // namespace kw
