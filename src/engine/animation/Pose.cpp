/*
 * Writes a clip's values to its targets and puts the former ones back. Each pair of path and
 * property gets one binding, which is kept from clip to clip and remembers the target and its rest
 * value. SetClip only points the bindings at the new tracks; the next Show writes the targets, and
 * Restore returns what was displaced.
 */
#include "engine/animation/Pose.h"

#include <algorithm>
#include <utility>

#include "engine/animation/AnimatedProperty.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

namespace kw {
namespace {

using Kind = AnimatedProperty::Kind;

// The cast is unchecked, so call it only for a binding of kind Sprite.
SpriteRenderer& AsRenderer(Object& target) {
    return static_cast<SpriteRenderer&>(target);
}

}  // namespace

void Pose::Bind(SceneObject& root, const AnimationClip& clip) {
    for (const AnimationClip::Track& track : clip.Tracks()) BindingFor(root, clip, track);
}

void Pose::SetClip(SceneObject& root, std::shared_ptr<const AnimationClip> clip, float blend) {
    // The bindings point into this clip's tracks, so the pose shares ownership of it.
    mClip = std::move(clip);
    mShownTime.reset();
    mBlend = mBlendLeft = std::max(blend, 0.f);
    for (Binding& binding : mBindings) binding.track = nullptr;
    // The reference is used at once, since the next new binding can move the whole list.
    for (const AnimationClip::Track& track : mClip->Tracks()) BindingFor(root, *mClip, track).track = &track;
    for (Binding& binding : mBindings) {
        // Bindings without a track are included, as they blend from here back to rest.
        if (blend > 0 && binding.target && binding.property->kind == Kind::Smooth) {
            binding.blendStart = binding.property->get(*binding.target);
        }
    }
}

void Pose::Show(float time, float elapsed) {
    if (StandsAt(time)) return;
    mShownTime = time;
    mBlendLeft = std::max(mBlendLeft - elapsed, 0.f);
    // With a blend of 0.2 and 0.05 elapsed, 0.15 is left and the weight is 0.25. Without a blend
    // nothing is divided.
    const float weight = mBlendLeft > 0 ? 1 - mBlendLeft / mBlend : 1;

    // What is left goes first, as "x" and "position" are different properties of one value. By index, as activating
    // an object runs callbacks.
    for (std::size_t i = 0; i < mBindings.size(); ++i) {
        Binding& binding = mBindings[i];
        if (binding.track || !binding.displaced || !binding.target) continue;
        // The binding stays displaced during the blend, so it comes by here again until the weight
        // reaches 1 and PutBack sets the exact rest value.
        if (weight < 1 && binding.property->kind == Kind::Smooth) {
            binding.property->set(*binding.target, Lerp(binding.blendStart, binding.rest, weight));
        } else {
            PutBack(binding);
        }
    }
    for (std::size_t i = 0; i < mBindings.size(); ++i) {
        if (mBindings[i].track && mBindings[i].target) Write(mBindings[i], time, weight);
    }
}

void Pose::Restore() {
    mShownTime.reset();
    for (std::size_t i = 0; i < mBindings.size(); ++i) {
        // Unlike Show, this also puts back what the current clip animates.
        if (mBindings[i].displaced && mBindings[i].target) PutBack(mBindings[i]);
    }
}

Pose::Binding& Pose::BindingFor(SceneObject& root, const AnimationClip& clip, const AnimationClip::Track& track) {
    const auto known = std::ranges::find_if(mBindings, [&](const Binding& binding) {
        return binding.property == track.property && binding.path == track.path;
    });
    if (known != mBindings.end()) return *known;

    // Kept even when no target is found, so the error is logged once per path and property, and
    // Show passes over it.
    Binding& binding = mBindings.emplace_back();
    binding.path = track.path;
    binding.property = track.property;
    if (SceneObject* object = root.Find(track.path)) binding.target = track.property->findTarget(*object);
    if (!binding.target) {
        Log::Error("{}: no {} to animate at \"{}\" of {}", clip.Name(), track.property->name, track.path, root.Path());
    } else if (track.property->kind == Kind::Sprite) {
        binding.restSprite = AsRenderer(*binding.target).GetSprite();
    } else {
        // Whatever the target holds at this moment becomes its rest value, so bind before anything
        // has animated it.
        binding.rest = track.property->get(*binding.target);
    }
    return binding;
}

void Pose::Write(Binding& binding, float time, float weight) {
    const AnimationClip::Track& track = *binding.track;
    Object& target = *binding.target;
    binding.displaced = true;
    if (binding.property->kind == Kind::Sprite) {
        // Sprite tracks are read with Stepped, as a value between two indices would name no
        // sprite.
        AsRenderer(target).SetSprite(track.sprites[static_cast<std::size_t>(track.values.Stepped(time).x)]);
    } else if (binding.property->kind == Kind::Stepped) {
        binding.property->set(target, track.values.Stepped(time));
    } else {
        const Vec4 value = track.values.Evaluate(time);
        // From a start of 0 towards a value of 10, a weight of 0.25 writes 2.5.
        binding.property->set(target, weight < 1 ? Lerp(binding.blendStart, value, weight) : value);
    }
}

void Pose::PutBack(Binding& binding) {
    // Cleared before the setter, which can run callbacks; the binding is not touched after it.
    binding.displaced = false;
    if (binding.property->kind == Kind::Sprite) {
        AsRenderer(*binding.target).SetSprite(binding.restSprite);
    } else {
        binding.property->set(*binding.target, binding.rest);
    }
}

}  // namespace kw
