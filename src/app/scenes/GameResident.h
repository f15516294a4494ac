#pragma once

#include <memory>
#include <string_view>

struct lua_State;

namespace kw {

class Asset;
class Font;
class Material;
class Template;

// The assets that stay loaded for the whole process. Each is null before `LoadToGame`, and when it is missing.
class GameResident {
public:
    static void LoadToGame();

    static constexpr std::string_view libName = "GameResident";
    static void Register(lua_State* L);

    // Their roots hold a bitmap font.
    static inline std::shared_ptr<Template> WORDART_1002;
    static inline std::shared_ptr<Template> WORDART_2002;

    static inline std::shared_ptr<Font> WORDART_TTF_JP;
    static inline std::shared_ptr<Font> WORDART_TTF_US;
    static inline std::shared_ptr<Font> WORDART_TTF_ZH;

    static inline std::shared_ptr<Material> OUTLINE8WHITE;
    static inline std::shared_ptr<Material> OUTLINE8BROWN;
    static inline std::shared_ptr<Material> OUTLINE8GREEN;
    static inline std::shared_ptr<Material> OUTLINE8BLUE;
    static inline std::shared_ptr<Material> OUTLINE8YELLOW;

    static inline std::shared_ptr<Asset> SpriteAOController;
};

}  // namespace kw
