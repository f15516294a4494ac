/*
 * Hands the scripts a fixed table of scene and fade functions. Two adapters supply what a script
 * may leave out, and the other entries bind SceneLoad's functions directly.
 */
#include "app/scenes/LuaToScenes.h"

#include "app/scenes/GlueScreen.h"
#include "app/scenes/SceneLoad.h"
#include "meta/scenes/CameraFade.h"
#include "script/binding/ScriptCalls.h"

namespace kw::LuaToScenes {
namespace {

void SceneLoad_Load(std::string_view name, bool blackFill, std::optional<int> startCode) {
    // Set before the load starts. Without a code, the value from an earlier call stays in place.
    if (startCode) GlueScreen::glue_conf_s = *startCode;
    SceneLoad::Load(name, blackFill);
}

void StartAlphaFade(float from, float to, float delay, const std::optional<LuaFunctionRef>& onFinish) {
    constexpr float kSeconds = 0.2f;
    CameraFade::StartAlphaFade(from, to, kSeconds, delay, MakeDelegateV<>(onFinish.value_or(LuaFunctionRef())));
}

}  // namespace

std::span<const RgsScope::Function> Functions() {
    // Static, because the returned span only points at the table and must stay valid after the
    // call.
    static constexpr RgsScope::Function kFunctions[] = {
        {"LoadScene", Bind<SceneLoad_Load>},
        {"SceneLoad_GetProgress", Bind<SceneLoad::progress>},
        {"SceneLoad_IsLoading", Bind<SceneLoad::GetIsLoading>},
        {"SceneLoad_Preload", Bind<SceneLoad::Preload>},
        {"CameraFade_StartAlphaFade", Bind<StartAlphaFade>},
    };
    return kFunctions;
}

}  // namespace kw::LuaToScenes
