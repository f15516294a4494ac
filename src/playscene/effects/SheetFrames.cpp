/*
 * Keeps the frame index of a sprite sheet and writes it to the material when its time has come.
 * SetUp must succeed before Step is used, as it reads the sheet's size and sets the first due
 * time.
 */
#include "playscene/effects/SheetFrames.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"

namespace kw {
namespace {

constexpr std::string_view kColumns = "_SizeX";
constexpr std::string_view kRows = "_SizeY";
constexpr std::string_view kIndex = "_Index";

}  // namespace

bool SheetFrames::SetUp(const Component& user, std::string_view complaint, Renderer& renderer, LoopType loopType,
                        float interval, int specifyFrame) {
    // The shared material is checked first, so a rejected one costs no copy.
    const Material* sheet = renderer.SharedMaterial().get();
    if (!sheet) return false;
    if (!sheet->HasProperty(kColumns) || !sheet->HasProperty(kRows) || !sheet->HasProperty(kIndex)) {
        FWDebugUtil::LogError("{0}路径: {1}|材质: {2}", complaint, GameGlobal::GetSceneObjectPath(user.Owner()),
                              sheet->Name());
        return false;
    }

    mLoopType = loopType;
    mInterval = interval;
    // A sheet of 4 by 2 gives a last index of 7; a product below 1 gives 0.
    mFrameMaxIndex = Saturate<int>(std::trunc(sheet->GetFloat(kColumns)) * std::trunc(sheet->GetFloat(kRows)) - 1);
    mNextTime = Time::RealNow() + mInterval;
    if (loopType == LoopType::SpecifyFrame) mCurIndex = specifyFrame;
    if (loopType == LoopType::RandFrame) mCurIndex = Random::Global().Range(0, mFrameMaxIndex);
    renderer.OwnMaterial()->SetFloat(kIndex, static_cast<float>(mCurIndex));
    return true;
}

void SheetFrames::Step(Material& material) {
    const double now = Time::RealNow();
    if (now < mNextTime) return;
    mCurIndex = NextIndex();
    material.SetFloat(kIndex, static_cast<float>(mCurIndex));
    // Counted from now, so a late call shows one frame and does not catch up: with interval 0.5, a
    // step at 1.7 is followed by one at 2.2.
    mNextTime = now + mInterval;
}

int SheetFrames::NextIndex() {
    switch (mLoopType) {
        case LoopType::Once: return std::min(mCurIndex + 1, mFrameMaxIndex);
        case LoopType::PingPong:
            // With last index 3 the run is 0, 1, 2, 3, 2, 1, 0. The check for 0 comes second so
            // that a single-frame sheet ends up with direction 1 and is held at 0 by the min, not
            // sent to -1.
            if (mCurIndex >= mFrameMaxIndex) mDirection = -1;
            if (mCurIndex <= 0) mDirection = 1;
            return std::min(mCurIndex + mDirection, mFrameMaxIndex);
        case LoopType::Loop: return mCurIndex < mFrameMaxIndex ? mCurIndex + 1 : 0;
        default: return mCurIndex;
    }
}

}  // namespace kw
