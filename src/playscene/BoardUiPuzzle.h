#pragma once

#include "engine/scene/Component.h"
#include "playscene/input/UserTouchState.h"

namespace kw {

class CrossBoardUi;

// The root of the play screen.
class BoardUiPuzzle : public Component {
    KW_TYPE(BoardUiPuzzle, Component);

public:
    // Tells the scripts that the level's view is built.
    void OnGameStartTutorial();
    UserTouchState CurrentTouchState() const;

    static inline Ref<BoardUiPuzzle> main;

    // The container of the board view, which shakes move, and its layout.
    Ref<SceneObject> CrossControl;
    Ref<CrossBoardUi> grid;
};

}  // namespace kw
