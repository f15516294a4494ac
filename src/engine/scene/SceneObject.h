#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace kw {

// What stays as it is when an object gets another parent.
enum class Keep { WorldPlacement, LocalPlacement };

enum class Search { ActiveOnly, IncludeInactive };

// A node of the scene: a name, a placement, components and children. The scene owns it. Pointers and references to
// objects and components, destroyed ones too, are good until the frame ends; anything that is kept longer is a Ref.
class SceneObject final : public Object {
    KW_TYPE(SceneObject, Object);

public:
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);

    // Copies this tree, with the declared fields of its components, and keeps the local placement. The creation
    // callbacks run once the copy is complete and under its parent.
    SceneObject& Clone(SceneObject* parent = nullptr) const;

    // Destroys this tree at the end of the frame, or now.
    void Destroy();
    void DestroyNow();

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& Tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    int Layer() const { return mLayer; }
    void SetLayer(int layer) { mLayer = layer; }
    void SetLayerOfTree(int layer);

    // "/Root/Child/This".
    std::string Path() const;

    // An object is active when its own flag and those of all its ancestors are set.
    bool IsActive() const { return mActive; }
    bool IsActiveSelf() const { return mActiveSelf; }
    void SetActive(bool active);

    // Hierarchy.

    SceneObject* Parent() const { return mParent; }

    // Appends this to the parent's children; null makes it a root. Throws when that would form a loop.
    void SetParent(SceneObject* parent, Keep keep = Keep::WorldPlacement);

    // Where the walk can change the children, use `ChildrenSnapshot`.
    std::span<SceneObject* const> Children() const { return mChildren; }
    std::vector<SceneObject*> ChildrenSnapshot() const { return mChildren; }
    int ChildCount() const { return static_cast<int>(mChildren.size()); }
    SceneObject& Child(int index) const;  // throws when out of range
    int SiblingIndex() const;

    // True for the ancestor itself as well.
    bool IsUnder(const SceneObject& ancestor) const;

    // Follows a path such as "Child/Grandchild" or "../Sibling", through inactive objects too.
    SceneObject* Find(std::string_view path) const;

    // Placement. Angles are in degrees.

    Vec3 LocalPosition() const { return mLocalPosition; }
    Quat LocalRotation() const { return mLocalRotation; }
    Vec3 LocalScale() const { return mLocalScale; }
    Vec3 LocalEulerAngles() const { return ToEulerAngles(mLocalRotation); }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalEulerAngles(Vec3 angles) { SetLocalRotation(FromEulerAngles(angles)); }

    // At the parent's origin, unturned and unscaled.
    void ResetLocalPlacement();

    Vec3 Position() const { return LocalToWorld().origin; }
    Quat Rotation() const;
    Vec3 WorldScale() const;  // exact unless a turned object has an unevenly scaled ancestor
    Vec3 EulerAngles() const { return ToEulerAngles(Rotation()); }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 angles) { SetRotation(FromEulerAngles(angles)); }

    const Affine& LocalToWorld() const {
        if (mWorldIsStale) RefreshWorld();
        return mWorld;
    }
    // Differs from every earlier one whenever the world transform was worked out anew, so a result drawn from it can
    // be kept until then.
    std::uint64_t WorldStamp() const {
        if (mWorldIsStale) RefreshWorld();
        return mWorldStamp;
    }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Point(local); }

    // Takes a value that it never had whenever this tree changes: a placement or an own active flag on or under this
    // object, the children or the components of one, or what a component reports by `MarkTreeChanged`. A result that
    // depends on no more than these can be kept until then.
    std::uint64_t TreeStamp() const { return mTreeStamp; }
    void MarkTreeChanged();

    // The bounds of the widgets on and under this object, in its own units, and the tree stamp that they were
    // measured at; the widgets keep them here.
    struct KeptBounds {
        std::uint64_t treeStamp = 0;
        std::optional<Rect> rect;
    };
    KeptBounds& BoundsKept() const { return mKeptBounds; }

    // An axis that is scaled to nothing gives 0.
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 InverseTransformVector(Vec3 world) const;

    // Components. A lookup by T finds the first one that is a T, which may be a base class or an interface.

    template <std::derived_from<Component> T>
    T& AddComponent() {
        static_assert(std::same_as<T, typename T::SelfClass>, "a component's class needs KW_TYPE");
        return static_cast<T&>(Attach(std::make_unique<T>()));
    }
    Component& AddComponent(const Type& type);

    std::span<const std::unique_ptr<Component>> Components() const { return mComponents; }
    Component* GetComponent(const Type& type) const;

    template <class T>
    T* GetComponent() const {
        for (const auto& component : mComponents) {
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    template <class T>
    T& GetOrAddComponent() {
        T* existing = GetComponent<T>();
        return existing ? *existing : AddComponent<T>();
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectOwn(found);
        return found;
    }

    // Looks on this object, then on its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        T* own = GetComponent<T>();
        return own || !mParent ? own : mParent->GetComponentInParent<T>();
    }

    // These look on this object, then depth first below it. `ActiveOnly` skips children whose own flag is off.
    template <class T>
    T* GetComponentInChildren(Search search = Search::ActiveOnly) const {
        T* found = GetComponent<T>();
        for (auto child = mChildren.begin(); !found && child != mChildren.end(); ++child) {
            if ((*child)->IsIncludedIn(search)) found = (*child)->GetComponentInChildren<T>(search);
        }
        return found;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(Search search = Search::ActiveOnly) const {
        std::vector<T*> found;
        CollectTree(found, search);
        return found;
    }

    // Calls the method of that name on each component whose type declares it as a message. False when none does.
    bool SendMessage(std::string_view name, std::string_view argument = {});

private:
    friend class Component;
    friend class Scene;
    friend class Template;

    explicit SceneObject(std::string name) : mName(std::move(name)) {}

    bool IsIncludedIn(Search search) const { return mActiveSelf || search == Search::IncludeInactive; }

    template <class T>
    void CollectOwn(std::vector<T*>& found) const {
        for (const auto& component : mComponents) {
            if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
    }

    template <class T>
    void CollectTree(std::vector<T*>& found, Search search) const {
        CollectOwn(found);
        for (const SceneObject* child : mChildren) {
            if (child->IsIncludedIn(search)) child->CollectTree(found, search);
        }
    }

    // Visits the components that this tree has now, parents first, whatever the visitor does to the tree.
    template <class Visitor>
    void VisitComponents(Visitor visit);

    Component& Attach(std::unique_ptr<Component> component);
    void Discard(Component& component);
    void Link(SceneObject* parent);
    void Unlink();
    SceneObject& CloneStructure(CloneMap& clones) const;
    bool UpdateActiveFlags();
    void RefreshActivity();
    void MarkDying();
    void ExpireTree();
    void MarkWorldStale();
    void RefreshWorld() const;

    Vec3 mLocalPosition;
    Quat mLocalRotation;
    Vec3 mLocalScale{1};
    mutable Affine mWorld;
    mutable bool mWorldIsStale = true;
    mutable std::uint64_t mWorldStamp = 0;
    std::uint64_t mTreeStamp = 0;
    mutable KeptBounds mKeptBounds;

    bool mActiveSelf = true;
    bool mActive = false;
    bool mInTemplate = false;  // never active, and owned by its template
    bool mDying = false;
    int mLayer = Layers::kDefault;

    SceneObject* mParent = nullptr;
    std::vector<SceneObject*> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    std::string mName;
    std::string mTag;
};

}  // namespace kw
