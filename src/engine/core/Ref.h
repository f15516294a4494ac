#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>

namespace kw {

// Thrown when an empty or expired Ref is dereferenced.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::type_info& pointerType);
};

// Base of everything that a Ref can point at and that can own routines, tweens and subscriptions. Such objects may be
// made and destroyed on any thread, but an object and the Refs to it are used on one thread at a time.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    bool IsExpired() const { return mGeneration == nullptr; }

protected:
    ~Tracked() { Expire(); }

    // Makes every Ref to this object test false, ahead of its destructor.
    void Expire();

private:
    template <class>
    friend class Ref;

    std::uint32_t* mGeneration;  // a counter that outlives the object and moves on when it expires
};

// A handle that never dangles: once its object has expired it tests false, equals null and throws when dereferenced.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        const Tracked* tracked = object;
        if (!tracked) return;
        if (tracked->IsExpired()) {
            mCounter = &kMovedOn;
            return;
        }
        mObject = object;
        mCounter = tracked->mGeneration;
        mGeneration = *mCounter;
    }
    Ref(T& object) : Ref(&object) {}

    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
        : mObject(other.Get()), mCounter(other.mCounter), mGeneration(other.mGeneration) {}

    T* Get() const { return mCounter && *mCounter == mGeneration ? mObject : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    // True when this once had an object and lost it, which tells "gone" from "never given".
    bool IsExpired() const { return mCounter && *mCounter != mGeneration; }

    T* operator->() const {
        if (T* object = Get()) return object;
        throw MissingReference(typeid(T*));
    }
    T& operator*() const { return *operator->(); }

    // Empty unless the object is a U.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class>
    friend class Ref;

    // Stands in for the counter of an object that had expired before this Ref was made.
    static constexpr std::uint32_t kMovedOn = 1;

    T* mObject = nullptr;
    const std::uint32_t* mCounter = nullptr;
    std::uint32_t mGeneration = 0;
};

// Whose work a routine, tween or subscription is. The work is dropped once the owner `IsExpired`; empty means nobody's.
using OwnerRef = Ref<const Tracked>;

}  // namespace kw
