/*
 * Measures the free area between the anchors, then places the board's container by the number of
 * columns and rows. DoSticker has to run before ArrangeBoardUiPosition, which builds on its height
 * and offset. Both read BoardFooter::PixelF, so the cell size must be settled before either.
 */
#include "playscene/views/CrossBoardUi.h"

#include "engine/scene/SceneObject.h"
#include "playscene/views/BoardFooter.h"
#include "playscene/views/PixelRounding.h"
#include "scriptui/layout/StretchedSticker.h"

namespace kw {

using namespace PixelRounding;

KW_DEFINE_TYPE(CrossBoardUi) {
    type.Field("Container", &CrossBoardUi::Container);
    type.Field("topPosition", &CrossBoardUi::topPosition);
    type.Field("bottomPosition", &CrossBoardUi::bottomPosition);
    type.Field("FallReference", &CrossBoardUi::FallReference);
    type.Field("LeftPosition", &CrossBoardUi::LeftPosition);
    type.Field("RightPosition", &CrossBoardUi::RightPosition);
}

void CrossBoardUi::DoSticker() {
    if (!StretchedSticker::Of(Container.Get())) return;
    // ArrangeBoardUiPosition sets a local position, which counts in the parent's space, so the
    // heights are taken there too.
    const Ref<SceneObject> space = Owner().Parent();
    const float top = MeasureIn(*space, *topPosition).y;
    const float bottom = MeasureIn(*space, *bottomPosition).y;

    mDrawHeight = EvenDown(CeilToInt(top - bottom));
    const int middle = EvenUp(FloorToInt(top) - mDrawHeight / 2);
    const int halfCell = CeilToInt(BoardFooter::PixelF) / 2;
    mDrawTop5 = EvenDown(CeilToInt(bottom) + halfCell - middle);

    // These three are world positions, unlike the heights above, and are read before the anchors
    // are hidden.
    mFallPointY = FallReference->Position().y;
    mTopLeftVector = LeftPosition->Position();
    mBottomRightVector = RightPosition->Position();
    for (const Ref<SceneObject>& anchor : {bottomPosition, topPosition, FallReference, LeftPosition, RightPosition}) {
        anchor->SetActive(false);
    }
}

void CrossBoardUi::ArrangeBoardUiPosition(int xCols, int yRows) {
    const int cell = CeilToInt(BoardFooter::PixelF);
    const int lift = cell - cell / 5;
    // The origin is the middle of the first column: 9 columns of 52 give 52 * -8 / 2 = -208, which
    // puts the last column at 208.
    const int x = EvenUp(cell * (1 - xCols) / 2);
    const int y = EvenUp(lift + (mDrawHeight - yRows * cell) / 2) + mDrawTop5;
    Owner().SetLocalPosition(Vec3(x, y, 0));
    Owner().SetLocalScale(Vec3(1));
}

void CrossBoardUi::OnCreate() {
    StretchedSticker* sticker = StretchedSticker::Of(Container.Get());
    if (!sticker) return;
    // A sticker that has already started is measured at once; otherwise the measuring waits for
    // its stretch.
    if (sticker->GetIsStarted()) return DoSticker();
    sticker->AddOnAfterStretched(*this, &CrossBoardUi::DoSticker, sticker->runOnlyOnce);
}

}  // namespace kw
