/*
 * Registers the set's fields and adds clips, putting a replacement last.
 */
#include "engine/animation/ClipSet.h"

#include <utility>

namespace kw {

KW_DEFINE_TYPE(ClipSet) {
    type.Field("defaultClip", &ClipSet::defaultClip);
    type.Field("clips", &ClipSet::clips);
}

void ClipSet::AddClip(std::shared_ptr<AnimationClip> clip) {
    // Null entries stay, but `clip` must not be null.
    std::erase_if(clips, [&](const auto& known) { return known && known->Name() == clip->Name(); });
    clips.push_back(std::move(clip));
}

}  // namespace kw
