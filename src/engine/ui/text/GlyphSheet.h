#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace kw {

// The texture that the glyphs of all fonts are packed onto, in rows. Once it is full, a fresh one takes its place; the
// old one lives on for as long as a label draws from it.
class GlyphSheet {
public:
    // Lives for as long as someone holds it.
    static std::shared_ptr<GlyphSheet> Shared();

    const std::shared_ptr<Texture>& GetTexture();

    // Gives the texture coordinates of the picture, which should have a clear rim. Throws if no sheet could hold it.
    Rect Add(const Image& picture);

    // Counts the textures that were given up.
    int Generation() const { return mGeneration; }

private:
    std::optional<glm::ivec2> FindRoom(glm::ivec2 size);

    struct Row {
        int top = 0;
        int height = 0;
        int used = 0;
    };

    std::shared_ptr<Texture> mTexture;
    std::vector<Row> mRows;
    int mGeneration = 0;
};

}  // namespace kw
