#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaRef.h"
#include "engine/scene/Component.h"
#include "foundation/ScriptArg.h"

namespace kw {

struct AddonStruct;

// What a variable hands to the script: the scene object, or its component of the script class of that name.
enum class ScriptObject : std::uint8_t {
    None = 0,
    InputField = 2,
    Slider = 3,
    FontString = 4,
    CheckButton = 6,
    LazyTexture = 9,
    SceneObject = 10,
};

struct LuaVariable {
    static void Describe(Fields<LuaVariable>& fields);

    ScriptObject script = ScriptObject::None;
    std::string mRefName;  // the key in `self`; ignored unless it starts with "u_"
    Ref<SceneObject> mSceneObject;
};

// Base of script-driven objects. It binds its scene object to an addon, whose `OnLoad`, `OnEvent` and `OnDestroy` get
// this instance's `self` table: "sceneObject", "Component" and the template's variables.
class LuaToVariables : public Component {
    KW_TYPE(LuaToVariables, Component);

public:
    // A subclass calls these two from `OnCreate`. The first loads the addon and builds `self`, once.
    void Init();
    void CallOnLoadFunction();

    void CallOnEvent(std::string_view eventName, const ScriptArgs& arguments = {});

    // Calls `function(self, arguments...)` if the addon has it, and says whether it has.
    bool CallScript(std::string_view function, const ScriptArgs& arguments = {});

    // Empty before `Init`, without an addon and after destruction.
    const LuaTableRef& Self() const { return m_ref_self; }

protected:
    void OnDestroy() override;

    // Runs after the addon's `OnDestroy`, while `Self` is still there.
    virtual void OnScriptDestroyed() {}

private:
    void MakeSelf();

    std::string m_addon;
    std::vector<LuaVariable> m_vars;
    const AddonStruct* mLuaModule = nullptr;
    LuaTableRef m_ref_self;
    bool m_ref_IsInit = false;
};

}  // namespace kw
