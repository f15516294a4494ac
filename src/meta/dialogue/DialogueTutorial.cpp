#include "meta/dialogue/DialogueTutorial.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "board/BlockSpace.h"
#include "board/Board.h"
#include "board/managers/LevelManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Widget.h"
#include "engine/ui/text/TypingEffect.h"
#include "foundation/BrulUITools.h"
#include "foundation/GCOptimize.h"
#include "meta/dialogue/DialogueNodes.h"
#include "playscene/BoardUiPuzzle.h"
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
// How much worse it is to cover a part of the bars around the board than as much of the board.
constexpr float kBarWeight = 8;

constexpr float kPulseScale = 0.8f;
constexpr float kPulseSeconds = 0.5f;

// Around the sprites of a pointer, as it stands, in the world.
Rect DrawnBounds(const SceneObject& pointer) {
    std::optional<Rect> bounds;
    for (const SpriteRenderer* renderer : pointer.GetComponentsInChildren<SpriteRenderer>()) {
        if (!renderer->GetSprite()) continue;
        const Rect sprite = renderer->GetSprite()->Bounds();
        for (const Vec2& corner :
             {sprite.min, sprite.max, Vec2(sprite.min.x, sprite.max.y), Vec2(sprite.max.x, sprite.min.y)}) {
            const Vec2 point(renderer->Owner().TransformPoint({corner, 0}));
            bounds = bounds ? bounds->Union({point, point}) : Rect{point, point};
        }
    }
    return bounds.value_or(Rect{Vec2(pointer.Position()), Vec2(pointer.Position())});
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
    if (mKeptInView.empty()) return ShiftWindowContent(0);

    // The window's content at rest and as laid out, around the window's position: its appearance may be scaling it.
    Rect extent = Widget::RelativeBounds(*WindowSmall);
    extent.min.y -= mWindowShift;
    extent.max.y -= mWindowShift;
    const auto windowAt = [&](float y) { return Rect{extent.min + Vec2(0, y), extent.max + Vec2(0, y)}; };
    const auto overlap = [](const Rect& a, const Rect& b) {
        const Vec2 size = glm::min(a.max, b.max) - glm::max(a.min, b.min);
        return size.x > 0 && size.y > 0 ? size.x * size.y : 0.f;
    };

    // What the window had better leave uncovered, with how much that matters: the shade darkens the board anyway.
    struct Weighed {
        Rect area;
        float weight;
    };
    // Besides what the step names, the window leaves its own pointers and cut-out in view.
    std::vector<Rect> named;
    std::vector<Weighed> around;
    for (const Rect& area : mKeptInView) named.push_back(WorldRectToLocal(area));
    for (const Pointer* pointer : {&finger, &arrow}) {
        if (BrulUITools::GetActive(pointer->object.Get()))
            named.push_back(WorldRectToLocal(DrawnBounds(*pointer->object)));
    }
    if (BrulUITools::GetActive(mCircleMask.Get()))
        named.push_back(WorldRectToLocal(Widget::AbsoluteBounds(*mCircleMask)));
    if (const BoardUiPuzzle* screen = BoardUiPuzzle::main.Get()) {
        for (const Ref<SceneObject>& part :
             {screen->GoalsControl, screen->StarsControl, screen->MovesControl, screen->BoosterControl}) {
            if (!part) continue;
            const Rect bounds = WorldRectToLocal(Widget::AbsoluteBounds(*part));
            if (bounds.Size().x > 0 && bounds.Size().y > 0) around.push_back({bounds, kBarWeight});
        }
    }
    // The cells of the board, rather than its frame: a window may well cover an empty corner of a shaped board.
    if (Board* board = LevelManager::CurrentBoard()) {
        for (const BlockSpace* cell : board->CurrentBlockSpaceGrid.WalkOnExistings()) {
            if (!cell->GetIsNormal()) continue;
            around.push_back(
                {WorldRectToLocal(Rect::Around(Vec2(cell->mFrozenPosition), Vec2(BoardFooter::CellWorldSize()))), 1});
        }
    }

    // Just clear of each of them, above or below, kept on the screen.
    const float top = WorldPointToLocal({0, 1, 0}).y - kWindowClearance - extent.max.y;
    const float bottom = WorldPointToLocal({0, -1, 0}).y + kWindowClearance - extent.min.y;
    std::vector<float> heights{preferred, top, bottom};
    const auto besides = [&](const Rect& area) {
        heights.push_back(area.max.y + kWindowClearance - extent.min.y);
        heights.push_back(area.min.y - kWindowClearance - extent.max.y);
    };
    for (const Rect& area : named) besides(area);
    for (const Weighed& part : around) besides(part.area);

    // What it names is never covered; of the rest, as little as can be; and then the height nearest to its own.
    float best = preferred, bestCovered = std::numeric_limits<float>::infinity(), bestDistance = 0;
    for (float height : heights) {
        if (bottom <= top) height = std::clamp(height, bottom, top);
        const Rect window = windowAt(height);
        const auto covers = [&](const Rect& area) { return overlap(window, area) > 0; };
        if (std::ranges::any_of(named, covers)) continue;
        float covered = 0;
        for (const auto& [area, weight] : around) covered += weight * overlap(window, area);
        const float distance = std::abs(height - preferred);
        if (covered < bestCovered || (covered == bestCovered && distance < bestDistance)) {
            best = height;
            bestCovered = covered;
            bestDistance = distance;
        }
    }
    ShiftWindowContent(best - preferred);
}

void DialogueTutorial::ShiftWindowContent(float shift) {
    for (SceneObject* part : WindowSmall->Children()) {
        part->SetLocalPosition(part->LocalPosition() + Vec3(0, shift - mWindowShift, 0));
    }
    mWindowShift = shift;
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
