#include "meta/dialogue/DialogueTutorial.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "board/BlockSpace.h"
#include "board/Board.h"
#include "board/managers/LevelManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScaleTween.h"
#include "engine/ui/Widget.h"
#include "engine/ui/text/Label.h"
#include "engine/ui/text/TypingEffect.h"
#include "foundation/BrulUITools.h"
#include "foundation/GCOptimize.h"
#include "meta/dialogue/DialogueNodes.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/hud/GoalBoardPanel.h"
#include "playscene/views/BoardFooter.h"
#include "scriptui/motion/TweenExtension.h"
#include "scriptui/widgets/LazyTexture.h"

namespace kw {
namespace {

// A shade that was wholly clear would let taps through to the board.
constexpr float kClearAlpha = 0.008f;
constexpr float kWindowAlpha = 150 / 255.f;
constexpr float kCutOutAlpha = 144 / 255.f;
constexpr float kFadeSeconds = 0.2f;
constexpr float kCutOutDepthOffset = 0.1f;

// In the overlay's units: the least gap between the window and what it keeps in view, or the screen's edge.
constexpr float kWindowClearance = 10;
// The smallest text of the game, that of the store's tags: no text of the window is shrunk below it.
constexpr float kSmallestLabelSize = 23;
constexpr float kScaleStep = 0.04f;
// What the window covers is counted in these parts of a cell.
constexpr float kCoverSteps = 20;

constexpr float kPulseScale = 0.8f;
constexpr float kPulseSeconds = 0.5f;

// Around the sprites of an object and its children, such as a pointer, as it stands, in the world.
Rect DrawnBounds(const SceneObject& object) {
    std::optional<Rect> bounds;
    for (const SpriteRenderer* renderer : object.GetComponentsInChildren<SpriteRenderer>()) {
        if (!renderer->GetSprite()) continue;
        const Rect sprite = renderer->GetSprite()->Bounds();
        for (const Vec2& corner :
             {sprite.min, sprite.max, Vec2(sprite.min.x, sprite.max.y), Vec2(sprite.max.x, sprite.min.y)}) {
            const Vec2 point(renderer->Owner().TransformPoint({corner, 0}));
            bounds = bounds ? bounds->Union({point, point}) : Rect{point, point};
        }
    }
    return bounds.value_or(Rect{Vec2(object.Position()), Vec2(object.Position())});
}

float Overlap(const Rect& a, const Rect& b) {
    const Vec2 size = glm::min(a.max, b.max) - glm::max(a.min, b.min);
    return size.x > 0 && size.y > 0 ? size.x * size.y : 0.f;
}

}  // namespace

KW_DEFINE_TYPE(DialogueTutorial) {
    type.Field("BlackFill", &DialogueTutorial::BlackFill);
    type.Field("WindowSmall", &DialogueTutorial::WindowSmall);
}

void DialogueTutorial::LinkToIllustrate(const IllustrateNode& node) {
    if (mInstance) mInstance->mTutorial = ShareNode(&node);
}

bool DialogueTutorial::GetIsCheckClick() {
    if (!mInstance) return false;
    const bool needsFinger = mInstance->mTutorial && mInstance->mTutorial->GetIsFingerMask();
    return !needsFinger || BrulUITools::GetActive(mInstance->finger.object.Get());
}

void DialogueTutorial::HideWindowSmall() {
    if (!mInstance) return;
    EndToTypewriter();
    BrulUITools::SetActiveSelf(mInstance->WindowSmall.Get(), false);
    mInstance->ClearShade();
    StopFingerAnimation();
    StopArrowAnimation();
}

void DialogueTutorial::EndToTypewriter() {
    if (mInstance && mInstance->mTypewriter) mInstance->mTypewriter->ClearEffect();
}

void DialogueTutorial::PopupWindowSmall() {
    DialogueTutorial* overlay = Illustrated();
    if (!overlay) return;
    const IllustrateNode& illustration = *overlay->mTutorial;
    if (!illustration.GetIsPopupType()) {
        if (!illustration.GetIsCircleMask()) overlay->FadeShade(kClearAlpha);
        return;
    }
    overlay->FadeShade(kWindowAlpha);
    if (!overlay->WindowSmall) return;
    overlay->WindowSmall->SetActive(true);
    overlay->PlaceWindow();
}

void DialogueTutorial::KeepInView(std::vector<Rect> areas) {
    if (!mInstance) return;
    mInstance->mKeptInView = std::move(areas);
    if (BrulUITools::GetActive(mInstance->WindowSmall.Get())) mInstance->PlaceWindow();
}

void DialogueTutorial::SetData(const SceneObject* fingerTarget, const SceneObject* circleTarget) {
    DialogueTutorial* overlay = Illustrated();
    if (!overlay) return;
    BrulUITools::SetActiveSelf(overlay->mCircleMask.Get(), false);
    if (!overlay->mTutorial->GetIsFingerMask()) return StopFingerAnimation();

    if (fingerTarget) StartFingerAnimation(fingerTarget->Position());
    if (circleTarget && overlay->mTutorial->GetIsCircleMask()) overlay->ShowCutOut(circleTarget->Position());
}

void DialogueTutorial::StartFingerAnimation(Vec3 position) {
    if (DialogueTutorial* overlay = Illustrated()) overlay->finger.StartAt(overlay->WorldPointToLocal(position));
}

void DialogueTutorial::StartArrowAnimation(Vec3 position) {
    if (DialogueTutorial* overlay = Illustrated()) overlay->arrow.StartAt(overlay->WorldPointToLocal(position));
}

void DialogueTutorial::StopFingerAnimation() {
    if (DialogueTutorial* overlay = Illustrated()) overlay->finger.Stop();
}

void DialogueTutorial::StopArrowAnimation() {
    if (DialogueTutorial* overlay = Illustrated()) overlay->arrow.Stop();
}

void DialogueTutorial::OnCreate() {
    mCircleMask = BrulUIPrefs::GO_FindCall(BlackFill.Get(), "CircleMask");
    mBlackScreen = GCOptimize::X_GetComponent<LazyTexture>(BlackFill.Get());
    mTypewriter = BrulUIPrefs::FindCall<TypingEffect>(WindowSmall.Get(), "TEXT");
    finger.object = Owner().Find("finger");
    arrow.object = Owner().Find("arrow");

    for (const Ref<SceneObject>& part : {mCircleMask, WindowSmall, finger.object, arrow.object}) {
        BrulUITools::SetActiveSelf(part.Get(), false);
    }
    ClearShade();
}

// Its own pointers: by the time that an overlay is destroyed, its successor may be the linked one.
void DialogueTutorial::OnDisable() {
    finger.Stop();
    arrow.Stop();
}

void DialogueTutorial::Pointer::StartAt(Vec3 localPosition) {
    pulse.Kill();
    if (!object) return;
    object->SetActive(true);
    object->SetLocalPosition(localPosition);
    object->SetLocalScale(Vec3(1));
    pulse = Tweens::Scale(*object, kPulseScale, kPulseSeconds)
                .SetEase(Ease::Linear)
                .SetLoops(kEndlessLoops, LoopType::Yoyo);
}

void DialogueTutorial::Pointer::Stop() {
    pulse.Kill();
    BrulUITools::SetActiveSelf(object.Get(), false);
}

DialogueTutorial* DialogueTutorial::Illustrated() {
    return mInstance && mInstance->mTutorial ? mInstance.Get() : nullptr;
}

Vec3 DialogueTutorial::WorldPointToLocal(Vec3 point) const {
    return {Vec2(Owner().InverseTransformPoint(point)), 0};
}

Rect DialogueTutorial::WorldRectToLocal(const Rect& area) const {
    const Vec2 one = WorldPointToLocal({area.min, 0}), other = WorldPointToLocal({area.max, 0});
    return {glm::min(one, other), glm::max(one, other)};
}

void DialogueTutorial::PlaceWindow() {
    if (!WindowSmall || !mTutorial) return;
    // The window itself stands where its illustration puts it; what it shows moves within it.
    const float preferred = mTutorial->WindowPosY();
    WindowSmall->SetLocalPosition({0, preferred, 0});
    // A step that names nothing shows the window as it is laid out.
    if (mKeptInView.empty()) return ArrangeWindowContent(0, 1);

    // The window's content as laid out, around the window's position: its appearance may be scaling it.
    Rect laidOut = Widget::RelativeBounds(*WindowSmall);
    laidOut.min = (laidOut.min - Vec2(0, mWindowShift)) / mWindowScale;
    laidOut.max = (laidOut.max - Vec2(0, mWindowShift)) / mWindowScale;

    // Besides what the step names, the window leaves its own pointers and cut-out in view.
    std::vector<Rect> named;
    for (const Rect& area : mKeptInView) named.push_back(WorldRectToLocal(area));
    for (const Pointer* pointer : {&finger, &arrow}) {
        if (BrulUITools::GetActive(pointer->object.Get()))
            named.push_back(WorldRectToLocal(DrawnBounds(*pointer->object)));
    }
    if (BrulUITools::GetActive(mCircleMask.Get()))
        named.push_back(WorldRectToLocal(Widget::AbsoluteBounds(*mCircleMask)));
    // Of the bars, what they say weighs more than the rest: their words, and the goals with their counts.
    std::vector<Rect> bars, said;
    if (const BoardUiPuzzle* screen = BoardUiPuzzle::main.Get()) {
        for (const Ref<SceneObject>& part :
             {screen->GoalsControl, screen->StarsControl, screen->MovesControl, screen->BoosterControl}) {
            if (!part) continue;
            const Rect bounds = WorldRectToLocal(Widget::AbsoluteBounds(*part));
            if (bounds.Size().x > 0 && bounds.Size().y > 0) bars.push_back(bounds);
            for (const Label* words : part->GetComponentsInChildren<Label>())
                said.push_back(WorldRectToLocal(Widget::AbsoluteBounds(words->Owner())));
        }
        if (const GoalBoardPanel* goals = screen->mGoalsBoard.Get(); goals && goals->PositionFixer) {
            for (const SceneObject* goal : goals->PositionFixer->Children()) {
                if (goal->IsActive()) said.push_back(WorldRectToLocal(DrawnBounds(*goal)));
            }
        }
    }
    // The cells of the board, rather than its frame: a window may well cover an empty corner of a shaped board.
    std::vector<Rect> cells;
    float cellArea = 1;
    if (Board* board = LevelManager::CurrentBoard()) {
        for (const BlockSpace* cell : board->CurrentBlockSpaceGrid.WalkOnExistings()) {
            if (!cell->GetIsNormal()) continue;
            cells.push_back(
                WorldRectToLocal(Rect::Around(Vec2(cell->mFrozenPosition), Vec2(BoardFooter::CellWorldSize()))));
        }
        if (!cells.empty()) cellArea = cells.front().Size().x * cells.front().Size().y;
    }

    // Where no gap leaves all of it clear, the window gives way in this order: its own size, as far as its text stays
    // readable; then the bars around the board; then the board's other cells; then what the bars say; never what the
    // step names.
    struct Placing {
        float scale;
        float height;
    };
    struct Cost {
        float named, said, cells, bars, shrink, distance;
        auto operator<=>(const Cost&) const = default;
    };
    const float screenTop = WorldPointToLocal({0, 1, 0}).y, screenBottom = WorldPointToLocal({0, -1, 0}).y;
    const auto covered = [&](const Rect& window, const std::vector<Rect>& areas) {
        float sum = 0;
        for (const Rect& area : areas) sum += Overlap(window, area);
        return sum;
    };
    // The rest counts in steps of a twentieth of a cell, so that a sliver does not outweigh what comes after it.
    const auto coveredSteps = [&](const Rect& window, const std::vector<Rect>& areas) {
        return std::round(covered(window, areas) / cellArea * kCoverSteps);
    };
    std::optional<Placing> best;
    Cost bestCost{};
    for (const float scale : WindowScales()) {
        const Rect extent{laidOut.min * scale, laidOut.max * scale};
        // Just clear of each area, above or below, kept on the screen.
        const float top = screenTop - kWindowClearance - extent.max.y;
        const float bottom = screenBottom + kWindowClearance - extent.min.y;
        std::vector<float> heights{preferred, top, bottom};
        for (const std::vector<Rect>* areas : {&named, &said, &bars, &cells}) {
            for (const Rect& area : *areas) {
                heights.push_back(area.max.y + kWindowClearance - extent.min.y);
                heights.push_back(area.min.y - kWindowClearance - extent.max.y);
            }
        }
        for (float height : heights) {
            if (bottom <= top) height = std::clamp(height, bottom, top);
            const Rect window{extent.min + Vec2(0, height), extent.max + Vec2(0, height)};
            const Cost cost{covered(window, named),
                            coveredSteps(window, said),
                            coveredSteps(window, cells),
                            coveredSteps(window, bars),
                            1 - scale,
                            std::abs(height - preferred)};
            if (!best || cost < bestCost) {
                best = Placing{scale, height};
                bestCost = cost;
            }
        }
    }
    // Where nothing keeps clear of what the step names, the window shows as it is laid out.
    if (bestCost.named > 0) return ArrangeWindowContent(0, 1);
    ArrangeWindowContent(best->height - preferred, best->scale);
}

std::vector<float> DialogueTutorial::WindowScales() const {
    // No text of the window may come out smaller than the smallest label of the game.
    float smallestText = kSmallestLabelSize;
    const auto labels = WindowSmall->GetComponentsInChildren<Label>();
    if (!labels.empty()) smallestText = static_cast<float>(std::ranges::min(labels, {}, &Label::FontSize)->FontSize());
    const float least = std::min(1.f, kSmallestLabelSize / smallestText);
    std::vector<float> scales;
    for (float scale = 1; scale > least; scale -= kScaleStep) scales.push_back(scale);
    scales.push_back(least);
    return scales;
}

void DialogueTutorial::ArrangeWindowContent(float shift, float scale) {
    if (mLaidOut.empty()) {
        for (SceneObject* part : WindowSmall->Children()) {
            mLaidOut.push_back({part, part->LocalPosition() - Vec3(0, mWindowShift, 0), part->LocalScale()});
        }
    }
    for (const auto& [part, position, partScale] : mLaidOut) {
        if (!part) continue;
        part->SetLocalPosition(Vec3(Vec2(position) * scale + Vec2(0, shift), position.z));
        // A part whose scale pulses keeps its own.
        if (!part->GetComponent<ScaleTween>()) part->SetLocalScale(partScale * scale);
    }
    mWindowShift = shift;
    mWindowScale = scale;
}

void DialogueTutorial::FadeShade(float alpha) {
    if (mBlackScreen) TweenExtension::DOFade(*mBlackScreen, alpha, kFadeSeconds);
}

void DialogueTutorial::ClearShade() {
    if (!mBlackScreen) return;
    Tweens::Kill(*mBlackScreen);
    mBlackScreen->SetAlpha(kClearAlpha);
}

void DialogueTutorial::ShowCutOut(Vec3 position) {
    const float z = position.z + kCutOutDepthOffset;
    FadeShade(kCutOutAlpha);
    if (BlackFill) BlackFill->SetPosition({0, 0, z});
    if (!mCircleMask) return;
    mCircleMask->SetActive(true);
    mCircleMask->SetPosition({position.x, position.y, z});
}

}  // namespace kw
