#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Field.h"
#include "engine/core/Ref.h"

namespace kw {

// The callbacks that come every frame. A component is visited only for those that its class overrides.
struct FrameCallbacks {
    bool physicsStep = false;
    bool update = false;
    bool lateUpdate = false;
};

// The run-time record of a class: what templates, messages and scripts know of it.
class Type {
public:
    using Message = std::function<void(Object& receiver, std::string_view argument)>;

    // Enters a class among those that `Find` knows.
    struct Registration {
        Registration(std::string_view name, const Type& (*type)());
    };

    static const Type* Find(std::string_view name);

    std::string_view Name() const { return mName; }
    const Type* Base() const { return mBase; }
    bool IsA(const Type& other) const;

    // Null for a class that is abstract or has no default constructor.
    std::unique_ptr<Object> Create() const;

    // Fields, messages and the update order are inherited.
    const FieldList& GetFields() const { return mFields; }
    const Message* FindMessage(std::string_view name) const;
    int UpdateOrder() const { return mUpdateOrder; }
    FrameCallbacks Callbacks() const { return mCallbacks; }

private:
    friend class Object;
    template <class>
    friend class TypeBuilder;

    Type(std::string_view name, const Type* base);

    std::string_view mName;
    const Type* mBase;
    Object* (*mCreate)() = nullptr;
    FieldList mFields;
    std::vector<std::pair<std::string_view, Message>> mMessages;
    int mUpdateOrder = 0;
    FrameCallbacks mCallbacks;
};

// Base of scene objects, components and assets.
class Object : public Tracked {
public:
    virtual ~Object() = default;

    static const Type& StaticType();
    virtual const Type& GetType() const = 0;

    // Never reused, and rising in creation order.
    int InstanceId() const { return mInstanceId; }

protected:
    Object();

    // Only components have any.
    template <class T>
    static constexpr FrameCallbacks CallbacksOf() {
        return {};
    }

private:
    int mInstanceId;
};

// The `type` of a KW_DEFINE_TYPE body.
template <class T>
class TypeBuilder : public Fields<T, Object> {
public:
    static Type Build(std::string_view name, FrameCallbacks callbacks, void (*describe)(TypeBuilder&)) {
        Type type(name, &T::BaseClass::StaticType());
        type.mCallbacks = callbacks;
        if constexpr (std::is_default_constructible_v<T>) type.mCreate = []() -> Object* { return new T; };
        TypeBuilder builder(type);
        describe(builder);
        return type;
    }

    // Lets SceneObject::SendMessage, and with it animation events, call a method that takes nothing or one text.
    template <class Method>
    void Message(std::string_view name, Method method) {
        mType.mMessages.emplace_back(name, [method](Object& receiver, [[maybe_unused]] std::string_view argument) {
            if constexpr (std::is_invocable_v<Method, T&>) {
                std::invoke(method, static_cast<T&>(receiver));
            } else {
                std::invoke(method, static_cast<T&>(receiver), std::string(argument));
            }
        });
    }

    // Lower orders get their frame callbacks first. The default is 0.
    void UpdateOrder(int order) { mType.mUpdateOrder = order; }

private:
    explicit TypeBuilder(Type& type) : Fields<T, Object>(type.mFields), mType(type) {}

    Type& mType;
};

}  // namespace kw

// Opens the body of every class derived from Object:
//
//     class Lantern : public Component {
//         KW_TYPE(Lantern, Component);
#define KW_TYPE(Class, Base)                     \
public:                                          \
    using SelfClass = Class;                     \
    using BaseClass = Base;                      \
    static const ::kw::Type& StaticType();       \
    const ::kw::Type& GetType() const override { \
        return StaticType();                     \
    }                                            \
                                                 \
private:                                         \
    static void DescribeType(::kw::TypeBuilder<Class>& type)

// Its other half, in the .cpp. The body that follows may be empty, and may name private members:
//
//     KW_DEFINE_TYPE(Lantern) {
//         type.Field("mFlame", &Lantern::mFlame);
//     }
#define KW_DEFINE_TYPE(Class)                                                                                       \
    const ::kw::Type& Class::StaticType() {                                                                         \
        static const ::kw::Type type = ::kw::TypeBuilder<Class>::Build(#Class, CallbacksOf<Class>(), DescribeType); \
        return type;                                                                                                \
    }                                                                                                               \
    static const ::kw::Type::Registration k##Class##Registration(#Class, Class::StaticType);                        \
    void Class::DescribeType([[maybe_unused]] ::kw::TypeBuilder<Class>& type)
