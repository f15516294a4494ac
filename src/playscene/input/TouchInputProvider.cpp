/*
 * Polls touches or mouse buttons on each update and turns them into begin, move and end calls. A
 * begin is offered to all registered handlers, and those that accept are stored under the finger's
 * number. Moves and the end then go only to these. The lists are static and hold plain pointers,
 * so unregistering has to clear a handler from both.
 */
#include "playscene/input/TouchInputProvider.h"

#include <algorithm>

#include "app/GameApp.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "foundation/UpdateOrder.h"

namespace kw {
namespace {

bool Contains(const std::vector<ITouchEvent*>& handlers, const ITouchEvent* handler) {
    return std::ranges::count(handlers, handler) > 0;
}

// Visits the handlers of this moment, less those that leave the list before their turn.
template <class Visit>
void ForEach(const std::vector<ITouchEvent*>& handlers, Visit visit) {
    // Iterates over a copy, because a callback may add or erase handlers and so invalidate
    // iterators of the real list. The check against the real list skips a handler that an earlier
    // callback removed. One added during the visit waits for the next.
    for (ITouchEvent* handler : std::vector(handlers)) {
        if (Contains(handlers, handler)) visit(handler);
    }
}

}  // namespace

KW_DEFINE_TYPE(TouchInputProvider) {
    type.UpdateOrder(UpdateOrder::kTouch);
}

void TouchInputProvider::Init() {
    if (instance) return;
    instance = SceneObject::Create("TouchInputProvider", GameApp::GetSceneObject()).AddComponent<TouchInputProvider>();
}

void TouchInputProvider::RegisterTouch(ITouchEvent& handler) {
    // The handlers belong to the run's scene.
    [[maybe_unused]] static const bool kStartsAgain = StartsAgainEachRun(mTouchEvents, mTouchItems);
    // A second registration is ignored, otherwise the handler would hear each begin twice.
    if (!Contains(mTouchEvents, &handler)) mTouchEvents.push_back(&handler);
}

void TouchInputProvider::UnregisterTouch(ITouchEvent& handler) {
    std::erase(mTouchEvents, &handler);
    // Claims are dropped along with the registration, so no later move or end reaches a destroyed
    // handler.
    for (auto& [finger, claims] : mTouchItems) std::erase(claims, &handler);
}

void TouchInputProvider::Update() {
    if (mTouchEvents.empty()) return;
    if (Input::Touches().empty()) return PollMouse();
    PollTouches();
}

void TouchInputProvider::PollTouches() {
    for (const auto& [finger, phase, position] : Input::Touches()) {
        switch (phase) {
            case TouchPhase::Began: Begin(finger, position); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: Move(finger, position); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: End(finger, position); break;
        }
    }
}

void TouchInputProvider::PollMouse() {
    for (int button = 0; button < Input::kMouseButtons; ++button) {
        if (Input::MouseButtonWentDown(button)) {
            Begin(button, Input::MousePosition());
        } else if (Input::IsMouseButtonHeld(button)) {
            Move(button, Input::MousePosition());
        } else {
            // Runs on every update for a button that is up. The first call empties the claims, so
            // the repeats reach nobody.
            End(button, Input::MousePosition());
        }
    }
}

void TouchInputProvider::Begin(int finger, Vec2 pos) {
    Handlers& claims = mTouchItems[finger];
    ForEach(mTouchEvents, [&](ITouchEvent* handler) {
        // The handler may unregister inside OnTouchBegin. Checking again keeps its pointer out of
        // the claims, where nothing would remove it.
        const bool isClaimed = handler->OnTouchBegin(finger, pos) && Contains(mTouchEvents, handler);
        if (isClaimed && !Contains(claims, handler)) claims.push_back(handler);
    });
}

void TouchInputProvider::Move(int finger, Vec2 pos) {
    ForEach(mTouchItems[finger], [&](ITouchEvent* handler) { handler->OnTouchMove(finger, pos); });
}

void TouchInputProvider::End(int finger, Vec2 pos) {
    Handlers& claims = mTouchItems[finger];
    ForEach(claims, [&](ITouchEvent* handler) {
        // The claim goes before the call, so the handler no longer holds the finger while it
        // handles the end.
        std::erase(claims, handler);
        handler->OnTouchEnd(finger, pos);
    });
}

}  // namespace kw
