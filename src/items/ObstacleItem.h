#pragma once

#include <string_view>

#include "board/blocks/SpriteBaseItem.h"
#include "foundation/AudioSourceMgr.h"

namespace kw {

class BlockAnimationController;

// The base of all items but cubes, power-ups and lawnmowers. Unless one says otherwise, it stays in its cell, ignores
// taps and wind balls, and is hit by any group that explodes beside it.
class ObstacleItem : public SpriteBaseItem {
    KW_TYPE(ObstacleItem, SpriteBaseItem);

public:
    bool CanFall() const override { return false; }
    bool CanBeTapped() const override { return false; }
    bool CanBeEffectedByWindBall() const override { return false; }
    bool CanExplodeDueToExplodeInNeigbour(MatchColorType) override { return true; }
    void OnBeforeRemove() override;

protected:
    using PlayMode = AudioSourceMgr::PlayMode;

    static constexpr std::string_view kCubeAtlas = "BlocksCube";
    static constexpr std::string_view kItemAtlas = "BlocksItem";
    // How long an effect stays out of its pool.
    static constexpr float kShortEffect = 2;
    static constexpr float kLongEffect = 3;

    void OnCreate() override;

    void ShowSprite(std::string_view atlas, std::string_view sprite);
    void Shake();
    void PlayEffect(std::string_view file, float seconds) const;
    static void PlaySound(int id, PlayMode mode = PlayMode::Frame);
    // Power-ups and boosters bring their own sounds.
    void PlaySoundUnlessBlasted(int id, PlayMode mode = PlayMode::Frame) const;

    // The first one in the template, if it has any.
    Ref<BlockAnimationController> mBlockController;
};

}  // namespace kw
