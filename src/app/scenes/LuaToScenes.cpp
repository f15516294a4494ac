#include "app/scenes/LuaToScenes.h"

#include "app/scenes/GameResident.h"
#include "app/scenes/GlueScreen.h"
#include "app/scenes/LocalSave.h"
#include "app/scenes/SceneLoad.h"
#include "board/BlockGameSave.h"
#include "engine/scene/Template.h"
#include "engine/ui/text/Font.h"
#include "meta/scenes/CameraFade.h"
#include "script/binding/LuaRgsHelper.h"
#include "script/binding/ScriptCalls.h"

namespace kw::LuaToScenes {
namespace {

void LoadScene(std::string_view name, bool blackFill, std::optional<int> startCode) {
    if (startCode) GlueScreen::glue_conf_s = *startCode;
    SceneLoad::Load(name, blackFill);
}

void StartAlphaFade(float from, float to, float delay, const std::optional<LuaFunctionRef>& onFinish) {
    constexpr float kSeconds = 0.2f;
    CameraFade::StartAlphaFade(from, to, kSeconds, delay, MakeDelegateV<>(onFinish.value_or(LuaFunctionRef())));
}

SceneObject* RootOf(const std::shared_ptr<Template>& wordArt) {
    return wordArt ? &wordArt->Root() : nullptr;
}

int GetBookFont(lua_State* L) {
    const auto name = Get<std::string_view>(L, 1);
    if (name == "WORDART-1002") return Put(L, RootOf(GameResident::WORDART_1002));
    if (name == "WORDART-2002") return Put(L, RootOf(GameResident::WORDART_2002));
    if (name == "WORDART-TTF-JP") return Put(L, GameResident::WORDART_TTF_JP);
    if (name == "WORDART-TTF-US") return Put(L, GameResident::WORDART_TTF_US);
    if (name == "WORDART-TTF-ZH") return Put(L, GameResident::WORDART_TTF_ZH);
    return Put(L, nullptr);
}

int GetBlockGameSave(lua_State* L) {
    const std::string& text = BlockGameSave::GetInstance().mBlockGameSave;
    return text.empty() ? Put(L, false) : Put(L, true, text);
}

std::string GetUpLoadStream() {
    return BlockGameSave::GetInstance().Serialize();
}

}  // namespace

void Register(lua_State* L) {
    RgsM(L, "Tolmen")
        .Functions({
            {"LoadScene", Bind<LoadScene>},
            {"SceneLoad_GetProgress", Bind<SceneLoad::progress>},
            {"SceneLoad_IsLoading", Bind<SceneLoad::GetIsLoading>},
            {"SceneLoad_Preload", Bind<SceneLoad::Preload>},
            {"CameraFade_StartAlphaFade", Bind<StartAlphaFade>},
        });
    RgsM(L, "GameResident").FunctionX("GetBookFont", GetBookFont);
    RgsM(L, "LocalSave")
        .Functions({
            {"SetGameSaveToJson", Bind<LocalSave::ClickToBlockGameSave>},
            {"GetBlockGameSave", GetBlockGameSave},
            {"GetUpLoadStream", Bind<GetUpLoadStream>},
            {"SyncLoadDataStream", Bind<LocalSave::SyncLoadDataStream>},
            {"ClickToSyncGameLogic", [](lua_State*) { return 0; }},
        });
}

}  // namespace kw::LuaToScenes
