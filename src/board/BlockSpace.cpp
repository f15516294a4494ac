/*
 * Keeps one cell's item and covers in step with what the player sees and hears. Each change to a
 * cover alters the state first, then plays the sound, then tells the view if there is one. The
 * board hears of a cover only when its last layer goes, and by then the cell no longer has it.
 */
#include "board/BlockSpace.h"

#include "board/level/Level.h"
#include "engine/core/Time.h"
#include "foundation/AudioSourceMgr.h"
#include "items/powerups/SpecialItem.h"
#include "playscene/views/BlockSpaceUi.h"

namespace kw {
namespace {

constexpr int kBubbleScore = 500;

constexpr int kBubbleBurstSound = 584;
constexpr int kBubbleLayerSound = 585;
constexpr int kJailBreakSound = 604;
constexpr int kJailLayerSound = 605;
constexpr int kBagToggleSound = 631;
constexpr int kBagBurstSound = 632;

void PlayBagSound(int id) {
    AudioSourceMgr::PlaySound(id, false, 0, AudioSourceMgr::PlayMode::Single);
}

}  // namespace

Board& BlockSpace::CurrentBoard() const {
    return mOwnerGrid.CurrentBoard;
}

AbstractBlock* BlockSpace::CurrentBlock() const {
    return mBlockObject.Get();
}

SpecialItem* BlockSpace::CurrentSpecialItem() const {
    return mBlockObject && mBlockObject->IsSpecialItem() ? dynamic_cast<SpecialItem*>(CurrentBlock()) : nullptr;
}

void BlockSpace::SetCurrentBlock(AbstractBlock* block) {
    AbstractBlock* old = CurrentBlock();
    if (block == old) return;
    mBlockObject = block;
    // The old item's link is cleared only while it still stands here. An item that was already
    // given another cell must keep that link, or it would lose its new place.
    if (old && old->StandsIn(*this)) old->SetCurrentBlockSpace(nullptr);
    if (block) block->SetCurrentBlockSpace(this);
}

Direction BlockSpace::GetDirectionTo(const BlockSpace* other) const {
    using enum Direction;
    // Indexed by column, then row: 0 when this cell has the smaller coordinate, 1 when they are
    // equal, 2 when it has the larger. Seen from (1, 7), the cell (4, 2) gives [2][0], RightDown.
    static constexpr Direction kSides[3][3] = {{LeftDown, Left, LeftUp}, {Down, None, Up}, {RightDown, Right, RightUp}};
    const auto side = [](int own, int others) { return 1 + (own > others) - (own < others); };
    return other ? kSides[side(X, other->X)][side(Y, other->Y)] : None;
}

bool BlockSpace::CanItemFallFromThisCell() const {
    return !mBlockObject || mBlockObject->CanFall();
}

BusyHold BlockSpace::RejectsFallInside() {
    return mCanItemsFallInside.Raise(CurrentBoard().mCurrentLevel);
}

void BlockSpace::RemoveBubbleLayer() {
    if (!HasBubble()) return;
    // From 2 layers, the first call leaves 1 and only changes the look; the second leaves 0 and
    // goes on to the burst.
    if (--mWaffleLayerCount > 0) {
        AudioSourceMgr::PlaySound(kBubbleLayerSound);
        if (CurrentBlockSpaceUi) CurrentBlockSpaceUi->TransformToBubbleLayer();
        return;
    }
    AudioSourceMgr::PlaySound(kBubbleBurstSound);
    if (CurrentBlockSpaceUi) CurrentBlockSpaceUi->PlaySoftBubbleExplode();
    // GetBubbleScoreIfPossible compares this with the current frame, so the bonus is gone in the
    // next one.
    mLastBubbleRemoved = Time::Frame();
    CurrentBoard().CollectInstantlyIfNeeded(CollectGoal::Waffle);
}

void BlockSpace::RemoveJailLayer() {
    // However many hits arrive in one frame, the first takes a layer and the rest return here.
    if (!HasJail() || mLastestJailExplode == Time::Frame()) return;
    mLastestJailExplode = Time::Frame();
    if (--mJailLayerCount > 0) {
        AudioSourceMgr::PlaySound(kJailLayerSound);
        if (CurrentBlockSpaceUi) CurrentBlockSpaceUi->TransformToJailLayer();
        return;
    }
    AudioSourceMgr::PlaySound(kJailBreakSound);
    if (CurrentBlockSpaceUi) CurrentBlockSpaceUi->PlayJailExplosionAnimation();
    CurrentBoard().CollectInstantlyIfNeeded(CollectGoal::JailCage);
}

void BlockSpace::RemoveBinaryBagLayer() {
    if (!HasBag()) return;
    // An open and a closed bag both go at once, as a bag has no layers to count.
    mBinaryBagCount = BagState::None;
    PlayBagSound(kBagBurstSound);
    if (CurrentBlockSpaceUi) CurrentBlockSpaceUi->PlayBinaryBagExlode();
    CurrentBoard().CollectInstantlyIfNeeded(CollectGoal::BinaryBag);
}

void BlockSpace::ToggleBinaryBagState() {
    if (!HasBag()) return;
    mBinaryBagCount = mBinaryBagCount == BagState::Open ? BagState::Closed : BagState::Open;
    PlayBagSound(kBagToggleSound);
    if (CurrentBlockSpaceUi) CurrentBlockSpaceUi->TransformToBinaryBagLayer();
}

int BlockSpace::GetBubbleScoreIfPossible() const {
    return mLastBubbleRemoved == Time::Frame() ? kBubbleScore : 0;
}

void BlockSpace::FreezePosition(BlockSpaceUi& view) {
    CurrentBlockSpaceUi = view;
    mFrozenPosition = view.Owner().Position();
    mFrozenLocalPosition = view.Owner().LocalPosition();
}

CellRef::CellRef(BlockSpace* cell) {
    // Shares ownership of the level but points at the cell. A shared_ptr must therefore already
    // own the level, or shared_from_this throws.
    if (cell) mCell = {cell->CurrentBoard().mCurrentLevel.shared_from_this(), cell};
}

}  // namespace kw
