#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Keyframes.h"
#include "engine/core/Asset.h"

namespace kw {

struct AnimatedProperty;
class Sprite;

// Keyed changes to an object and its descendants, and events along the way. docs/content.md describes its JSON.
class AnimationClip : public Asset {
    KW_TYPE(AnimationClip, Asset);

public:
    struct Track {
        std::string path;  // from the animator's object
        const AnimatedProperty* property = nullptr;
        Keyframes<Vec4> values;  // for the sprite property, x is an index into `sprites`
        std::vector<std::shared_ptr<Sprite>> sprites;
    };

    // Sends a message to the animator's object.
    struct Event {
        float time = 0;
        std::string message;
    };

    // In seconds.
    float Length() const { return mLength; }
    bool IsLooping() const { return mLoop; }

    const std::vector<Track>& Tracks() const { return mTracks; }
    const std::vector<Event>& Events() const { return mEvents; }  // in time order

    // Reads a clip from some of a record's members, for a clip that is written inside its state.
    void ReadMembers(const std::vector<std::pair<std::string, FieldSource>>& members);

protected:
    void Read(const FieldSource& fields, ByteView payload) override;

private:
    std::vector<Track> mTracks;
    std::vector<Event> mEvents;
    float mLength = 0;
    bool mLoop = false;
};

}  // namespace kw
