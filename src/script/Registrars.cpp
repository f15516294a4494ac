#include "script/Registrars.h"

#include "app/net/LuaToHttpRequest.h"
#include "app/scenes/GameResident.h"
#include "app/scenes/LocalSave.h"
#include "board/BlockGlobal.h"
#include "meta/dialogue/DialogueManager.h"
#include "meta/map/LevelUiStage.h"
#include "meta/store/CoinStoreHandler.h"
#include "meta/wheel/LuckySpinHandler.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/views/CameraSizer.h"
#include "script/framework/LuaToGameFunc.h"
#include "script/framework/LuaToTolmen.h"
#include "script/strings/LuaToCString.h"
#include "script/strings/LuaToNumbers.h"
#include "script/tables/LuaToMB.h"
#include "scriptui/bindings/LuaToControls.h"
#include "scriptui/bindings/LuaToDragDropItem.h"
#include "scriptui/bindings/LuaToFontString.h"
#include "scriptui/bindings/LuaToFrame.h"
#include "scriptui/bindings/LuaToSceneObject.h"
#include "scriptui/bindings/LuaToScroll.h"
#include "scriptui/bindings/LuaToTextures.h"
#include "scriptui/bindings/LuaToUI.h"
#include "scriptui/widgets/PopupAnimation.h"

namespace kw {
namespace {

// Later registrars add to the tables of earlier ones, as `Tolmen` does to the one that `Tolmen.CONST` made, and no
// entry of one replaces another's. No addon runs before the last of them has.
constexpr void (*kRegistrars[])(lua_State*) = {
    LuaToUI::Register,             // FrameUI
    LuaToSceneObject::Register,    // BaseObject, SceneObject
    LuaToHttpRequest::Register,    // HTTPRequest
    LuaToTolmen::Register,         // Tolmen.CONST
    LuaToGameFunc::Register,       // Tolmen
    LuaToCString::Register,        // string
    LuaToMB::Register,             // Tolmen.MB
    LuaToFrame::Register,          // LuaCSFrame
    LuaToFontString::Register,     // FontString
    LuaToSlider::Register,         // Slider
    LuaToTexture::Register,        // TextureGraphic
    LuaToInputField::Register,     // InputField
    LuaToDragDropItem::Register,   // DragDropItem
    LuaToCheckButton::Register,    // CheckButton
    LuaToScrollSurface::Register,  // ScrollSurface
    LuaToScrollView::Register,     // ScrollView
    LuaToScrollObjects::Register,  // ScrollObjects
    LuaToScrollEndless::Register,  // ScrollEndless
    LuaToLazyTexture::Register,    // LazyTexture
    LuaToHttpTexture::Register,    // HttpTexture
    PopupAnimation::Register,      // UIPopup
    GameResident::Register,        // GameResident
    CoinStoreHandler::Register,    // CookyStore
    CameraSizer::Register,         // BlockFlowing
    LuckySpinHandler::Register,    // LuckySpinPopup
    DialogueManager::Register,     // Storyteller
    BoardUiPuzzle::Register,       // BlockPuzzle
    LevelUiStage::Register,        // BlockStage
    BlockGlobal::Register,         // BlockGlobal
    LocalSave::Register,           // LocalSave
    LuaToNumbers::Register,        // Numbers
};

}  // namespace

void InjectLibToScript(lua_State* L) {
    for (const auto registrar : kRegistrars) registrar(L);
}

}  // namespace kw
