#pragma once

#include <vector>

#include "board/BusyHold.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kw {

class AbstractBlock;
class BlockSpace;

// Lets an item's object fall, ever faster, through the cells that gravity has moved the item to. The board counts it
// as falling until it lands. The component is enabled only while it falls.
class FallDownAnimation : public Component {
    KW_TYPE(FallDownAnimation, Component);

public:
    // Starts a fall or extends the running one. Either way the speed starts over.
    void AppendFallTo(AbstractBlock& item, BlockSpace& cell);
    // Lands at once, on the cell that it is heading for rather than the last one appended.
    void Cancel();
    // Ends the fall where it is, and tells nobody.
    void Abandon();

    bool mIsFalling() const { return mFallState != FallState::Idle; }

protected:
    void Update() override;

private:
    // A fall hangs for two frames, in which gravity can append to it.
    enum class FallState { Idle, NotStarted, StartFalling, Falling };

    // What lies above the top of the cell's column is hidden, so that refills come into view out of the board's frame.
    void ClipToOpening(const BlockSpace& cell);
    void Unclip();
    void TakeNextTarget();
    void Fall();
    void Land();

    Ref<AbstractBlock> mCurrentBlock;
    // Local positions, so that an item keeps to its column and its cell while the board shakes.
    std::vector<Vec3> mRoutesMove;
    Vec3 mCurrentTarget;
    float mCurrentSpeed = 0;
    FallState mFallState = FallState::Idle;
    BusyHold mFall;
};

}  // namespace kw
