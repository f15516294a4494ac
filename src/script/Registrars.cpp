#include "script/Registrars.h"

#include "app/LuaToAppLoad.h"
#include "app/debuglink/LuaToGMConfig.h"
#include "app/net/LuaToHttpRequest.h"
#include "app/platform/LuaToGoogleMobileAds.h"
#include "app/platform/LuaToPlatform.h"
#include "app/scenes/LuaToScenes.h"
#include "board/BlockGlobal.h"
#include "meta/LuaToMeta.h"
#include "meta/dialogue/DialogueManager.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/views/CameraSizer.h"
#include "script/framework/LuaToFiles.h"
#include "script/framework/LuaToGameFunc.h"
#include "script/framework/LuaToLoadAsset.h"
#include "script/framework/LuaToLogger.h"
#include "script/framework/LuaToPlaySound.h"
#include "script/framework/LuaToTolmen.h"
#include "script/strings/LuaToCString.h"
#include "script/tables/LuaToMB.h"
#include "scriptui/bindings/LuaToControls.h"
#include "scriptui/bindings/LuaToDragDropItem.h"
#include "scriptui/bindings/LuaToFontString.h"
#include "scriptui/bindings/LuaToFrame.h"
#include "scriptui/bindings/LuaToSceneObject.h"
#include "scriptui/bindings/LuaToScroll.h"
#include "scriptui/bindings/LuaToTextures.h"
#include "scriptui/bindings/LuaToUI.h"
#include "scriptui/bindings/LuaToUIPopup.h"

namespace kw {
namespace {

// Several registrars may add to one module. No addon runs before the last of them has.
constexpr void (*kRegistrars[])(lua_State*) = {
    // Scene objects.
    LuaToUI::Register,
    LuaToSceneObject::Register,

    // The framework.
    LuaToHttpRequest::Register,
    LuaToTolmen::Register,
    LuaToGameFunc::Register,
    LuaToAppLoad::Register,
    LuaToGMConfig::Register,
    LuaToFiles::Register,
    LuaToLoadAsset::Register,
    LuaToLogger::Register,
    LuaToPlaySound::Register,
    LuaToPlatform::Register,
    LuaToGoogleMobileAds::Register,
    LuaToCString::Register,
    LuaToMB::Register,

    // Frames and widgets.
    LuaToFrame::Register,
    LuaToFontString::Register,
    LuaToTextures::Register,
    LuaToControls::Register,
    LuaToDragDropItem::Register,
    LuaToScrollSurface::Register,
    LuaToScrollView::Register,
    LuaToScrollObjects::Register,
    LuaToScrollEndless::Register,
    LuaToUIPopup::Register,

    // The game.
    LuaToMeta::Register,
    CameraSizer::Register,
    DialogueManager::Register,
    BoardUiPuzzle::Register,
    BlockGlobal::Register,
    LuaToScenes::Register,
};

}  // namespace

void InjectLibToScript(lua_State* L) {
    for (const auto registrar : kRegistrars) registrar(L);
}

}  // namespace kw
