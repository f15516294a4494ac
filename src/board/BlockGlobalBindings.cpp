/*
 * Lets the scripts push the player's counts, level and package into the board's static fields, and
 * read back the package name and whether a level is valid.
 */
#include <string>
#include <utility>

#include "board/BlockGlobal.h"
#include "script/binding/LuaRgsHelper.h"

namespace kw {
namespace {

// Reads no file. The count is at once the upper limit that IsValidLevel tests against.
void LoadPackage(std::string name, int count) {
    BlockGlobal::mPackageName = std::move(name);
    BlockGlobal::CountOfPackage = count;
}

}  // namespace

void BlockGlobal::Register(lua_State* L) {
    RgsM(L, libName)
        .Functions({
            {"SetHammerItemCount", BindStore<&HammerItemCount>},
            {"SetRayGunItemCount", BindStore<&RayGunItemCount>},
            {"SetYoyoItemCount", BindStore<&YoyoItemCount>},
            {"SetPinataItemCount", BindStore<&PinataItemCount>},
            {"SetCurrentLevel", BindStore<&CurrentLevelNo>},
            {"IsValidLevel", Bind<&IsValidLevel>},
            {"LoadPackage", Bind<&LoadPackage>},
            {"GetPackageName", Bind<&mPackageName>},
        });
}

}  // namespace kw
