#include "script/framework/LuaToXCode.h"

#include "resources/PkgBundleMgr.h"
#include "script/framework/LuaRgsXCode.h"

namespace kw::LuaToXCode {
namespace {

// Keys of the table that the file does not define stay as they were.
int LoadXCode(lua_State* L) {
    if (!lua_istable(L, 1) || !IsType<std::string_view>(L, 2)) return Put(L, false);
    const std::optional<std::string> text = PkgBundleMgr::ABLoadText(Get<std::string_view>(L, 2), ".txt");
    if (!text) return Put(L, false);
    for (const auto& [name, value] : LuaRgsXCode::Parse(*text)) {
        Put(L, value);
        LuaRaw::SetField(L, 1, name);
    }
    return Put(L, true);
}

}  // namespace

std::span<const RgsScope::Function> Functions() {
    static constexpr RgsScope::Function kFunctions[] = {{"LoadXCode", LoadXCode}};
    return kFunctions;
}

}  // namespace kw::LuaToXCode
