#pragma once

#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kw {

// Hears of fingers. The mouse's buttons count as the fingers 0 to 2; positions are screen pixels.
class ITouchEvent {
public:
    // True claims the finger, and with it its moves and its end.
    virtual bool OnTouchBegin(int fingerId, Vec2 pos) = 0;
    virtual void OnTouchMove(int fingerId, Vec2 pos) = 0;
    // A cancelled touch ends like any other.
    virtual void OnTouchEnd(int fingerId, Vec2 pos) = 0;

protected:
    ~ITouchEvent() = default;
};

// Hands each frame's touches, or the mouse when there are none, to the registered handlers.
class TouchInputProvider : public Component {
    KW_TYPE(TouchInputProvider, Component);

public:
    // Later calls do nothing.
    static void Init();

    // A handler must unregister before it is destroyed, and may do so while it is being called.
    static void RegisterTouch(ITouchEvent& handler);
    static void UnregisterTouch(ITouchEvent& handler);

protected:
    void Update() override;

private:
    using Handlers = std::vector<ITouchEvent*>;

    static void PollTouches();
    static void PollMouse();
    static void Begin(int finger, Vec2 pos);
    static void Move(int finger, Vec2 pos);
    static void End(int finger, Vec2 pos);

    static inline Ref<TouchInputProvider> instance;
    static inline Handlers mTouchEvents;
    // By finger, the handlers that have claimed it and not yet had its end.
    static inline std::map<int, Handlers> mTouchItems;
};

}  // namespace kw
