#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "foundation/ScriptArg.h"

namespace kw {

class Camera;
class LuaCSFrame;
class SceneObject;
class UiCamera;
class UiRoot;

// The hub between native code and the script-driven UI: the frames by name, and the events that they subscribe to.
// A frame counts as neither registered nor subscribed from the moment that anything marks it for destruction.
class BrulUI2DParent {
public:
    // The screen root sets and clears these two.
    static inline Ref<UiCamera> ParentCamera;
    static inline Ref<SceneObject> ParentCanvas;

    // Null without a canvas, and without a UI camera.
    static UiRoot* GetUIRoot();
    static Camera* GetCamera();
    // Sets the board's layout metrics from the shape of the screen.
    static void AdaptUIPortrait(const UiRoot& root);

    // A new frame has run its `OnLoad` and is hidden under `root`, or else under the canvas. Null without a template
    // or a parent, and for a template that is no frame.
    static LuaCSFrame* GetOrCreateFrame(const std::string& name, const SceneObject* prefab,
                                        SceneObject* root = nullptr);
    static LuaCSFrame* FindFrame(std::string_view name);
    static void DestroyCSFrame(std::string_view name);
    // Destroys the frame that has been hidden longest, if that is more than 15 seconds.
    static void gc();
    // Forgets all frames and subscriptions, and destroys nothing.
    static void Clear();

    // An instance at the parent's origin and on its layer. Its creation callbacks run before it has the parent.
    static SceneObject* AddChild(SceneObject* parent, const SceneObject* prefab);

    static void BindEventAndFrame(const std::string& eventName, LuaCSFrame& target);
    static void RemoveEventAndFrame(std::string_view eventName, const LuaCSFrame& target);
    // Calls `OnEvent(self, eventName, args...)` of every subscribed frame before it returns. A handler can do anything
    // that a script can, such as clearing the board.
    static void CallOnEvent(std::string_view eventName, const ScriptArgs& args = {});

    // Sees every named event, before the frames do.
    static Event<std::string_view, const ScriptArgs&>& EventRaised();
};

}  // namespace kw
