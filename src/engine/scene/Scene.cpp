/*
 * Owns the scene's objects and runs the phases of a frame over their components. A component that
 * goes live waits in a queue until `RunStarts` enters it in the lists of the frame callbacks it
 * overrides, which the three run methods then visit. Destruction has two stages: destroyed things
 * are buried, with their memory intact, and `FreeDestroyed` frees them.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "engine/scene/SceneObject.h"

namespace kw {
namespace {

// The started components that override one frame callback, by update order and then by creation.
class CallbackList {
public:
    // Inserts in sorted place: order 0 with id 7 goes after order 0 with id 3 and before order 1
    // with id 2.
    void Add(Component& component) {
        const Entry entry{component.GetType().UpdateOrder(), component.InstanceId(), component};
        const auto key = [](const Entry& e) { return std::pair(e.order, e.id); };
        mEntries.insert(std::ranges::upper_bound(mEntries, key(entry), {}, key), entry);
    }

    // Components join only in the start phase, so the list does not change under a visit.
    template <class Visitor>
    void VisitLive(Visitor visit) const {
        for (const Entry& entry : mEntries) {
            Component* component = entry.component.Get();
            // Asked at each visit, since an earlier callback in the same pass may have disabled or
            // destroyed this one.
            if (component && component->IsActiveAndEnabled()) visit(*component);
        }
    }

    void DropDestroyed() {
        std::erase_if(mEntries, [](const Entry& entry) { return !entry.component; });
    }

private:
    struct Entry {
        int order;
        int id;
        Ref<Component> component;
    };

    std::vector<Entry> mEntries;
};

// This map owns the objects; the lists below hold plain pointers or refs to them.
std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> gObjects;
std::vector<SceneObject*> gRoots;
std::vector<Ref<Component>> gToStart;
std::vector<Ref<Object>> gToDestroy;
std::vector<std::unique_ptr<Object>> gBuried;
CallbackList gPhysicsStep, gUpdate, gLateUpdate;

// Depth first, passing over inactive objects with all that is below them. For "A/B" at any depth,
// A may be anywhere but B must be its direct child; if this A has no such child, the search goes
// on below it with the whole path.
SceneObject* FindActive(std::span<SceneObject* const> objects, std::string_view path, bool atAnyDepth) {
    const std::size_t slash = path.find('/');
    for (SceneObject* object : objects) {
        if (!object->IsActive()) continue;
        SceneObject* found = nullptr;
        if (object->Name() == path.substr(0, slash)) {
            found = slash == std::string_view::npos ? object
                                                    : FindActive(object->Children(), path.substr(slash + 1), false);
        }
        if (!found && atAnyDepth) found = FindActive(object->Children(), path, true);
        if (found) return found;
    }
    return nullptr;
}

}  // namespace

std::span<SceneObject* const> Scene::Roots() {
    return gRoots;
}

std::size_t Scene::ObjectCount() {
    return gObjects.size();
}

SceneObject* Scene::Find(std::string_view path) {
    const bool fromRoot = path.starts_with('/');
    return FindActive(gRoots, path.substr(fromRoot ? 1 : 0), !fromRoot);
}

void Scene::RunStarts() {
    // What a start creates is started in the same pass.
    for (std::size_t i = 0; i < gToStart.size(); ++i) {
        // Fetched by index, since a start may add to the queue and move its storage.
        Component* component = gToStart[i].Get();
        // A component disabled before its start is dropped here and queued again when next
        // enabled. One enabled twice has two entries, and the second finds `mStarted` set.
        if (!component || !component->mLive || component->mStarted) continue;
        component->mStarted = true;
        const FrameCallbacks callbacks = component->GetType().Callbacks();
        if (callbacks.physicsStep) gPhysicsStep.Add(*component);
        if (callbacks.update) gUpdate.Add(*component);
        if (callbacks.lateUpdate) gLateUpdate.Add(*component);
        component->Invoke(&Component::Start);
    }
    gToStart.clear();
}

void Scene::RunPhysicsStep() {
    gPhysicsStep.VisitLive([](Component& component) { component.Invoke(&Component::PhysicsStep); });
}

void Scene::RunUpdate() {
    gUpdate.VisitLive([](Component& component) { component.Invoke(&Component::Update); });
}

void Scene::RunLateUpdate() {
    gLateUpdate.VisitLive([](Component& component) { component.Invoke(&Component::LateUpdate); });
}

bool Scene::IsDoomed(const SceneObject& object) {
    // Only queued objects count; a queued component does not doom its object.
    return std::ranges::any_of(gToDestroy, [&](const Ref<Object>& doomed) {
        const auto tree = doomed.As<SceneObject>();
        return tree && object.IsUnder(*tree);
    });
}

void Scene::FreeDestroyed() {
    // Destroy callbacks, and destructors too, may destroy more.
    while (!gToDestroy.empty() || !gBuried.empty()) {
        // The batch is taken out of the queue first, so callbacks can queue more without
        // disturbing this loop.
        for (const Ref<Object>& doomed : std::exchange(gToDestroy, {})) {
            // The ref is resolved now, as an earlier entry in the batch may have destroyed this
            // one.
            if (const auto object = doomed.As<SceneObject>()) object->DestroyNow();
            if (const auto component = doomed.As<Component>()) component->DestroyNow();
        }
        // Destructors may bury more, which then lands in the fresh list and keeps the outer loop
        // going.
        std::exchange(gBuried, {}).clear();
        for (CallbackList* list : {&gPhysicsStep, &gUpdate, &gLateUpdate}) list->DropDestroyed();
    }
}

void Scene::Shutdown() {
    // Every `OnQuit` runs before the roots are destroyed. The list is copied because a callback
    // may add or remove roots.
    for (SceneObject* root : std::vector(gRoots)) {
        for (Component* component : root->GetComponentsInChildren<Component>()) {
            if (component->mCreated && !component->mDying) component->Invoke(&Component::OnQuit);
        }
    }

    // Newest first: the managers that were made at start-up outlive their users.
    while (!gRoots.empty()) gRoots.back()->DestroyNow();
    // The roots are only buried so far; their memory goes here.
    FreeDestroyed();
    gToStart.clear();
}

std::vector<SceneObject*>& Scene::RootList() {
    return gRoots;
}

SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> object) {
    SceneObject* adopted = object.get();
    gObjects.emplace(adopted, std::move(object));
    return *adopted;
}

void Scene::StartLater(Component& component) {
    gToStart.emplace_back(component);
}

void Scene::DestroyLater(Object& object) {
    gToDestroy.emplace_back(object);
}

void Scene::Bury(SceneObject& object) {
    // Takes ownership back out of the map, so the object must be one that `Adopt` took in and that
    // is not yet buried.
    Bury(std::move(gObjects.extract(&object).mapped()));
}

void Scene::Bury(std::unique_ptr<Object> object) {
    // Delays the destructor, so a component can be destroyed from within its own callback.
    gBuried.push_back(std::move(object));
}

}  // namespace kw
