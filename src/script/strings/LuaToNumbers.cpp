#include "script/strings/LuaToNumbers.h"

#include <string>

#include "engine/core/Format.h"
#include "script/binding/Bind.h"
#include "script/binding/LuaRgsHelper.h"

namespace kw::LuaToNumbers {
namespace {

// A whole number, its digits grouped as the system's culture groups them.
std::string Grouped(double number) {
    return Format("{0:#,##0}", number);
}

}  // namespace

void Register(lua_State* L) {
    RgsM(L, "Numbers").FunctionX("Grouped", Bind<Grouped>);
}

}  // namespace kw::LuaToNumbers
