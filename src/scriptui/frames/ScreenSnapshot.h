#pragma once

#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace kw {

class Camera;
class SceneObject;

// A picture of the part of the screen that an object's widgets cover.
class ScreenSnapshot {
public:
    struct Options {
        bool withAlpha = false;
        // Draws only the object's panel and what lies under that.
        bool isolate = false;
    };

    // Nothing when the object is wholly off screen, or is to be isolated and has no panel.
    static std::optional<ScreenSnapshot> Take(SceneObject& object, Camera& camera, Options options);

    glm::ivec2 Size() const { return mImage.Size(); }
    // As JPEG when the path ends in "jpg", else as PNG. Makes the directory, and throws when the file is not written.
    void Save(const std::string& path) const;

private:
    ScreenSnapshot(Image image, bool withAlpha);

    Image mImage;
    bool mWithAlpha;
};

}  // namespace kw
