#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace kw {

class IllustrateNode;
class TypingEffect;
class Widget;

// The overlay of a tutorial: the shade with its cut-out, the text window, and the children "finger" and "arrow", any
// of which may be missing. Fields: BlackFill, with the child "CircleMask"; WindowSmall, with the child "TEXT".
//
// The static operations work on the linked overlay and do nothing without one.
class DialogueTutorial : public Component {
    KW_TYPE(DialogueTutorial, Component);

public:
    static void ClickToLinkTutorial(DialogueTutorial& dialogue) { mInstance = dialogue; }
    static void CloseToLinkTutorial() { mInstance = nullptr; }
    // It stays until another is linked.
    static void LinkToIllustrate(const IllustrateNode& node);

    // Whether a tap may show the next sentence.
    static bool GetIsCheckClick();
    // Empties and hides the window, clears the shade and takes the pointers away.
    static void HideWindowSmall();
    static void EndToTypewriter();

    // The rest also need an illustration.

    // Opens the window at its illustration's height. Once a step has named what it shows (`KeepInView`), what the
    // window shows moves within it, and shrinks if it must, so as to leave that in view with the pointers and the
    // cut-out, and to cover as little as it can of the board and the bars around it, least of all of what they say.
    static void PopupWindowSmall();
    // What the window must not cover, as rectangles in the world: the cells and controls that the step points at or
    // names. Each call replaces the last, and rearranges a window that is open; an empty list shows it as laid out.
    static void KeepInView(std::vector<Rect> areas);
    // Aims the finger and the cut-out, as far as the illustration has them. Without its target the cut-out is hidden,
    // while the finger stays where it is.
    static void SetData(const SceneObject* fingerTarget, const SceneObject* circleTarget);
    // At a world position.
    static void StartFingerAnimation(Vec3 position);
    static void StartArrowAnimation(Vec3 position);
    static void StopFingerAnimation();
    static void StopArrowAnimation();

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    // The finger or the arrow.
    struct Pointer {
        void StartAt(Vec3 localPosition);
        void Stop();

        Ref<SceneObject> object;
        Tween pulse;
    };

    // The linked overlay, if it has an illustration.
    static DialogueTutorial* Illustrated();

    Vec3 WorldPointToLocal(Vec3 point) const;
    Rect WorldRectToLocal(const Rect& area) const;
    void PlaceWindow();
    // The sizes that the window's content may take, from its own down to the least at which its text stays readable.
    std::vector<float> WindowScales() const;
    // Shows what the window shows at `scale` of its laid-out size, moved by `shift` on y, in the window's units.
    void ArrangeWindowContent(float shift, float scale);
    void FadeShade(float alpha);
    void ClearShade();
    void ShowCutOut(Vec3 position);

    static inline Ref<DialogueTutorial> mInstance;

    Ref<SceneObject> BlackFill;
    Ref<SceneObject> WindowSmall;

    Pointer finger;
    Pointer arrow;
    Ref<SceneObject> mCircleMask;
    Ref<Widget> mBlackScreen;
    Ref<TypingEffect> mTypewriter;
    std::shared_ptr<const IllustrateNode> mTutorial;
    std::vector<Rect> mKeptInView;
    // The window's content as laid out.
    struct LaidOut {
        Ref<SceneObject> part;
        Vec3 position;
        Vec3 scale;
    };
    std::vector<LaidOut> mLaidOut;
    float mWindowShift = 0;
    float mWindowScale = 1;
};

}  // namespace kw
