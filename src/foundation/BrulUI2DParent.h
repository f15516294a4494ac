#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "foundation/ScriptArg.h"

namespace kw {

// The hub between native code and the script-driven UI.
class BrulUI2DParent {
public:
    // Calls `OnEvent(self, eventName, args...)` of every subscribed frame before it returns. A handler can do anything
    // that a script can, such as clearing the board.
    static void CallOnEvent(std::string_view eventName, const ScriptArgs& args = {});

    // Sees every named event, before the frames do.
    static Event<std::string_view, const ScriptArgs&>& EventRaised();
};

}  // namespace kw
