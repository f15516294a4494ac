/*
 * Maps a property name to the functions that read, find, get and set it, with numeric values
 * carried in a Vec4. Find returns a row of a constant table; the row's functions turn source data
 * into numbers, pick the target on a scene object, and get or set the value on that target. The
 * getters and setters rely on unchecked casts, so a target must come from the find function of the
 * same row.
 */
#include "engine/animation/AnimatedProperty.h"

#include <algorithm>
#include <array>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace kw {
namespace {

using Kind = AnimatedProperty::Kind;

Vec4 ToNumbers(Color color) {
    return {color.r, color.g, color.b, color.a};
}

// The number is copied into all four places because the setters take it from different ones: y
// reads index 1, while rotation and alpha read index 0.
Vec4 ReadNumber(const FieldSource& value) {
    return Vec4(value.As<float>());
}

Vec4 ReadPair(const FieldSource& value) {
    return {value.As<Vec2>(), 0, 0};
}

// True becomes 1 and false 0, which SetActive tells apart by comparing with 0.
Vec4 ReadFlag(const FieldSource& value) {
    return Vec4(value.Boolean());
}

Vec4 ReadColor(const FieldSource& value) {
    return ToNumbers(value.As<Color>());
}

Object* Itself(SceneObject& object) {
    return &object;
}

SceneObject& AsObject(Object& target) {
    return static_cast<SceneObject&>(target);
}

// The coordinates `kFirst` to `kLast` of a vector of the object.
template <Vec3 (SceneObject::*kGet)() const, void (SceneObject::*kSet)(Vec3), int kFirst, int kLast>
constexpr AnimatedProperty Coordinates(std::string_view name) {
    // Hands out the whole vector, so each coordinate sits at its own index, where the setter looks
    // for it.
    const auto get = [](Object& target) { return Vec4((AsObject(target).*kGet)(), 0); };
    const auto set = [](Object& target, Vec4 value) {
        // Starts from the present vector and replaces just the named axes: scaleY set to 2 on (1,
        // 1, 1) gives (1, 2, 1).
        Vec3 vector = (AsObject(target).*kGet)();
        for (int axis = kFirst; axis <= kLast; ++axis) vector[axis] = value[axis];
        (AsObject(target).*kSet)(vector);
    };
    // A row for one axis is read as a single number, a row for two axes as a pair.
    return {name, Kind::Smooth, kFirst == kLast ? ReadNumber : ReadPair, Itself, get, set};
}

template <int kFirst, int kLast>
constexpr AnimatedProperty Position(std::string_view name) {
    return Coordinates<&SceneObject::LocalPosition, &SceneObject::SetLocalPosition, kFirst, kLast>(name);
}

template <int kFirst, int kLast>
constexpr AnimatedProperty Scale(std::string_view name) {
    return Coordinates<&SceneObject::LocalScale, &SceneObject::SetLocalScale, kFirst, kLast>(name);
}

// From -180 to 180, so that a blend from a slight tilt does not go all the way round.
Vec4 GetRotation(Object& target) {
    // The remainder is taken from the nearest whole turn: 350 becomes -10 and 190 becomes -170,
    // while 90 stays 90.
    return Vec4(std::remainder(AsObject(target).LocalEulerAngles().z, 360.f));
}

void SetRotation(Object& target, Vec4 value) {
    // The x and y angles are set to zero, so a tilt about those axes does not survive.
    AsObject(target).SetLocalEulerAngles({0, 0, value.x});
}

Vec4 GetActive(Object& target) {
    return Vec4(AsObject(target).IsActiveSelf());
}

void SetActive(Object& target, Vec4 value) {
    AsObject(target).SetActive(value.x != 0);
}

Object* FindSpriteRenderer(SceneObject& object) {
    return object.GetComponent<SpriteRenderer>();
}

// The sprite renderer wins when an object has both. Null means that it has neither.
Object* FindColored(SceneObject& object) {
    Object* renderer = FindSpriteRenderer(object);
    return renderer ? renderer : object.GetComponent<Widget>();
}

Vec4 GetColor(Object& target) {
    if (auto* widget = dynamic_cast<Widget*>(&target)) return ToNumbers(widget->GetColor());
    // What is no widget is taken to be a sprite renderer, as FindColored returns nothing else.
    return ToNumbers(static_cast<SpriteRenderer&>(target).GetColor());
}

void SetColor(Object& target, Vec4 value) {
    const Color color{value.r, value.g, value.b, value.a};
    if (auto* widget = dynamic_cast<Widget*>(&target)) return widget->SetColor(color);
    static_cast<SpriteRenderer&>(target).SetColor(color);
}

// A panel goes before the object's own colour, so alpha then fades the panel and leaves the colour
// of a renderer or widget beside it unchanged.
Object* FindFading(SceneObject& object) {
    Object* panel = object.GetComponent<Panel>();
    return panel ? panel : FindColored(object);
}

Vec4 GetAlpha(Object& target) {
    auto* panel = dynamic_cast<Panel*>(&target);
    return Vec4(panel ? panel->Alpha() : GetColor(target).a);
}

void SetAlpha(Object& target, Vec4 value) {
    if (auto* panel = dynamic_cast<Panel*>(&target)) return panel->SetAlpha(value.x);
    // The present colour is read back so that red, green and blue stay as they are while alpha
    // changes.
    SetColor(target, {Vec3(GetColor(target)), value.x});
}

// The sprite row has no read, get or set function, so the kind has to be looked at before one of
// them is called.
constexpr std::array kProperties{
    Position<0, 1>("position"),
    Position<0, 0>("x"),
    Position<1, 1>("y"),
    Scale<0, 1>("scale"),
    Scale<0, 0>("scaleX"),
    Scale<1, 1>("scaleY"),
    AnimatedProperty{"rotation", Kind::Smooth, ReadNumber, Itself, GetRotation, SetRotation},
    AnimatedProperty{"active", Kind::Stepped, ReadFlag, Itself, GetActive, SetActive},
    AnimatedProperty{"color", Kind::Smooth, ReadColor, FindColored, GetColor, SetColor},
    AnimatedProperty{"alpha", Kind::Smooth, ReadNumber, FindFading, GetAlpha, SetAlpha},
    AnimatedProperty{"sprite", Kind::Sprite, nullptr, FindSpriteRenderer, nullptr, nullptr},
};

}  // namespace

const AnimatedProperty* AnimatedProperty::Find(std::string_view name) {
    // Names are compared exactly, upper and lower case included. The result points into the
    // constant table, so it stays valid and nobody has to free it; an unknown name gives null.
    const auto found = std::ranges::find(kProperties, name, &AnimatedProperty::name);
    return found == kProperties.end() ? nullptr : &*found;
}

}  // namespace kw
