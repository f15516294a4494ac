/*
 * Turns unscaled time into a count of visible characters and passes it to the label on each
 * update, until the count reaches the length of the laid-out text and Finish lifts the limit.
 */
#include "engine/ui/text/TypingEffect.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/text/Label.h"

namespace kw {

KW_DEFINE_TYPE(TypingEffect) {
    type.Field("charsPerSecond", &TypingEffect::mCharsPerSecond);
}

void TypingEffect::ResetToBeginning() {
    Label* label = Owner().GetComponent<Label>();
    if (!label || !IsEnabled()) return;
    mTyping = true;
    mTyped = 0;
    label->SetVisibleCharacters(0);
}

void TypingEffect::Finish() {
    mTyping = false;
    if (Label* label = Owner().GetComponent<Label>()) label->SetVisibleCharacters(std::nullopt);
}

void TypingEffect::ClearEffect() {
    Finish();
    if (Label* label = Owner().GetComponent<Label>()) label->SetText("");
}

void TypingEffect::Update() {
    if (!mTyping) return;
    // The fraction carries over: at 30 a second, updates of 0.02 s add 0.6 each, so the first
    // character shows on the second.
    mTyped += Time::UnscaledDelta() * static_cast<float>(std::max(mCharsPerSecond, 1));
    const auto count = static_cast<std::size_t>(mTyped);
    Label* label = Owner().GetComponent<Label>();
    if (label && count < label->Layout().Characters().size()) {
        label->SetVisibleCharacters(count);
    } else {
        Finish();
    }
}

}  // namespace kw
