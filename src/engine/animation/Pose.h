#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace kw {

class SceneObject;

// Writes one clip at a time onto a tree of objects. It remembers what each property held before it was first bound,
// and returns a property to that when the next clip does not animate it.
class Pose {
public:
    // Notes the rest values of what the clip animates. A missing object or component is an error, and is skipped.
    void Bind(SceneObject& root, const AnimationClip& clip);

    // Changes nothing until `Show`. The values then cross over from what they are now, in `blend` seconds.
    void SetClip(SceneObject& root, std::shared_ptr<const AnimationClip> clip, float blend);

    // Shows the clip at `time`, `elapsed` seconds after the last showing. A picture that stands still is not written
    // again, so a finished clip does not fight whatever moves the objects next.
    void Show(float time, float elapsed);

    // Whether `Show` at `time` would change nothing.
    bool StandsAt(float time) const { return mShownTime == time && mBlendLeft == 0; }

    void Restore();

private:
    struct Binding {
        std::string path;
        const AnimatedProperty* property = nullptr;
        Ref<Object> target;
        Vec4 rest;
        std::shared_ptr<Sprite> restSprite;
        Vec4 blendStart;
        const AnimationClip::Track* track = nullptr;  // of the current clip
        bool displaced = false;                       // from its rest value
    };

    Binding& BindingFor(SceneObject& root, const AnimationClip& clip, const AnimationClip::Track& track);
    static void Write(Binding& binding, float time, float weight);
    static void PutBack(Binding& binding);

    std::vector<Binding> mBindings;
    std::shared_ptr<const AnimationClip> mClip;
    std::optional<float> mShownTime;
    float mBlend = 0;
    float mBlendLeft = 0;
};

}  // namespace kw
