#include "items/powerups/WindmillController.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"

namespace kw {
namespace {

constexpr std::pair<std::string_view, int> kPartOrders[] = {
    {"Center/Back", 2}, {"Center/Wing", 4}, {"Center/Front", 8}};

}  // namespace

KW_DEFINE_TYPE(WindmillController) {}

void WindmillController::Sort(Sorting sorting) {
    for (const auto& [part, order] : kPartOrders) (sorting + order).ApplyTo(Owner(), part);
}

void WindmillController::Play(std::string_view state) {
    if (Animator* animator = Owner().GetComponent<Animator>()) animator->Play(state);
}

}  // namespace kw
