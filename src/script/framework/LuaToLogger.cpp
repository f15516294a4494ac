/*
 * Turns script calls into log lines and times script functions. The four log entries share one
 * template: Message builds a text from the Lua arguments and hands it to the Write function given
 * as template argument, so the entries differ in that function alone. LogPerf instead calls its
 * last argument while a timer object is alive.
 */
#include "script/framework/LuaToLogger.h"

#include <deque>
#include <string>
#include <vector>

#include "foundation/FWDebugUtil.h"
#include "resources/TinyPerf.h"
#include "script/LuaToAddonMgr.h"
#include "script/binding/LuaRgsHelper.h"
#include "script/binding/ScriptText.h"

namespace kw::LuaToLogger {
namespace {

// The result may view a text that is added to `texts`.
FormatArg ArgToObject(lua_State* L, int index, std::deque<std::string>& texts) {
    switch (lua_type(L, index)) {
        case LUA_TNIL: return "(nil)";
        case LUA_TBOOLEAN: return Get<bool>(L, index);
        case LUA_TNUMBER: return Get<double>(L, index);
        default: return texts.emplace_back(DescribeValue(L, index));
    }
}

// A lone argument is the message itself; with more, the first is their composite format.
std::string Message(lua_State* L) {
    const std::string format = Get<std::string>(L, 1);
    // A deque, because adding to it leaves the earlier elements in place, and values may view
    // them.
    std::deque<std::string> texts;
    std::vector<FormatArg> values;
    for (int index = 2; index <= lua_gettop(L); ++index) values.push_back(ArgToObject(L, index, texts));
    return "[LUA]" + (values.empty() ? format : FormatWith(format, values));
}

template <void (*Write)(std::string_view)>
int LogCommon(lua_State* L) {
    Write(Message(L));
    return 0;
}

int LogPerf(lua_State* L) {
    // Lives until the return, so its lifetime spans the call below.
    const TinyPerf timing(Get<std::string>(L, 1));
    // The insert moves the traceback beneath the top value, so an empty stack first needs a nil.
    if (!IsArg(L, 1)) lua_pushnil(L);
    LuaRaw::PushTraceback(L);
    lua_insert(L, -2);
    LuaToAddonMgr::CallFunction(0, 0);
    return 0;
}

}  // namespace

std::span<const RgsScope::Function> Functions() {
    static constexpr RgsScope::Function kFunctions[] = {
        {"Log", LogCommon<FWDebugUtil::Log<>>},
        {"LogNote", LogCommon<FWDebugUtil::LogNote<>>},
        {"LogError", LogCommon<FWDebugUtil::LogError<>>},
        {"LogWarning", LogCommon<FWDebugUtil::LogWarning<>>},
        {"LogPerf", LogPerf},
    };
    return kFunctions;
}

}  // namespace kw::LuaToLogger
