/*
 * Builds a `self` table for each component and passes it to the functions of its addon. `Init`
 * finds the addon and fills the table, later calls go through `CallScript`, and destruction makes
 * a last call before it releases the table. While there is no table, `CallScript` returns false
 * and reaches no script.
 */
#include "script/LuaToVariables.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "foundation/FWDebugUtil.h"
#include "script/LuaToAddonMgr.h"
#include "script/binding/Converters.h"

namespace kw {
namespace {

Object* ValueOf(const LuaVariable& variable) {
    SceneObject* object = variable.mSceneObject.Get();
    if (!object || variable.script == ScriptObject::SceneObject) return object;
    // The enumerator's name is the key, so `Slider` looks up the class "Slider". An unknown class
    // gives null.
    const Type* type = LuaToAddonMgr::GetType(EnumName(variable.script));
    return type ? object->GetComponent(*type) : nullptr;
}

void SetSelfField(lua_State* L, std::string_view key, Object* value) {
    Put(L, value);
    LuaRaw::SetField(L, -2, key);
}

}  // namespace

void LuaVariable::Describe(Fields<LuaVariable>& fields) {
    fields.Field("script", &LuaVariable::script);
    fields.Field("mRefName", &LuaVariable::mRefName);
    fields.Field("mSceneObject", &LuaVariable::mSceneObject);
}

KW_DEFINE_TYPE(LuaToVariables) {
    type.Field("m_addon", &LuaToVariables::m_addon);
    type.Field("m_vars", &LuaToVariables::m_vars);
}

void LuaToVariables::Init() {
    // An empty name leaves the flag unset. Otherwise it is set before loading, so this instance
    // doesn't try a failed addon again.
    if (m_addon.empty() || std::exchange(m_ref_IsInit, true)) return;
    mLuaModule = LuaToAddonMgr::GetModule(m_addon);
    if (mLuaModule) {
        MakeSelf();
    } else {
        FWDebugUtil::LogError("failed init module [{0}] by [{1}]", m_addon, Owner().Name());
    }
}

void LuaToVariables::MakeSelf() {
    lua_State* L = LuaToAddonMgr::m_L;
    const GuardStack guard(L);
    lua_newtable(L);
    SetSelfField(L, "sceneObject", &Owner());
    SetSelfField(L, "Component", this);
    for (const LuaVariable& variable : m_vars) {
        // The prefix also keeps variables from replacing the two fixed keys. Of two with the same
        // name, the later wins.
        if (variable.mRefName.starts_with("u_")) SetSelfField(L, variable.mRefName, ValueOf(variable));
    }
    m_ref_self = {L, -1};
}

void LuaToVariables::CallOnLoadFunction() {
    CallScript("OnLoad");
}

void LuaToVariables::CallOnEvent(std::string_view eventName, const ScriptArgs& arguments) {
    // The script receives `self`, then the event's name, then the arguments.
    ScriptArgs all{eventName};
    all.insert(all.end(), arguments.begin(), arguments.end());
    CallScript("OnEvent", all);
}

bool LuaToVariables::CallScript(std::string_view function, const ScriptArgs& arguments) {
    return m_ref_self && LuaToAddonMgr::CallModuleFunction(mLuaModule, m_ref_self, function, arguments);
}

void LuaToVariables::OnDestroy() {
    if (m_addon.empty()) return;
    // This also holds for an instance whose `Init` never ran.
    if (!mLuaModule) {
        FWDebugUtil::LogError("failed OnDestroy module [{0}] by [{1}]", m_addon, Owner().Name());
        return;
    }
    CallScript("OnDestroy");
    OnScriptDestroyed();
    m_ref_self.Dispose();
}

}  // namespace kw
