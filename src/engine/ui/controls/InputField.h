#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/WidgetEvents.h"

namespace kw {

class Label;

// One line of text, which the player edits while its object is selected. Return ends the selection.
class InputField : public Component, public WidgetEvents {
    KW_TYPE(InputField, Component);

public:
    const std::string& Value() const { return mValue; }
    // Like typing, it drops control characters, malformed bytes and what exceeds the limit.
    void SetValue(std::string_view value);

    Label* GetLabel() const;

    void OnSelect(bool selected) override;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void Update() override;

private:
    void Insert(std::string_view text);
    void Press(Key key);
    void Show();

    std::string mValue;
    Ref<Label> mLabel;              // the first on or under the object, unless given
    Ref<SceneObject> mPlaceholder;  // shown while the field is empty and not being edited
    int mLimit = 0;                 // in characters; 0 for none

    bool mEditing = false;
    std::size_t mCaret = 0;  // in bytes
    double mLastEdit = 0;    // when the caret began to blink
};

}  // namespace kw
