#include "app/scenes/LocalSave.h"
#include "board/BlockGameSave.h"
#include "script/binding/LuaRgsHelper.h"

namespace kw::LocalSave {
namespace {

int GetBlockGameSave(lua_State* L) {
    const std::string& text = BlockGameSave::GetInstance().mBlockGameSave;
    return text.empty() ? Put(L, false) : Put(L, true, text);
}

std::string GetUpLoadStream() {
    return BlockGameSave::GetInstance().Serialize();
}

}  // namespace

void Register(lua_State* L) {
    RgsM(L, libName)
        .Functions({
            {"SetGameSaveToJson", Bind<ClickToBlockGameSave>},
            {"GetBlockGameSave", GetBlockGameSave},
            {"GetUpLoadStream", Bind<GetUpLoadStream>},
            {"SyncLoadDataStream", Bind<SyncLoadDataStream>},
            {"ClickToSyncGameLogic", [](lua_State*) { return 0; }},
        });
}

}  // namespace kw::LocalSave
