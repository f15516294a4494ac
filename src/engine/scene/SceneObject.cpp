/*
 * Builds, moves, copies and tears down trees of scene objects, whose links are plain pointers
 * while ownership lies elsewhere. Link and Unlink edit the child and root lists; Create, Clone and
 * SetParent then bring the active flags up to date. Changes flow down as stale world matrices and
 * active flags, and up to the ancestors as a new tree stamp. A stale matrix is worked out again
 * when it is next read. Component callbacks run over a snapshot of the tree, so they may change it
 * during the walk.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Error.h"
#include "engine/scene/Scene.h"

namespace kw {
namespace {

// The snapshots of all running visits, innermost last. Sharing one stack keeps pool cycles free of allocation.
std::vector<Component*> gVisitStack;

// Works per axis: (4, 6, 5) by (2, 3, 0) gives (2, 2, 0), so a flattened axis yields 0 instead of
// infinity or NaN.
Vec3 DivideOrZero(Vec3 value, Vec3 divisor) {
    for (int axis = 0; axis < 3; ++axis) value[axis] = divisor[axis] == 0 ? 0 : value[axis] / divisor[axis];
    return value;
}

}  // namespace

KW_DEFINE_TYPE(SceneObject) {}

template <class Visitor>
void SceneObject::VisitComponents(Visitor visit) {
    // A nested visit pushes above this visit's entries and cuts the stack back to where it began,
    // so this range stays intact.
    const std::size_t begin = gVisitStack.size();
    const auto push = [](const auto& self, const SceneObject& object) -> void {
        for (const auto& component : object.mComponents) gVisitStack.push_back(component.get());
        for (const SceneObject* child : object.mChildren) self(self, *child);
    };
    push(push, *this);
    // Goes by index because a nested visit can make the vector move its storage. The end is fixed
    // beforehand, so components added by the visitor are left out.
    for (std::size_t i = begin, end = gVisitStack.size(); i < end; ++i) visit(*gVisitStack[i]);
    gVisitStack.resize(begin);
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    SceneObject& object = Scene::Adopt(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))));
    if (parent) object.mLayer = parent->mLayer;
    object.Link(parent);
    // A new object has no components to tell, so the flags alone are enough.
    object.UpdateActiveFlags();
    return object;
}

SceneObject& SceneObject::Clone(SceneObject* parent) const {
    CloneMap clones;
    // Nothing sets mActive on the copies before RefreshActivity below, so components are added and
    // filled in while their owners are inactive. Fields are copied once the whole structure
    // exists, because the map must by then pair every original with its copy.
    SceneObject& root = CloneStructure(clones);
    for (const auto& [original, copy] : clones.Pairs()) original->GetType().GetFields().Copy(original, copy, clones);
    root.Link(parent);
    root.RefreshActivity();
    return root;
}

// Leaves the top copy without a parent, for Clone to link. mInTemplate is not carried over, so the
// clone of a template is an ordinary object.
SceneObject& SceneObject::CloneStructure(CloneMap& clones) const {
    SceneObject& copy = Scene::Adopt(std::unique_ptr<SceneObject>(new SceneObject(mName)));
    clones.Add(*this, copy);
    copy.mTag = mTag;
    copy.mLayer = mLayer;
    copy.mActiveSelf = mActiveSelf;
    copy.mLocalPosition = mLocalPosition;
    copy.mLocalRotation = mLocalRotation;
    copy.mLocalScale = mLocalScale;
    for (const auto& component : mComponents) clones.Add(*component, copy.AddComponent(component->GetType()));
    for (const SceneObject* child : mChildren) child->CloneStructure(clones).Link(&copy);
    return copy;
}

void SceneObject::Destroy() {
    Scene::DestroyLater(*this);
}

// The order matters: marking the tree forces its active flags off, the refresh then stops the
// routines of a tree that was active, and the destroy callbacks run while the tree still hangs
// under its parent. A repeated call from a callback returns at once because mDying is set.
void SceneObject::DestroyNow() {
    if (mDying || mInTemplate) return;
    MarkDying();
    RefreshActivity();
    VisitComponents([](Component& component) { component.RunDestroyCallbacks(); });
    Unlink();
    ExpireTree();
}

void SceneObject::MarkDying() {
    mDying = true;
    for (SceneObject* child : mChildren) child->MarkDying();
}

void SceneObject::ExpireTree() {
    if (IsExpired()) return;
    for (const auto& component : mComponents) component->Expire();
    for (SceneObject* child : mChildren) child->ExpireTree();
    Expire();
    Scene::Bury(*this);
}

void SceneObject::SetLayerOfTree(int layer) {
    mLayer = layer;
    for (SceneObject* child : mChildren) child->SetLayerOfTree(layer);
}

std::string SceneObject::Path() const {
    return (mParent ? mParent->Path() : "") + '/' + mName;
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(mActiveSelf, active) != active) MarkTreeChanged();
    RefreshActivity();
}

// Stores its own flag before asking the children, since theirs derive from it. The walk stops
// where a flag stays the same: switching a parent on does not descend into a child whose own flag
// is off.
bool SceneObject::UpdateActiveFlags() {
    const bool active = mActiveSelf && !mDying && !mInTemplate && (!mParent || mParent->mActive);
    if (active == mActive) return false;
    mActive = active;
    for (SceneObject* child : mChildren) child->UpdateActiveFlags();
    return true;
}

// The flags of the whole tree are settled before the first component hears of it, so a callback
// that looks at another object of the tree finds its new state.
void SceneObject::RefreshActivity() {
    if (!UpdateActiveFlags()) return;
    VisitComponents([](Component& component) {
        if (!component.Owner().mActive) component.StopAllRoutines();
        component.Refresh();
    });
}

// An object that is put under a destroyed parent goes with it.
void SceneObject::Link(SceneObject* parent) {
    const bool parentIsGone = parent && parent->mDying;
    mParent = parentIsGone ? nullptr : parent;
    (mParent ? mParent->mChildren : Scene::RootList()).push_back(this);
    MarkWorldStale();
    // Comes after mParent is set, so that the new ancestors are stamped too.
    MarkTreeChanged();
    if (parentIsGone) Destroy();
}

void SceneObject::Unlink() {
    // Stamps the old ancestors, which are out of reach once mParent is null.
    MarkTreeChanged();
    std::erase(mParent ? mParent->mChildren : Scene::RootList(), this);
    mParent = nullptr;
}

void SceneObject::SetParent(SceneObject* parent, Keep keep) {
    if (parent == mParent || mDying) return;
    if (mInTemplate || (parent && parent->mInTemplate)) throw std::logic_error("a template's tree cannot be changed");
    // A loop would keep the recursive walks along mParent from ending. IsUnder holds for the
    // object itself, so being its own parent is refused too.
    if (parent && parent->IsUnder(*this)) throw std::invalid_argument(Path() + " cannot be put under itself");

    // Read before Unlink, because afterwards these would no longer include the old ancestors.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    Unlink();
    Link(parent);
    if (keep == Keep::WorldPlacement) {
        SetPosition(position);
        SetRotation(rotation);
        // World scale 6 under a parent of world scale 2 becomes local scale 3. Asks mParent, not
        // parent, because Link leaves it null when the parent is dying.
        SetLocalScale(mParent ? DivideOrZero(scale, mParent->WorldScale()) : scale);
    }
    RefreshActivity();
    VisitComponents([](Component& component) {
        if (component.mCreated && !component.mDying) component.Invoke(&Component::OnParentChanged);
    });
}

SceneObject& SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) throw std::out_of_range(fmt::format("{} has no child {}", Path(), index));
    return *mChildren[index];
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = mParent ? mParent->mChildren : Scene::RootList();
    return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

bool SceneObject::IsUnder(const SceneObject& ancestor) const {
    return this == &ancestor || (mParent && mParent->IsUnder(ancestor));
}

SceneObject* SceneObject::Find(std::string_view path) const {
    if (path.empty()) return const_cast<SceneObject*>(this);
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    if (name == ".") return Find(rest);
    if (name == "..") return mParent ? mParent->Find(rest) : nullptr;
    // Children may share a name: for "A/B", a second A is searched when the first has no B.
    for (const SceneObject* child : mChildren) {
        if (child->mName != name) continue;
        if (SceneObject* found = child->Find(rest)) return found;
    }
    return nullptr;
}

void SceneObject::SetLocalPosition(Vec3 position) {
    // std::exchange returns the old value, so setting an equal one keeps the matrices and stamps,
    // and with them the results that depend on them.
    if (std::exchange(mLocalPosition, position) == position) return;
    MarkWorldStale();
    MarkTreeChanged();
}

void SceneObject::SetLocalRotation(Quat rotation) {
    if (std::exchange(mLocalRotation, rotation) == rotation) return;
    MarkWorldStale();
    MarkTreeChanged();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    if (std::exchange(mLocalScale, scale) == scale) return;
    MarkWorldStale();
    MarkTreeChanged();
}

void SceneObject::ResetLocalPlacement() {
    SetLocalPosition(Vec3(0));
    SetLocalRotation(Quat());
    SetLocalScale(Vec3(1));
}

Quat SceneObject::Rotation() const {
    return mParent ? mParent->Rotation() * mLocalRotation : mLocalRotation;
}

Vec3 SceneObject::WorldScale() const {
    return mParent ? mParent->WorldScale() * mLocalScale : mLocalScale;
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(mParent ? mParent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    // The conjugate of a unit quaternion is its inverse, so this solves parent * local = rotation
    // for local.
    SetLocalRotation(mParent ? glm::normalize(glm::conjugate(mParent->Rotation()) * rotation) : rotation);
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    // Position() includes the translations of all ancestors, so only turns and scales are left to
    // undo.
    return InverseTransformVector(world - Position());
}

// Undoing one object at a time, unlike inverting the matrix, survives the flat objects whose z scale is 0.
Vec3 SceneObject::InverseTransformVector(Vec3 world) const {
    // Undoes the outermost parent first. With nothing turned, (4, 2, 7) under a parent of scale 2
    // becomes (2, 1, 3.5), and an own scale of (1, 1, 0) makes that (2, 1, 0).
    const Vec3 inParent = mParent ? mParent->InverseTransformVector(world) : world;
    return DivideOrZero(mLocalRotation.w == 1 ? inParent : glm::conjugate(mLocalRotation) * inParent, mLocalScale);
}

// Below a stale object everything is stale already.
void SceneObject::MarkWorldStale() {
    // Stopping here relies on RefreshWorld, which refreshes the parent first, so that a fresh
    // object has no stale ancestor.
    if (std::exchange(mWorldIsStale, true)) return;
    for (SceneObject* child : mChildren) child->MarkWorldStale();
}

// Never 0, which no tree stamp is before its object is first linked.
void SceneObject::MarkTreeChanged() {
    static std::uint64_t stamps = 0;
    const std::uint64_t stamp = ++stamps;
    for (SceneObject* object = this; object; object = object->mParent) object->mTreeStamp = stamp;
}

void SceneObject::RefreshWorld() const {
    const Affine local = Affine::From(mLocalPosition, mLocalRotation, mLocalScale);
    mWorld = mParent ? mParent->LocalToWorld() * local : local;
    mWorldIsStale = false;
    static std::uint64_t stamps = 0;
    mWorldStamp = ++stamps;
}

Component& SceneObject::AddComponent(const Type& type) {
    // A type that is no component is not even created; it ends in the same exception as a null
    // from Create.
    std::unique_ptr<Object> object = type.IsA(Component::StaticType()) ? type.Create() : nullptr;
    if (!object) throw std::invalid_argument(fmt::format("{} cannot be added as a component", type.Name()));
    return Attach(std::unique_ptr<Component>(static_cast<Component*>(object.release())));
}

// Owner and dying flag are in place before Refresh, so whatever that triggers finds the component
// attached. The returned reference is to the component, not to its slot, and outlasts growth of
// the list.
Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *mComponents.emplace_back(std::move(component));
    attached.mOwner = this;
    attached.mDying = mDying;
    MarkTreeChanged();
    attached.Refresh();
    return attached;
}

void SceneObject::Discard(Component& component) {
    const auto slot = std::ranges::find(mComponents, &component, &std::unique_ptr<Component>::get);
    // Ownership passes to the scene before the emptied slot is erased; erasing first would destroy
    // the component on the spot.
    Scene::Bury(std::move(*slot));
    mComponents.erase(slot);
    MarkTreeChanged();
}

Component* SceneObject::GetComponent(const Type& type) const {
    for (const auto& component : mComponents) {
        if (component->GetType().IsA(type)) return component.get();
    }
    return nullptr;
}

bool SceneObject::SendMessage(std::string_view name, std::string_view argument) {
    bool delivered = false;
    // A receiver may add and remove components, so the walk goes by their ids, which rise along the list.
    const int newest = mComponents.empty() ? 0 : mComponents.back()->InstanceId();
    // With ids 3, 5 and 9, if 3 removes 5 the search for an id above 3 finds 9. A component added
    // meanwhile with id 12 is above newest and gets nothing.
    for (int visited = 0;;) {
        const auto next = std::ranges::upper_bound(mComponents, visited, {}, &Component::InstanceId);
        if (next == mComponents.end() || (*next)->InstanceId() > newest) break;
        Component* component = next->get();
        visited = component->InstanceId();

        const Type::Message* message = component->GetType().FindMessage(name);
        // A receiver that calls DestroyNow leaves the remaining components in the list, but
        // expired.
        if (!message || component->IsExpired()) continue;
        Guarded(name, [&] { (*message)(*component, argument); });
        delivered = true;
    }
    return delivered;
}

}  // namespace kw
