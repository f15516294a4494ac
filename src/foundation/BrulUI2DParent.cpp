/*
 * Keeps two tables for the script-driven UI, frames by name and subscribed frames by event, and
 * passes events on to them. A destroyed frame does not remove itself from either table: lookups
 * treat its entry as absent, and gc, BindEventAndFrame and CallOnEvent erase such entries when
 * they run. The rest creates instances under a parent and derives the board's metrics from the
 * screen.
 */
#include "foundation/BrulUI2DParent.h"

#include <algorithm>
#include <vector>

#include "app/platform/iap.h"
#include "engine/core/Text.h"
#include "engine/device/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/events/UiCamera.h"
#include "foundation/BrulUITools.h"
#include "foundation/FWDebugUtil.h"
#include "playscene/views/BoardFooter.h"
#include "resources/caches/AssetPoolManager.h"
#include "resources/pools/PrefabManager.h"
#include "scriptui/frames/LuaCSFrame.h"

namespace kw {
namespace {

using FrameRef = Ref<LuaCSFrame>;

TextMap<FrameRef> gFrames;
TextMap<std::vector<FrameRef>> gSubscribers;

// An object that is marked for destruction can still be reached through its reference, so both
// tests are needed.
bool IsGone(const FrameRef& frame) {
    return !frame || Scene::IsDoomed(frame->Owner());
}

void DestroyFrame(LuaCSFrame& frame) {
    // Runs while the object is still active and in its place; the next call switches it off and
    // detaches it.
    frame.DOFadeInDestroy();
    BrulUITools::DestroySceneObject(&frame.Owner());
}

}  // namespace

UiRoot* BrulUI2DParent::GetUIRoot() {
    return ParentCanvas ? ParentCanvas->GetComponent<UiRoot>() : nullptr;
}

Camera* BrulUI2DParent::GetCamera() {
    return ParentCamera ? ParentCamera->GetCamera() : nullptr;
}

void BrulUI2DParent::AdaptUIPortrait(const UiRoot& root) {
    // A screen that is less tall than this for its width is a tablet's, whose board must be smaller to fit.
    constexpr float kReferencePad = 1.5f;
    constexpr float kDesignHeight = 1280;

    // The banner's size is only logged and has no part in the metrics below.
    if (iap::instance) {
        const int bannerHeight = iap::instance->do_cmd("getADHeight", "");
        FWDebugUtil::Log("adaptive banner size: {0}, {1}", bannerHeight, iap::instance->do_cmd("getADWidth", ""));
    }

    const Vec2 screen = Screen::Size();
    // A screen of 1536 by 2048 has a ratio of 1.33 and counts as a tablet; 1080 by 1920 has 1.78
    // and does not.
    const bool isPad = screen.y / screen.x < kReferencePad;
    const auto height = static_cast<float>(root.ActiveHeight());
    BoardFooter::PixelF = isPad ? 52 : 68;
    BoardFooter::zoomTree = isPad ? 0.82f : 1.072f;
    // An active height of 1280 gives a scale of 1, and 1600 gives 0.8.
    BoardFooter::PixSpriteScale = kDesignHeight / height;
    BoardFooter::Pix2InvScrHeight = 2 / height;
}

LuaCSFrame* BrulUI2DParent::GetOrCreateFrame(const std::string& name, const SceneObject* prefab, SceneObject* root) {
    if (LuaCSFrame* existing = FindFrame(name)) {
        // Tells the caller whether the frame was found or has just been made.
        existing->BeCreate = false;
        return existing;
    }

    SceneObject* parent = root ? root : ParentCanvas.Get();
    SceneObject* object = parent ? AddChild(parent, prefab) : nullptr;
    if (!object) return nullptr;
    object->SetName(name);

    auto* frame = object->GetComponent<LuaCSFrame>();
    if (!frame) return nullptr;
    // Replaces the entry of a gone frame that had the same name, if there is one.
    gFrames[name] = frame;
    frame->BeCreate = true;
    frame->BringToBack();
    return frame;
}

LuaCSFrame* BrulUI2DParent::FindFrame(std::string_view name) {
    const auto found = gFrames.find(name);
    return found == gFrames.end() || IsGone(found->second) ? nullptr : found->second.Get();
}

void BrulUI2DParent::DestroyCSFrame(std::string_view name) {
    if (LuaCSFrame* frame = FindFrame(name)) DestroyFrame(*frame);
}

void BrulUI2DParent::gc() {
    constexpr int kHiddenSecondsSpared = 15;

    // The search below dereferences every entry, so the gone ones must be out of the table first.
    std::erase_if(gFrames, [](const auto& entry) { return IsGone(entry.second); });
    const auto oldest =
        std::ranges::min_element(gFrames, {}, [](const auto& entry) { return entry.second->FadeOutTime(); });
    // At most one frame goes in each call, and one that has been hidden for exactly 15 seconds
    // stays.
    if (oldest == gFrames.end() || oldest->second->SecondsHidden() <= kHiddenSecondsSpared) return;

    LuaCSFrame& frame = *oldest->second;
    // The weight has to be read while the frame still exists.
    PrefabManager::AddFreeUObjectCounter(frame.GetWeightCount(), true);
    AssetPoolManager::TickAtlasDrawIndex();
    DestroyFrame(frame);
}

void BrulUI2DParent::Clear() {
    gFrames.clear();
    gSubscribers.clear();
}

SceneObject* BrulUI2DParent::AddChild(SceneObject* parent, const SceneObject* prefab) {
    if (!prefab) return nullptr;
    // Cloning runs creation callbacks, which may destroy the parent or the new object. The
    // references then turn null, where plain pointers would dangle.
    const Ref<SceneObject> home = parent;
    const Ref<SceneObject> instance = prefab->Clone();
    if (instance && home) {
        instance->SetParent(home.Get(), Keep::LocalPlacement);
        instance->ResetLocalPlacement();
        instance->SetLayer(home->Layer());
    }
    return instance.Get();
}

void BrulUI2DParent::BindEventAndFrame(const std::string& eventName, LuaCSFrame& target) {
    std::vector<FrameRef>& frames = gSubscribers[eventName];
    std::erase_if(frames, IsGone);
    // Binding a frame twice to an event leaves a single entry, so it is called once.
    if (std::find(frames.begin(), frames.end(), &target) == frames.end()) frames.emplace_back(target);
}

void BrulUI2DParent::RemoveEventAndFrame(std::string_view eventName, const LuaCSFrame& target) {
    const auto found = gSubscribers.find(eventName);
    if (found != gSubscribers.end()) std::erase(found->second, &target);
}

void BrulUI2DParent::CallOnEvent(std::string_view eventName, const ScriptArgs& args) {
    // This comes before the lookup, so a frame that a listener subscribes here still gets this
    // event.
    EventRaised().Raise(eventName, args);

    const auto found = gSubscribers.find(eventName);
    if (found == gSubscribers.end()) return;
    std::erase_if(found->second, IsGone);

    // Whoever is subscribed now gets the event, whatever the handlers before it do to the list.
    const std::vector<FrameRef> frames = found->second;
    for (const FrameRef& frame : frames) {
        // Tested again for each frame, since a handler before it may have destroyed this one.
        if (frame) frame->CallOnEvent(eventName, args);
    }
}

Event<std::string_view, const ScriptArgs&>& BrulUI2DParent::EventRaised() {
    static Event<std::string_view, const ScriptArgs&> event;
    return event;
}

}  // namespace kw
