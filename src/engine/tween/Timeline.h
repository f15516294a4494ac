#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Motion.h"

namespace kw {

// The motion behind a Sequence. Adding to one that has started throws.
class Timeline : public Motion {
public:
    explicit Timeline(OwnerRef owner);

    float Length() const { return mSettings.duration; }
    float LastAppendTime() const { return mLastAppendTime; }

    void Insert(float time, std::shared_ptr<Motion> motion);
    void Insert(float time, Tween::Callback callback);

    // Lengthens the timeline, and returns where the new part starts.
    float Append(float seconds);

    void Kill() override;
    void Rearm() override;
    void ListStops(float offset, std::vector<float>& stops) const override;

protected:
    void Prepare() override;
    float Distance() const override { return 0; }
    void Show(float fraction, TweenCallbacks callbacks) override;

private:
    enum class Phase { Ahead, Running, Behind };

    // A motion or a callback.
    struct Entry {
        float start = 0;
        float end = 0;
        std::shared_ptr<Motion> motion;
        OwnedCallback callback;
        Phase phase = Phase::Ahead;
        bool passed = false;  // in this pass; an overall ease can cross one moment several times
    };

    void Add(Entry entry);
    void PlayTo(float time, TweenCallbacks callbacks);
    void RewindTo(float time);

    std::vector<Entry> mEntries;  // by start, once it has started
    std::vector<float> mStops;
    float mLastAppendTime = 0;
    float mTime = 0;
};

}  // namespace kw
