#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"

namespace kw {

// What a routine waits for. It has no destructor, so it is safe to make one inside a co_yield expression.
struct Wait {
    enum class Kind { NextFrame, EndOfFrame, PhysicsStep, Seconds, RealSeconds };

    Kind kind = Kind::NextFrame;
    float seconds = 0;
};

// Always resumes in a later frame, as the two waits for seconds do.
inline constexpr Wait kNextFrame{Wait::Kind::NextFrame};
inline constexpr Wait kEndOfFrame{Wait::Kind::EndOfFrame};
inline constexpr Wait kNextPhysicsStep{Wait::Kind::PhysicsStep};

constexpr Wait Seconds(float seconds) {
    return {Wait::Kind::Seconds, seconds};
}

constexpr Wait RealSeconds(float seconds) {
    return {Wait::Kind::RealSeconds, seconds};
}

// A wait, or a condition that is polled once a frame.
struct Suspension {
    Wait wait;
    std::function<bool()> until;
};

// A resumable function. It does nothing until it is stepped, and can `co_yield`:
//  - a Wait;
//  - anything with `IsDone()`, such as a tween, or a shared_ptr to it, such as a request. If that is done already (or
//    null), the routine goes straight on;
//  - another routine, which starts at once. This one goes on a frame after that one has ended or failed.
// A routine that is a member function of a Tracked object is never resumed after that object has expired.
//
// Take parameters by value, never make a capturing lambda a routine, and name a lambda or an aggregate with a
// destructor before using it in a co_yield expression: g++ 12 would destroy it twice.
class [[nodiscard]] Routine {
public:
    class promise_type;

    enum class Nesting {
        Isolated,  // as described above
        Seamless,  // nested routines cost no frame, and their errors end the whole chain
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, nullptr)) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(mHandle, other.mHandle);
        return *this;
    }
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(mHandle); }

    // True when the object whose member function this is has expired.
    bool IsOrphaned() const;

    // Runs to the next wait and returns it; nothing once the routine has ended. Throws what the routine throws.
    std::optional<Suspension> Step(Nesting nesting = Nesting::Isolated);

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : mHandle(handle) {}

    std::coroutine_handle<promise_type> mHandle;
};

template <class T>
concept Pollable = requires(const T& work) {
    { work.IsDone() } -> std::convertible_to<bool>;
};

class Routine::promise_type {
public:
    struct SuspendUnless {
        bool ready;

        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    promise_type() = default;

    template <class First, class... Rest>
    explicit promise_type([[maybe_unused]] First& first, Rest&...) {
        if constexpr (std::is_convertible_v<decltype(&first), const Tracked*>) mOwner = &first;
    }

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { mError = std::current_exception(); }

    std::suspend_always yield_value(Wait wait) {
        mYielded.wait = wait;
        return {};
    }

    // For a routine that steps another and passes its waits on.
    std::suspend_always yield_value(Suspension&& suspension) {
        mYielded = std::move(suspension);
        return {};
    }

    std::suspend_always yield_value(Routine&& nested) {
        mNested = std::move(nested);
        return {};
    }

    template <Pollable Work>
    SuspendUnless yield_value(const Work& work) {
        if (work.IsDone()) return {true};
        mYielded.until = [work] { return work.IsDone(); };
        return {false};
    }

    template <Pollable Work>
    SuspendUnless yield_value(const std::shared_ptr<Work>& work) {
        if (!work || work->IsDone()) return {true};
        mYielded.until = [work] { return work->IsDone(); };
        return {false};
    }

private:
    friend class Routine;

    OwnerRef mOwner;
    Suspension mYielded;
    Routine mNested;
    std::exception_ptr mError;
};

}  // namespace kw
