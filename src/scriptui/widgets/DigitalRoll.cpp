/*
 * Tweens a value from 0 to the given number and writes it to the label, under an id taken from the
 * object so that a new roll can end the old one.
 */
#include "scriptui/widgets/DigitalRoll.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/text/Label.h"

namespace kw {

KW_DEFINE_TYPE(DigitalRoll) {}

void DigitalRoll::ResetToBeginning(float num, float animationTime) {
    const std::string id = std::to_string(Owner().InstanceId());
    Tweens::Kill(id);
    const auto show = [this](float value) { DOSetterRoll(value); };
    Tweens::Value(this, 0.f, show, num, animationTime).SetId(id);
}

void DigitalRoll::DOSetterRoll(float value) {
    if (auto* label = Owner().GetComponent<Label>()) {
        // The # places print nothing for zero, so a value below 1 such as 0.3 is written as "0"
        // directly.
        label->SetText(FloorToInt(value) == 0 ? "0" : Format("{0:#,###}", value));
    }
}

}  // namespace kw
