/*
 * Keeps the run-time records of classes and finds them by name. Static registrations store a
 * function for each class, and the record itself is built when that function is first called, by
 * `Find` or through `StaticType`.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <ranges>
#include <unordered_map>

namespace kw {
namespace {

int gLastInstanceId = 0;

// Records are built on first use, so that the order of static initialisation never matters.
auto& Registry() {
    static std::unordered_map<std::string_view, const Type& (*)()> registry;
    return registry;
}

}  // namespace

Type::Registration::Registration(std::string_view name, const Type& (*type)()) {
    // Only stores the function. With a duplicate name, emplace keeps the entry that came first.
    Registry().emplace(name, type);
}

Type::Type(std::string_view name, const Type* base) : mName(name), mBase(base) {
    if (!base) return;
    // Copies, so the base must be fully described by now; later additions to it would not arrive
    // here.
    mFields = base->mFields;
    mMessages = base->mMessages;
    mUpdateOrder = base->mUpdateOrder;
}

const Type* Type::Find(std::string_view name) {
    const auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : &found->second();
}

bool Type::IsA(const Type& other) const {
    for (const Type* type = this; type; type = type->mBase) {
        if (type == &other) return true;
    }
    return false;
}

std::unique_ptr<Object> Type::Create() const {
    return std::unique_ptr<Object>(mCreate ? mCreate() : nullptr);
}

const Type::Message* Type::FindMessage(std::string_view name) const {
    // Inherited messages come first in the list, so searching from the back finds a derived
    // class's own handler before the one it replaces.
    for (const auto& [candidate, message] : mMessages | std::views::reverse) {
        if (candidate == name) return &message;
    }
    return nullptr;
}

Object::Object() : mInstanceId(++gLastInstanceId) {}

const Type& Object::StaticType() {
    static const Type type("Object", nullptr);
    return type;
}

}  // namespace kw
