#pragma once

#include <optional>

#include "board/BlockSpace.h"
#include "engine/core/Routine.h"
#include "playscene/input/TouchInputProvider.h"
#include "playscene/input/UserTouchState.h"

namespace kw {

class BoardUiPuzzle;

// Follows the first finger on the play screen, and turns its release over a cell into a move or a booster's use.
// It is registered for as long as it exists.
class BoardTouchController final : public ITouchEvent, public Tracked {
public:
    explicit BoardTouchController(BoardUiPuzzle& screen);
    ~BoardTouchController();

    bool OnTouchBegin(int fingerId, Vec2 pos) override;
    void OnTouchMove(int /*fingerId*/, Vec2 /*pos*/) override {}
    void OnTouchEnd(int fingerId, Vec2 pos) override;

    UserTouchState mCurrentTouchState = UserTouchState::Normal;

private:
    void OnMouseButtonUp(Vec2 pos);
    Routine PerformAfterFinger(CellRef cell, BusyHold tapLock);
    void PerformedHitsOnTouch(BlockSpace& cell);

    BoardUiPuzzle& mScreen;
    std::optional<int> mTouchIndex;
};

}  // namespace kw
