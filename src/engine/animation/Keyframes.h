#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Field.h"
#include "engine/tween/Ease.h"

namespace kw {

// A value over time, as animation clips and effects write it by hand. It is level beyond its keys.
template <class T>
struct Keyframes {
    struct Key {
        float time;
        T value;
        Ease ease;  // of the way to this key
    };

    Keyframes() = default;
    explicit Keyframes(T constant) : keys{{0, constant, Ease::Linear}} {}

    // Takes a list of [time, value] or [time, value, ease] in time order, or one value that holds throughout.
    template <class ReadValue>
    void Read(const FieldSource& source, Ease defaultEase, ReadValue readValue) {
        const std::vector<FieldSource> items = source.IsList() ? source.Items() : std::vector<FieldSource>();
        if (items.empty() || !items.front().IsList()) {
            *this = Keyframes(readValue(source));
            return;
        }
        keys.clear();
        for (const FieldSource& item : items) {
            const std::vector<FieldSource> parts = item.Items();
            if (parts.size() < 2 || parts.size() > 3) item.Fail("expected [time, value] or [time, value, ease]");
            const float time = parts[0].As<float>();
            if (!keys.empty() && time < keys.back().time) item.Fail("keys must be in time order");
            keys.push_back({time, readValue(parts[1]), parts.size() == 3 ? parts[2].As<Ease>() : defaultEase});
        }
    }

    T Evaluate(float time) const {
        const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
        if (next == keys.begin()) return keys.front().value;
        if (next == keys.end()) return keys.back().value;
        const Key& last = next[-1];
        return Lerp(last.value, next->value, kw::Evaluate(next->ease, (time - last.time) / (next->time - last.time)));
    }

    // The value of the last key that has been reached.
    T Stepped(float time) const {
        const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
        return (next == keys.begin() ? next : next - 1)->value;
    }

    std::vector<Key> keys{{0, T(), Ease::Linear}};  // never empty
};

template <class T>
void ReadField(const FieldSource& source, Keyframes<T>& frames) {
    frames.Read(source, Ease::Linear, [](const FieldSource& value) { return value.As<T>(); });
}

}  // namespace kw
