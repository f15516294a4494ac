/*
 * Keeps shared entries without duplicates, plus messages read from a field, and runs both,
 * messages first. Run walks copies, so callbacks may add or remove entries meanwhile; an added one
 * waits for the next run. An entry whose owner is gone is dropped when its turn comes.
 */
#include "engine/ui/events/Callbacks.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"

namespace kw {

bool Callback::IsSameAs(const Callback& other) const {
    // An empty method id marks an entry made from a plain function, which equals only itself.
    return this == &other || (mMethod != MethodId() && mMethod == other.mMethod && mOwner == other.mOwner);
}

void Callbacks::Message::Describe(Fields<Message>& fields) {
    fields.Field("target", &Message::target);
    fields.Field("message", &Message::name);
}

void ReadField(const FieldSource& source, Callbacks& callbacks) {
    ReadField(source, callbacks.mMessages);
    for (const Callbacks::Message& message : callbacks.mMessages) {
        const auto takesIt = [&](const auto& component) { return component->GetType().FindMessage(message.name); };
        if (!message.target || std::ranges::none_of(message.target->Components(), takesIt)) {
            source.Fail("no target takes the message \"" + message.name + '"');
        }
    }
}

void CopyField(const Callbacks& from, Callbacks& to, const CloneMap& clones) {
    CopyField(from.mMessages, to.mMessages, clones);
}

void Callbacks::Add(std::shared_ptr<Callback> entry) {
    if (std::ranges::none_of(mEntries, [&](const auto& other) { return entry->IsSameAs(*other); })) {
        mEntries.push_back(std::move(entry));
    }
}

void Callbacks::Remove(const Callback& entry) {
    const auto found = std::ranges::find_if(mEntries, [&](const auto& other) { return entry.IsSameAs(*other); });
    if (found != mEntries.end()) mEntries.erase(found);
}

void Callbacks::Run() {
    for (const Message& message : std::vector(mMessages)) {
        if (message.target) message.target->SendMessage(message.name);
    }
    for (const std::shared_ptr<Callback>& entry : std::vector(mEntries)) {
        // An earlier callback of this run has removed it.
        if (std::ranges::find(mEntries, entry) == mEntries.end()) continue;
        const bool orphaned = entry->mOwner.IsExpired();
        // Leaves before the call, so a one-shot entry may add itself again, and a nested run does
        // not call it twice.
        if (orphaned || entry->oneShot) std::erase(mEntries, entry);
        if (!orphaned) Guarded("callback", entry->mCall);
    }
}

}  // namespace kw
