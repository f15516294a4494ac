#pragma once

#include "engine/lua/LuaRef.h"
#include "engine/scene/Component.h"

namespace kw {

// A script table that lives as long as its scene object. When the object is destroyed, unless the app is exiting, the
// table's first element is called with the table.
class LuaTimerQueue : public Component {
    KW_TYPE(LuaTimerQueue, Component);

public:
    const LuaTableRef& Table();

protected:
    void OnDestroy() override;

private:
    LuaTableRef mRgsTable;
};

}  // namespace kw
