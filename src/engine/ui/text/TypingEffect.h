#pragma once

#include "engine/scene/Component.h"

namespace kw {

// Reveals the text of the label on its object, character by character, starting over whenever it is enabled. The label
// holds the whole text throughout, so its lines never move.
class TypingEffect : public Component {
    KW_TYPE(TypingEffect, Component);

public:
    bool IsTyping() const { return mTyping; }
    void SetCharsPerSecond(int rate) { mCharsPerSecond = rate; }

    void ResetToBeginning();
    void Finish();
    // Finishes, and empties the label.
    void ClearEffect();

protected:
    void OnEnable() override { ResetToBeginning(); }
    void OnDisable() override { Finish(); }
    void Update() override;

private:
    int mCharsPerSecond = 30;
    float mTyped = 0;
    bool mTyping = false;
};

}  // namespace kw
