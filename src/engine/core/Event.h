#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace kw {

// A multicast event. Raising it calls the subscribers of that moment in subscription order, less those whose owner has
// expired. Handlers may subscribe, unsubscribe and destroy the event. What they throw reaches the raiser.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(OwnerRef owner, Handler handler) {
        auto list = CopyWithout(nullptr);
        list->push_back({owner, std::move(handler)});
        mSubscribers = std::move(list);
    }

    // For handlers that capture nothing that could die before the event.
    void Subscribe(Handler handler) { Subscribe(nullptr, std::move(handler)); }

    void Unsubscribe(const Tracked* owner) { mSubscribers = CopyWithout(owner); }
    void Clear() { mSubscribers.reset(); }

    void Raise(Args... args) const {
        const auto snapshot = mSubscribers;
        if (!snapshot) return;
        for (const Subscriber& subscriber : *snapshot) {
            if (!subscriber.owner.IsExpired()) subscriber.handler(args...);
        }
    }

private:
    struct Subscriber {
        OwnerRef owner;
        Handler handler;
    };
    using List = std::vector<Subscriber>;

    // The list is replaced, never changed, which makes a snapshot one pointer copy.
    std::shared_ptr<List> CopyWithout(const Tracked* owner) const {
        auto list = mSubscribers ? std::make_shared<List>(*mSubscribers) : std::make_shared<List>();
        std::erase_if(*list, [&](const Subscriber& s) { return s.owner.IsExpired() || (owner && s.owner == owner); });
        return list;
    }

    std::shared_ptr<const List> mSubscribers;
};

}  // namespace kw
