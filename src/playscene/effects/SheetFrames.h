#pragma once

#include <string_view>

namespace kw {

class Component;
class Material;
class Renderer;

// Runs through the frames of a sprite-sheet material ("Effects/Sheet") in real time, so also while the game is paused.
class SheetFrames {
public:
    // The last two hold one frame: a given one, or a random one.
    enum class LoopType { Once, PingPong, Loop, SpecifyFrame, RandFrame };

    // Gives the renderer a material of its own and shows the first frame. False when it has no material, or one that
    // is no sheet; the latter is logged as `complaint`, followed by where `user` is and the material's name.
    bool SetUp(const Component& user, std::string_view complaint, Renderer& renderer, LoopType loopType, float interval,
               int specifyFrame = 0);
    // Shows the next frame if that is due.
    void Step(Material& material);

private:
    int NextIndex();

    LoopType mLoopType = LoopType::Once;
    float mInterval = 0;
    int mFrameMaxIndex = 0;
    int mCurIndex = 0;
    int mDirection = 1;
    double mNextTime = 0;
};

}  // namespace kw
