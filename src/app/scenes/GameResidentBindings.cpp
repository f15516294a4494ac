#include "app/scenes/GameResident.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/text/Font.h"
#include "script/binding/LuaRgsHelper.h"

namespace kw {
namespace {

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

}  // namespace

void GameResident::Register(lua_State* L) {
    RgsM(L, libName).FunctionX("GetBookFont", GetBookFont);
}

}  // namespace kw
