#pragma once

#include <memory>
#include <string>
#include <string_view>

struct lua_State;

namespace kw {

class Level;

// What the scripts have told the board about the player's progress, and the way to the level files.
class BlockGlobal {
public:
    // A new level for every call. Any failure is logged and gives null.
    static std::shared_ptr<Level> LoadLevel(int levelNo);
    // Empty when there is no such level.
    static std::string GetLevelContent(int levelNo);
    // The level's file in the packages, without its extension.
    static std::string LevelPath(int levelNo);
    // Before a package is loaded, only level 0 is valid.
    static bool IsValidLevel(int levelNo);

    static constexpr std::string_view libName = "BlockGlobal";
    static void Register(lua_State* L);

    // The boosters that the player owns.
    static inline int HammerItemCount = 0;
    static inline int RayGunItemCount = 0;
    static inline int PinataItemCount = 0;
    static inline int YoyoItemCount = 0;
    // How far the player has come, which need not be the level that is loaded.
    static inline int CurrentLevelNo = 1;
    static inline std::string mPackageName;
    static inline int CountOfPackage = 0;
};

}  // namespace kw
