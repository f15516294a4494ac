/*
 * Edits one line of UTF-8 text around a caret that is a byte offset between characters. Selection
 * turns editing on; each Update then inserts the typed text, applies the key strokes and refreshes
 * the label. SetValue and typing share Insert, which filters the input and keeps the limit.
 */
#include "engine/ui/controls/InputField.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/events/UiCamera.h"
#include "engine/ui/text/Label.h"

namespace kw {
namespace {

constexpr double kBlinkPeriod = 1;
constexpr char32_t kDelete = 0x7F;

// In UTF-8 the bytes that continue a character have the form 10xxxxxx; any other begins one.
bool StartsCharacter(char byte) {
    return (byte & 0xC0) != 0x80;
}

std::size_t CountCharacters(std::string_view text) {
    return std::ranges::count_if(text, StartsCharacter);
}

// Walks back over continuation bytes: in "aé", which is 3 bytes long, it goes from 3 to 1. At 0 it
// stays.
std::size_t StepLeft(std::string_view text, std::size_t at) {
    while (at > 0 && !StartsCharacter(text[--at])) continue;
    return at;
}

std::size_t StepRight(std::string_view text, std::size_t at) {
    while (at < text.size() && ++at < text.size() && !StartsCharacter(text[at])) continue;
    return at;
}

}  // namespace

KW_DEFINE_TYPE(InputField) {
    type.Field("value", &InputField::mValue);
    type.Field("label", &InputField::mLabel);
    type.Field("placeholder", &InputField::mPlaceholder);
    type.Field("limit", &InputField::mLimit);
}

void InputField::SetValue(std::string_view value) {
    // Copied first, since the argument may be a view of mValue, which is cleared next.
    const std::string text(value);
    mValue.clear();
    mCaret = 0;
    Insert(text);
    Show();
}

Label* InputField::GetLabel() const {
    return mLabel ? mLabel.Get() : Owner().GetComponentInChildren<Label>();
}

void InputField::OnSelect(bool selected) {
    mEditing = selected && IsActiveAndEnabled();
    mCaret = mValue.size();
    mLastEdit = Time::UnscaledNow();
    Show();
}

void InputField::OnCreate() {
    mLabel = GetLabel();
    Show();
}

void InputField::OnDisable() {
    if (!mEditing) return;
    // Called directly, since Select does not notify an object that is already inactive.
    OnSelect(false);
    UiCamera::Select(nullptr);
}

void InputField::Update() {
    if (!mEditing) return;
    if (!Input::Text().empty() || !Input::KeyStrokes().empty()) mLastEdit = Time::UnscaledNow();
    Insert(Input::Text());
    for (const KeyStroke& stroke : Input::KeyStrokes()) {
        // Return deselects the object, which ends editing through OnSelect, so later strokes of
        // the frame are dropped.
        if (mEditing) Press(stroke.key);
    }
    Show();
}

void InputField::Insert(std::string_view text) {
    std::string accepted;
    // Rejected characters do not count: with a limit of 5 and 4 characters present, a tab followed
    // by "ab" adds only "a".
    for (int length = static_cast<int>(CountCharacters(mValue)); !text.empty() && (mLimit <= 0 || length < mLimit);) {
        const std::optional<char32_t> character = Utf8::Take(text);
        if (!character || *character < U' ' || *character == kDelete) continue;
        Utf8::Append(accepted, *character);
        ++length;
    }
    mValue.insert(mCaret, accepted);
    mCaret += accepted.size();
}

void InputField::Press(Key key) {
    const std::size_t left = StepLeft(mValue, mCaret), right = StepRight(mValue, mCaret);
    switch (key) {
        case Key::Left: mCaret = left; break;
        case Key::Right: mCaret = right; break;
        case Key::Home: mCaret = 0; break;
        case Key::End: mCaret = mValue.size(); break;
        case Key::Delete: mValue.erase(mCaret, right - mCaret); break;
        case Key::Backspace:
            mValue.erase(left, mCaret - left);
            mCaret = left;
            break;
        case Key::Return: UiCamera::Select(nullptr); break;
        default: break;
    }
}

void InputField::Show() {
    if (mPlaceholder) mPlaceholder->SetActive(mValue.empty() && !mEditing);
    Label* label = GetLabel();
    if (!label) return;
    // Lit for the first half of each period; counting from the last edit keeps it lit during
    // typing.
    const bool caretShows = mEditing && std::fmod(Time::UnscaledNow() - mLastEdit, kBlinkPeriod) < kBlinkPeriod / 2;
    label->SetText(mValue);
    label->SetCaret(caretShows ? std::optional(CountCharacters({mValue.data(), mCaret})) : std::nullopt);
}

}  // namespace kw
