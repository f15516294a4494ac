#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kw {

class KeshUIScrollView;

// Base of what moves the content of a scroll view: a list or a pager. It sits on the content, under the view.
class ScrollDriver : public Component {
    KW_TYPE(ScrollDriver, Component);

public:
    // Null until the driver has been initialised, and when there is no view above it.
    KeshUIScrollView* View() const;

    // Makes the content's present position the one that it is reset to.
    void SaveBasePosition();

protected:
    friend class KeshUIScrollView;

    // Marks a child that goes with the content without being a row or a page.
    static constexpr std::string_view kHideWithInTag = "HideWithIn";

    // Takes the callback by value, since it may replace itself.
    static void Notify(std::function<void()> callback) {
        if (callback) callback();
    }

    // Saves the base position and takes over the nearest view on or above this object.
    void ConnectToView();

    // A step of whole units.
    virtual void OnDragScroll(Vec3 delta) = 0;
    virtual void OnDragStarted() = 0;
    virtual void OnDragFinished() = 0;

    // After each sample of a drag, a fling or a spring.
    virtual void MoveDrag(const Rect& /*clip*/) {}

    Vec3 mBasedOnPos;

private:
    Ref<KeshUIScrollView> mScroll;
};

}  // namespace kw
