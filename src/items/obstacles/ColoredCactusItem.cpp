/*
 * Draws a cactus with one flower per layer and takes a flower off for each accepted hit until the
 * last one lets it explode. The item keeps the type and the layer count, while the controller,
 * found through PositionFixer, turns them into tints, flower poses and sorting orders. SetData
 * stores both values before it passes them on, and TryExplode lowers the count before the flowers
 * are posed again. Without a controller the count still runs, and just the drawing is left out.
 */
#include "items/obstacles/ColoredCactusItem.h"

#include "engine/scene/SceneObject.h"
#include "items/ItemParts.h"

namespace kw {
namespace {

constexpr int kBurstSound = 588;
constexpr int kFlowerSound = 589;

constexpr std::string_view kPot = "Cactus-base";
constexpr std::string_view kFlowers[] = {"Cactus-flower-1", "Cactus-flower-2"};

struct Petal {
    std::string_view name;
    std::string_view pattern;
};

constexpr Petal kPetals[] = {{"flower-left", "flower-left/patt-01"},
                             {"flower-right", "flower-right/patt-01"},
                             {"flower-up", "flower-up/patt-01"},
                             {"flower-down-01", "flower-down-01/patt-01"},
                             {"flower-down-02", "flower-down-02/patt-02"}};

constexpr PartOrder kPlantParts[] = {{kPot, 2}, {"Cactus-base/cover", 4}, {"SpriteRenderer", 6}};
// Of the first petal and its pattern; each further one lies one order higher.
constexpr int kPetalLift = 8;
// Clears the petals of both flowers, which reach 8 + 9 = 17; the patterns themselves reach 50 + 9
// = 59, below the middles at 100.
constexpr int kPatternLift = 50;
constexpr int kMiddleLift = 100;

struct FlowerPose {
    Vec3 position;
    float scale;
};

constexpr FlowerPose kAlone{{0, 40, 0}, 1};
constexpr FlowerPose kSideBySide[] = {{{-10, 40, 0}, 0.82f}, {{12, 38, 0}, 0.72f}};

}  // namespace

KW_DEFINE_TYPE(CactusItemController) {}

void CactusItemController::SetColors(Color color) {
    TintPart(&Owner(), kPot, color);
    for (const std::string_view flower : kFlowers) {
        for (const Petal& petal : kPetals) TintPart(Owner().Find(flower), petal.name, color);
    }
}

void CactusItemController::TransformState(int layers) {
    for (int i = 0; i < std::ssize(kFlowers); ++i) {
        SceneObject* flower = Owner().Find(kFlowers[i]);
        if (!flower) continue;
        // With one layer both flowers get the centred full-size pose but just the first is active;
        // with two they stand apart and smaller.
        const FlowerPose& pose = layers == 1 ? kAlone : kSideBySide[i];
        // A count that no cactus has shows no flower at all rather than a wrong number of them.
        flower->SetActive(layers <= std::ssize(kFlowers) && i < layers);
        flower->SetLocalPosition(pose.position);
        flower->SetLocalScale(Vec3(pose.scale));
    }
}

void CactusItemController::Sort(Sorting sorting) {
    SortParts(Owner(), kPlantParts, sorting);

    int index = 0;
    for (const std::string_view name : kFlowers) {
        const SceneObject* flower = Owner().Find(name);
        if (!flower) continue;
        for (const Petal& petal : kPetals) {
            (sorting + kPetalLift + index).ApplyTo(*flower, petal.name);
            (sorting + kPatternLift + index).ApplyTo(*flower, petal.pattern);
            // Runs on across both flowers, so that no two petals share an order: the first
            // flower's take 8 to 12, the second's 13 to 17.
            ++index;
        }
        (sorting + kMiddleLift).ApplyTo(*flower, "flower-middle");
    }
}

KW_DEFINE_TYPE(ColoredCactusItem) {
    type.Field("PositionFixer", &ColoredCactusItem::PositionFixer);
}

void ColoredCactusItem::SetData(BlockType type, int layers) {
    mColoredCactusType = type;
    mBlockLayerCount = layers;
    if (CactusItemController* cactus = FindCactus()) {
        cactus->TransformState(layers);
        cactus->SetColors(BlockTypeExtension::AsColoredSprite(OwnColor()));
    }
}

CollectGoal ColoredCactusItem::AsGoal() const {
    // Needs the cactus goals in the colours' order, from YellowCactus on.
    return static_cast<CollectGoal>(static_cast<int>(CollectGoal::YellowCactus) + static_cast<int>(OwnColor()));
}

bool ColoredCactusItem::TryExplode() {
    if (!ObstacleItem::TryExplode()) return false;
    // From two layers, the first hit goes past this check, leaves one and returns false; the
    // second returns true here, with the count still 1.
    if (mBlockLayerCount <= 1) return true;

    --mBlockLayerCount;
    PlaySound(kFlowerSound, PlayMode::Single);
    if (CactusItemController* cactus = FindCactus()) cactus->TransformState(mBlockLayerCount);
    Shake();
    // The cactus stays on the board, so the reason of this hit must not linger into the next one.
    mExplodedByReason = ExplodeReason::None;
    return false;
}

void ColoredCactusItem::PlayExplodeAudio() {
    PlaySoundUnlessBlasted(kBurstSound);
}

void ColoredCactusItem::PlayOnExplodeStartedAnimation() {
    PlayEffect("Game/CactusExplosionParticle", kLongEffect);
}

void ColoredCactusItem::ArrangeSortingOrders(Sorting sorting) {
    if (CactusItemController* cactus = FindCactus()) cactus->Sort(sorting);
}

CactusItemController* ColoredCactusItem::FindCactus() const {
    return PositionFixer ? PositionFixer->GetComponent<CactusItemController>() : nullptr;
}

}  // namespace kw
