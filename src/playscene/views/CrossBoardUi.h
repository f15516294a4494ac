#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kw {

// Measures the free area of the play screen and centres the board in it. It sits on the board's container.
// Fields: Container, which has the screen's sticker, and the five anchors.
class CrossBoardUi : public Component {
    KW_TYPE(CrossBoardUi, Component);

public:
    // Reads the anchors and hides them. Does nothing without a sticker.
    void DoSticker();
    // Puts the container's origin where the bottom left cell of such a board belongs.
    void ArrangeBoardUiPosition(int xCols, int yRows);

    // The world height from which new items fall.
    float mFallPointY = 1;
    // The screen's corners in the world: the limits of whatever flies off the board.
    Vec3 mTopLeftVector;
    Vec3 mBottomRightVector;

protected:
    void OnCreate() override;

private:
    Ref<SceneObject> Container;
    Ref<SceneObject> topPosition;
    Ref<SceneObject> bottomPosition;
    Ref<SceneObject> FallReference;
    Ref<SceneObject> LeftPosition;
    Ref<SceneObject> RightPosition;

    // The height of the free area and the offset of its first row, in whole and even UI pixels.
    int mDrawHeight = 0;
    int mDrawTop5 = 0;
};

}  // namespace kw
