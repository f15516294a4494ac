/*
 * Turns a clip's record into tracks, events and a length. ReadMembers stores the loop flag and the
 * events as it meets them, gathers the rest in ClipParts, and builds the tracks once the ease and
 * the frame rate are known. Read takes a whole record this way, while AnimatorController passes
 * ReadMembers just the members of a state that describe its clip.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <optional>

#include "engine/animation/AnimatedProperty.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"

namespace kw {
namespace {

using Track = AnimationClip::Track;

// The parts of a clip's record, gathered first because they can come in any order.
struct ClipParts {
    std::optional<float> length;
    Ease ease = Ease::InOutSine;
    float framesPerSecond = 24;
    std::optional<FieldSource> tracks;
    std::optional<FieldSource> frames;
};

Vec4 AddSprite(Track& track, const FieldSource& name) {
    // A name used twice is stored twice, so the index is simply that of the sprite just added: the
    // first gets 0, the second 1.
    track.sprites.push_back(name.As<std::shared_ptr<Sprite>>());
    return Vec4(static_cast<float>(track.sprites.size() - 1));
}

// The key is "Child/Grandchild.property", or only the property for the animator's own object.
Track ReadTrack(const std::string& key, const FieldSource& source, Ease ease) {
    Track track;
    // "Arm/Hand.x" splits at its last dot into "Arm/Hand" and "x". Without a dot, npos + 1 wraps
    // round to 0 and the whole key is the property.
    const std::size_t dot = key.rfind('.');
    track.path = dot == std::string::npos ? "." : key.substr(0, dot);
    track.property = AnimatedProperty::Find(key.substr(dot + 1));
    if (!track.property) source.Fail("unknown property");

    // Only a clip that is written inside a template can be checked this early.
    if (const auto& findObject = source.Context().findObject) {
        // An object can exist and still lack the component that has the property, so both are
        // asked for.
        auto* object = static_cast<SceneObject*>(findObject(track.path, SceneObject::StaticType()));
        if (!object || !track.property->findTarget(*object)) source.Fail("nothing to animate there");
    }

    if (track.property->kind == AnimatedProperty::Kind::Sprite) {
        track.values.Read(source, ease, [&](const FieldSource& name) { return AddSprite(track, name); });
    } else {
        track.values.Read(source, ease, track.property->read);
    }
    return track;
}

// The last sprite is keyed again at its end, so that it lasts as long as the others.
Track ReadFrames(const FieldSource& source, float framesPerSecond) {
    // Both tests must come first: the rate divides below, and `keys.back()` needs a key.
    if (framesPerSecond <= 0 || source.Items().empty()) source.Fail("expected some frames and a positive fps");
    Track track;
    track.path = ".";
    track.property = AnimatedProperty::Find("sprite");
    auto& keys = track.values.keys;
    // Keyframes starts out with a key at 0, which would shift the times, as they are counted from
    // the number of keys.
    keys.clear();
    const auto addKey = [&](Vec4 index) {
        // At 24 fps, three sprites get keys at 0, 1/24 and 2/24, and the repeated last one at
        // 3/24, which makes 0.125 seconds.
        keys.push_back({static_cast<float>(keys.size()) / framesPerSecond, index, Ease::Linear});
    };
    for (const FieldSource& name : source.Items()) addKey(AddSprite(track, name));
    addKey(keys.back().value);
    return track;
}

std::vector<AnimationClip::Event> ReadEvents(const FieldSource& source) {
    std::vector<AnimationClip::Event> events;
    for (const FieldSource& item : source.Items()) {
        const std::vector<FieldSource> parts = item.Items(2);
        events.push_back({parts[0].As<float>(), parts[1].Text()});
    }
    // Being stable, it keeps events of one time in their written order. ReadMembers and Animator
    // take the last event to be the latest.
    std::ranges::stable_sort(events, {}, &AnimationClip::Event::time);
    return events;
}

}  // namespace

KW_DEFINE_TYPE(AnimationClip) {}

void AnimationClip::ReadMembers(const std::vector<std::pair<std::string, FieldSource>>& members) {
    ClipParts parts;
    for (const auto& [key, value] : members) {
        if (key == "loop") {
            ReadField(value, mLoop);
        } else if (key == "length") {
            ReadField(value, parts.length);
        } else if (key == "ease") {
            ReadField(value, parts.ease);
        } else if (key == "fps") {
            ReadField(value, parts.framesPerSecond);
        } else if (key == "tracks") {
            parts.tracks = value;
        } else if (key == "frames") {
            parts.frames = value;
        } else if (key == "events") {
            mEvents = ReadEvents(value);
        } else {
            value.Fail("unknown field");
        }
    }

    if (parts.frames) mTracks.push_back(ReadFrames(*parts.frames, parts.framesPerSecond));
    if (parts.tracks) {
        for (const auto& [key, value] : parts.tracks->Members()) mTracks.push_back(ReadTrack(key, value, parts.ease));
    }
    // Keys up to 0.5 and an event at 0.8 give a length of 0.8, but a written length wins even when
    // it is shorter.
    float lastKey = mEvents.empty() ? 0 : mEvents.back().time;
    for (const Track& track : mTracks) lastKey = std::max(lastKey, track.values.keys.back().time);
    mLength = std::max(parts.length.value_or(lastKey), 0.f);
}

void AnimationClip::Read(const FieldSource& fields, ByteView) {
    ReadMembers(fields.Members());
}

}  // namespace kw
