#include "scriptui/bindings/LuaToFrame.h"

#include <string>

#include "foundation/BrulUI2DParent.h"
#include "script/binding/LuaRgsHelper.h"
#include "scriptui/bindings/LuaToScriptObject.h"
#include "scriptui/frames/LuaCSFrame.h"

namespace kw::LuaToFrame {
namespace {

int RegisterEvent(lua_State* L) {
    CheckArgCount(L, 2, R"(Usage: RegisterEvent("event"))");
    BrulUI2DParent::BindEventAndFrame(Get<std::string>(L, 2), GetSelf<LuaCSFrame>(L, "Frame:RegisterEvent"));
    return 0;
}

int UnregisterEvent(lua_State* L) {
    CheckArgCount(L, 2, R"(Usage: UnregisterEvent("event"))");
    BrulUI2DParent::RemoveEventAndFrame(Get<std::string>(L, 2), GetSelf<LuaCSFrame>(L, "Frame:UnregisterEvent"));
    return 0;
}

int GetFrameStrata(lua_State* L) {
    return Put(L, GetSelf<LuaCSFrame>(L, "Frame:GetFrameStrata").GetFrameStrata());
}

int SetFrameStrata(lua_State* L) {
    CheckArgCount(L, 2, R"(Usage: SetFrameStrata("Strata"))");
    GetSelf<LuaCSFrame>(L, "Frame:SetFrameStrata").SetFrameStrata(Get<FrameStrata>(L, 2));
    return 0;
}

int GetFrameLevel(lua_State* L) {
    return Put(L, GetSelf<LuaCSFrame>(L, "Frame:GetFrameLevel").GetFrameLevel());
}

int SetFrameLevel(lua_State* L) {
    CheckArgCount(L, 2, R"(Usage: SetFrameLevel("frameLevel"))");
    GetSelf<LuaCSFrame>(L, "Frame:SetFrameLevel").SetFrameLevel(Get<int>(L, 2));
    return 0;
}

int Hide(lua_State* L) {
    CheckArgCount(L, 1, "Usage: Hide()");
    GetSelf<LuaCSFrame>(L, "Frame:Hide").BringToBack();
    return 0;
}

int Show(lua_State* L) {
    GetSelf<LuaCSFrame>(L, "Frame:Show").BringToFront(Get<float>(L, 2));
    return 0;
}

int IsShown(lua_State* L) {
    CheckArgCount(L, 1, "Usage: IsShown()");
    return Put(L, GetSelf<LuaCSFrame>(L, "Frame:IsShown").IsShown());
}

}  // namespace

void Register(lua_State* L) {
    RgsClass<LuaCSFrame, Component>(L, "LuaCSFrame")
        .Functions({
            {"RegisterEvent", RegisterEvent},
            {"UnregisterEvent", UnregisterEvent},
            {"GetName", LuaToScriptObject::GetName},
            {"GetFrameStrata", GetFrameStrata},
            {"SetFrameStrata", SetFrameStrata},
            {"SetFrameLevel", SetFrameLevel},
            {"GetFrameLevel", GetFrameLevel},
            {"Hide", Hide},
            {"Show", Show},
            {"IsShown", IsShown},
        });
}

}  // namespace kw::LuaToFrame
