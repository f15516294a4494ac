/*
 * Gives balloons their sprite, sound, burst and goal, where a coloured balloon derives all but the
 * sound from the one block type that SetData stores.
 */
#include "items/obstacles/BalloonItem.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "items/ClipEffect.h"
#include "playscene/motion/FallDownListener.h"

namespace kw {
namespace {

constexpr int kPopSound = 580;
constexpr ClipEffect kPop{"Game/BalloonExplodeParticle", 2, 33001, {"explode-cube-blast", 1, 0.64f}};
constexpr int kPopLift = 200;
constexpr float kLandedOn = -1;

// Indexed by the colour's numeric value, so the order must follow MatchColorType: index 2 is blue.
constexpr std::string_view kSprites[kMatchColorCount] = {"Blocks-Balloon-yellow", "Blocks-Balloon-red",
                                                         "Blocks-Balloon-blue",   "Blocks-Balloon-green",
                                                         "Blocks-Balloon-purple", "Blocks-Balloon-orange"};

}  // namespace

KW_DEFINE_TYPE(BalloonItem) {}

void BalloonItem::SetData() {
    ShowSprite(kCubeAtlas, "Blocks-Ball-1");
}

void BalloonItem::PlayExplodeAudio() {
    PlaySoundUnlessBlasted(kPopSound);
}

void BalloonItem::PlayOnExplodeStartedAnimation() {
    // The cell's frozen position is preferred, and the balloon's own serves when it has no cell.
    const Vec3 position = mCurrentCell ? mCurrentCell->mFrozenPosition : Owner().Position();
    if (SpriteRenderer* skin = kPop.PlayOver(Owner(), position, BlockTypeExtension::AsColoredSprite(OwnColor()))) {
        skin->SetSortingOrder(GetSorting().Order + kPopLift);
    }
}

void BalloonItem::ReactToUpperFall() {
    if (FallDownListener* listener = GetFallListener()) listener->EndFall(kLandedOn);
}

KW_DEFINE_TYPE(ColoredBalloonItem) {}

void ColoredBalloonItem::SetData(BlockType type) {
    // Must come first, as OwnColor reads the type back through AsBlockType; otherwise the sprite
    // would show the previous colour.
    mColoredBalloonType = type;
    ShowSprite(kCubeAtlas, kSprites[static_cast<int>(OwnColor())]);
}

CollectGoal ColoredBalloonItem::AsGoal() const {
    // Relies on the balloon goals following the colours' order without gaps, so colour value 2
    // gives the goal two after YellowBalloon.
    return static_cast<CollectGoal>(static_cast<int>(CollectGoal::YellowBalloon) + static_cast<int>(OwnColor()));
}

void ColoredBalloonItem::PlayExplodeAudio() {
    PlaySound(kPopSound);
}

}  // namespace kw
