#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "support/GameTest.h"

namespace kw {

// The booted game with a bare canvas on black, ready for frames. The templates given to it may name any packed asset,
// and "white" for a plain texture.
class FrameTest : public GameTest {
protected:
    void SetUp() override;

    // Makes a template known to scripts as a global.
    static void AddPrefab(std::string_view global, std::string_view json);
    // An instance under the canvas, known to scripts as a global.
    static SceneObject& Place(std::string_view global, std::string_view json);
    // What scripts have passed to the global `note` since this was last asked, joined by blanks.
    static std::string Notes();
    // Where a point of the canvas is in the window.
    static Vec2 At(float x, float y);

private:
    static std::shared_ptr<Template> Read(std::string_view json);
};

}  // namespace kw
