#pragma once

#include <utility>
#include <vector>

#include "script/LuaToAddonMgr.h"
#include "script/binding/Converters.h"

namespace kw {

// A handle of a script table whose pairs can be copied out.
class LuaRgsTableX : public LuaTableRef {
public:
    using LuaTableRef::LuaTableRef;

    // A new, empty table.
    static LuaRgsTableX Create();

    // Pushes the table; throws when the handle is empty or holds something else.
    void PushTable(lua_State* L) const;

    // In the table's own order. Text keys must be read as std::string.
    template <class K = LuaValue, class V = LuaValue>
    std::vector<std::pair<K, V>> ToList() const {
        static_assert(!std::is_same_v<K, std::string_view> && !std::is_same_v<V, std::string_view>);
        lua_State* L = LuaToAddonMgr::m_L;
        const GuardStack guard(L);
        PushTable(L);
        std::vector<std::pair<K, V>> pairs;
        for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1)) pairs.emplace_back(Get<K>(L, -2), Get<V>(L, -1));
        return pairs;
    }
};

}  // namespace kw
