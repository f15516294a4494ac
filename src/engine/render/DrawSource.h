#pragma once

#include <cstddef>

namespace kw {

class Camera;
class DrawList;
class SceneObject;

// Something that has quads to draw: mixed into a component, which starts drawing when it is enabled and stops when it
// is disabled. Sources are asked in the order in which they started.
class DrawSource {
public:
    DrawSource(const DrawSource&) = delete;
    DrawSource& operator=(const DrawSource&) = delete;

    // Asks every source on a layer that the camera sees. What one throws is logged.
    static void SubmitAll(const Camera& camera, DrawList& list);

protected:
    DrawSource() = default;
    ~DrawSource() { StopDrawing(); }

    // The object's layer decides which cameras ask.
    void StartDrawing(const SceneObject& object);
    void StopDrawing();

    // Called after `LateUpdate`, once for each camera, headless too; and again for a snapshot.
    virtual void Submit(DrawList& list) = 0;

private:
    static void CloseGaps();

    const SceneObject* mDrawnObject = nullptr;
    std::size_t mSlot = 0;
};

}  // namespace kw
