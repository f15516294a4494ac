/*
 * Sorts the three parts of the disc and passes state names to the object's animator.
 */
#include "items/powerups/WindmillController.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "items/ItemParts.h"

namespace kw {
namespace {

// The numbers rise from back to front, which keeps the wing between the other two.
constexpr PartOrder kParts[] = {{"Center/Back", 2}, {"Center/Wing", 4}, {"Center/Front", 8}};

}  // namespace

KW_DEFINE_TYPE(WindmillController) {}

void WindmillController::Sort(Sorting sorting) {
    SortParts(Owner(), kParts, sorting);
}

void WindmillController::Play(std::string_view state) {
    if (Animator* animator = Owner().GetComponent<Animator>()) animator->Play(state);
}

}  // namespace kw
