/*
 * Shows an obstacle of two layers as a house under glass, which loses the glass before the house.
 * LayeredItem does the counting and calls ShowLayer and TransformToLayer, and the item passes
 * pictures and sorting on to the controller. FindGlobe looks that controller up at each use, so
 * nothing has to be kept up to date, and without one the picture is left alone.
 */
#include "items/obstacles/SnowGlobeItem.h"

#include "engine/scene/SceneObject.h"
#include "foundation/BrulUITools.h"
#include "items/ItemParts.h"

namespace kw {
namespace {

constexpr int kHouseSound = 627;
constexpr int kGlassSound = 628;

constexpr PartOrder kParts[] = {
    {"BASE", 2},
    {"House", 8},
    {"GlassBall", 10},
    {"GlassBall/Water", 4},
    {"GlassBall/Snow", 6},
    {"GlassBall/Hight", 2200},
    {"GlassCrack", 10},
    {"GlassCrack/Bottom", 4},
    {"GlassCrack/Front", 6},
    {"GlassCrack/Left", 10},
    {"GlassCrack/Right", 10},
};

}  // namespace

KW_DEFINE_TYPE(SnowGlobeController) {}

void SnowGlobeController::ShowGlass(bool intact) {
    if (SceneObject* ball = Owner().Find("GlassBall")) ball->SetActive(intact);
    if (SceneObject* crack = Owner().Find("GlassCrack")) crack->SetActive(!intact);
}

void SnowGlobeController::Sort(Sorting sorting) {
    SortParts(Owner(), kParts, sorting);
}

KW_DEFINE_TYPE(SnowGlobeItem) {
    type.Field("PositionFixer", &SnowGlobeItem::PositionFixer);
}

void SnowGlobeItem::PlayExplodeAudio() {
    PlaySound(kHouseSound, PlayMode::Single);
}

void SnowGlobeItem::PlayOnExplodeStartedAnimation() {
    PlayEffect("Game/SnowHouseExplosionParticle", kLongEffect);
}

void SnowGlobeItem::ArrangeSortingOrders(Sorting sorting) {
    LayeredItem::ArrangeSortingOrders(sorting);
    if (SnowGlobeController* globe = FindGlobe()) globe->Sort(sorting);
}

void SnowGlobeItem::ShowLayer() {
    // With 2 layers the whole ball shows; with 1 the cracked glass takes its place.
    if (SnowGlobeController* globe = FindGlobe()) globe->ShowGlass(LayersLeft() > 1);
}

// Reached once in each use of the item, on the way from 2 layers to 1, when the cracked glass is
// already up.
void SnowGlobeItem::TransformToLayer() {
    PlaySound(kGlassSound, PlayMode::Single);
    PlayEffect("Game/SnowGlassExplosionParticle", kLongEffect);
}

SnowGlobeController* SnowGlobeItem::FindGlobe() const {
    return BrulUIPrefs::FindCall<SnowGlobeController>(PositionFixer.Get(), "GlassGlobe");
}

}  // namespace kw
