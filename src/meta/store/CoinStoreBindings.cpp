/*
 * Lets scripts look up store rows and switch between the short and the full list.
 */
#include "engine/scene/SceneObject.h"
#include "meta/store/CoinStoreHandler.h"
#include "script/binding/LuaRgsHelper.h"

namespace kw {
namespace {

// Turns a method into a free function that takes the store as its argument and ignores a null one.
template <void (CoinStoreHandler::*Method)()>
void OnStore(CoinStoreHandler* store) {
    if (store) (store->*Method)();
}

}  // namespace

void CoinStoreHandler::Register(lua_State* L) {
    RgsM(L, "CookyStore")
        .Functions({
            {"GetStoreItem", Bind<&GetStoreItem>},
            {"ShowMore", Bind<&OnStore<&CoinStoreHandler::ShowMore>>},
            {"ShowLess", Bind<&OnStore<&CoinStoreHandler::ShowLess>>},
        });
}

}  // namespace kw
