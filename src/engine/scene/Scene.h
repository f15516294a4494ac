#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace kw {

class Component;
class Object;
class SceneObject;

// Owns every scene object and runs the components' share of a frame.
class Scene {
public:
    static std::span<SceneObject* const> Roots();
    static std::size_t ObjectCount();

    // The first active object at a path, which starts at a root when it begins with a slash and anywhere otherwise.
    static SceneObject* Find(std::string_view path);

    // True when the object, or one of its ancestors, is to be destroyed at the end of this frame.
    static bool IsDoomed(const SceneObject& object);

    // The phases of a frame, in their order.
    static void RunStarts();
    static void RunPhysicsStep();
    static void RunUpdate();
    static void RunLateUpdate();
    static void FreeDestroyed();

    // Tells the components that the program ends, then destroys everything.
    static void Shutdown();

private:
    friend class Component;
    friend class SceneObject;

    static std::vector<SceneObject*>& RootList();
    static SceneObject& Adopt(std::unique_ptr<SceneObject> object);
    static void StartLater(Component& component);
    static void DestroyLater(Object& object);
    static void Bury(SceneObject& object);
    static void Bury(std::unique_ptr<Object> object);
};

}  // namespace kw
