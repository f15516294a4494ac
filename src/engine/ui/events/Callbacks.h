#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Field.h"

namespace kw {

class SceneObject;

// An entry of a callback list. One that has an owner leaves the list with it.
class Callback {
public:
    explicit Callback(std::function<void()> call, OwnerRef owner = nullptr) : mCall(std::move(call)), mOwner(owner) {}

    template <class T>
    Callback(T& owner, void (T::*method)())
        : mCall([&owner, method] { (owner.*method)(); }), mOwner(&owner), mMethod(std::bit_cast<MethodId>(method)) {}

    virtual ~Callback() = default;

    // Leaves the list once it is called.
    bool oneShot = false;

private:
    friend class Callbacks;

    using MethodId = std::array<std::byte, sizeof(void (Callback::*)())>;

    // The entry itself, or the same method of the same object.
    bool IsSameAs(const Callback& other) const;

    std::function<void()> mCall;
    OwnerRef mOwner;
    MethodId mMethod{};
};

// Callbacks in the order in which they were added, none of them twice. As a field it is a list of messages, which are
// sent first: [{"target": "../Popup", "message": "Close"}].
class Callbacks {
public:
    void Add(std::shared_ptr<Callback> entry);

    template <class T>
    void Add(T& owner, void (T::*method)(), bool oneShot = false) {
        const auto entry = std::make_shared<Callback>(owner, method);
        entry->oneShot = oneShot;
        Add(entry);
    }

    // The first entry that is a T, or null.
    template <class T>
    T* Find() const {
        for (const auto& entry : mEntries) {
            if (T* match = dynamic_cast<T*>(entry.get())) return match;
        }
        return nullptr;
    }

    void Remove(const Callback& entry);

    // Calls the entries of this moment, less those that are removed meanwhile. What one throws is logged.
    void Run();

private:
    friend void ReadField(const FieldSource& source, Callbacks& callbacks);
    friend void CopyField(const Callbacks& from, Callbacks& to, const CloneMap& clones);

    struct Message {
        Ref<SceneObject> target;
        std::string name;

        static void Describe(Fields<Message>& fields);
    };

    std::vector<Message> mMessages;
    std::vector<std::shared_ptr<Callback>> mEntries;
};

}  // namespace kw
