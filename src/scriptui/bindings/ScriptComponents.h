#pragma once

#include "engine/lua/LuaRef.h"
#include "engine/ui/events/WidgetEvents.h"

// The small components that scripts leave on scene objects. The functions that they hold are released with them.
namespace kw {

// The handler names of `SetScript`.
enum class ScriptHandler {
    OnClick,
    OnPointerDown,
    OnPointerUp,
    OnSelect,
    OnUpdateSelect,
    OnPointerEnter,
    OnPointerExit,
    OnDragStart,
    OnDrag,
    OnDragStop,
    OnDragDropStart,
    OnDragDropRelease,
    OnTooltip,
};

// Hands its object's widget events to script functions.
class ScriptListener : public EventListener {
    KW_TYPE(ScriptListener, EventListener);

public:
    // Replaces the function of that handler. One that stands for no widget event binds nothing.
    void SetScriptFunc(ScriptHandler handler, const LuaFunctionRef& function);
};

// Calls a script function every frame.
class UpdateComponent : public Component {
    KW_TYPE(UpdateComponent, Component);

public:
    LuaFunctionRef fnUpdate;

protected:
    void Update() override;
};

// A number by which a script tells its objects apart.
class GameIndexComponent : public Component {
    KW_TYPE(GameIndexComponent, Component);

public:
    int gameId = 0;
};

}  // namespace kw
