#pragma once

#include <string_view>

#include "engine/core/Object.h"

namespace kw {

class SceneObject;

// Something of a scene object that a clip can key. Every value travels as four numbers.
struct AnimatedProperty {
    enum class Kind {
        Smooth,
        Stepped,
        Sprite,  // stepped, and has neither `read`, `get` nor `set`
    };

    // Null for an unknown name.
    static const AnimatedProperty* Find(std::string_view name);

    std::string_view name;
    Kind kind;
    Vec4 (*read)(const FieldSource& value);

    // The object itself or the component that has the property; null when there is none.
    Object* (*findTarget)(SceneObject& object);
    Vec4 (*get)(Object& target);
    void (*set)(Object& target, Vec4 value);
};

}  // namespace kw
