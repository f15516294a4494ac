#include "foundation/BrulUI2DParent.h"

namespace kw {

void BrulUI2DParent::CallOnEvent(std::string_view eventName, const ScriptArgs& args) {
    EventRaised().Raise(eventName, args);
}

Event<std::string_view, const ScriptArgs&>& BrulUI2DParent::EventRaised() {
    static Event<std::string_view, const ScriptArgs&> event;
    return event;
}

}  // namespace kw
