#include "app/scenes/GameResident.h"

#include "engine/Engine.h"
#include "engine/package/BuiltinResources.h"
#include "engine/render/Material.h"
#include "engine/scene/Template.h"
#include "engine/ui/text/Font.h"
#include "resources/PkgBundleMgr.h"

namespace kw {
namespace {

std::shared_ptr<Material> BuiltinMaterial(std::string_view name) {
    return std::dynamic_pointer_cast<Material>(BuiltinResources::Load(name));
}

// They hold textures and shaders of the run's graphics context.
[[maybe_unused]] const bool kStartsAgain = StartsAgainEachRun(
    GameResident::WORDART_1002, GameResident::WORDART_2002, GameResident::WORDART_TTF_JP, GameResident::WORDART_TTF_US,
    GameResident::WORDART_TTF_ZH, GameResident::OUTLINE8WHITE, GameResident::OUTLINE8BROWN, GameResident::OUTLINE8GREEN,
    GameResident::OUTLINE8BLUE, GameResident::OUTLINE8YELLOW, GameResident::SpriteAOController);

}  // namespace

void GameResident::LoadToGame() {
    WORDART_1002 = PkgBundleMgr::Load<Template>("font-stable/WORDART-1002");
    WORDART_2002 = PkgBundleMgr::Load<Template>("font-stable/WORDART-2002");
    WORDART_TTF_JP = PkgBundleMgr::Load<Font>("font-stable/Jojisin-Bold");
    WORDART_TTF_US = PkgBundleMgr::Load<Font>("font-stable/ROCKOULTRAFLF");
    WORDART_TTF_ZH = PkgBundleMgr::Load<Font>("font-stable/FZY4JW");
    OUTLINE8WHITE = BuiltinMaterial("notrip/Outline8White");
    OUTLINE8BROWN = BuiltinMaterial("notrip/Outline8Brown");
    OUTLINE8GREEN = BuiltinMaterial("notrip/Outline8DarkGreen");
    OUTLINE8BLUE = BuiltinMaterial("notrip/Outline8Blue");
    OUTLINE8YELLOW = BuiltinMaterial("notrip/Outline8Yellow");
    SpriteAOController = BuiltinResources::Load("SpriteAnimController");
}

}  // namespace kw
