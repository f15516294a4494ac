/*
 * Draws 1000 drifting sprites through the engine, once for the engine's own share of a frame and
 * once beside plain OpenGL ES calls. Swarm owns the engine, the camera, the texture and the list
 * of sprites. BareLoop borrows the texture from it by pointer, so the swarm has to outlive the
 * loop. Both take their positions from Swarm::PositionOf, which depends on nothing but the sprite
 * and the frame, so equal frame numbers give equal places.
 */
#include <filesystem>
#include <vector>

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include "Allocations.h"
#include "Timing.h"
#include "engine/Engine.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/scene/SceneObject.h"

namespace kw {
namespace {

constexpr int kSprites = 1000;
constexpr int kSpriteSide = 32;
constexpr int kWarmUpFrames = 5;

// Sprites that drift over a 540 by 960 screen, on which a world unit is a pixel. They sort by their height, as the
// game's do, so their order changes from frame to frame.
class Swarm {
public:
    Swarm() {
        mCamera.halfHeight = Screen::Height() / 2.f;
        mCamera.sortAxis = Vec3(0, -1, 0);
        const auto sprite = Sprite::OfWholeTexture(mTexture, Vec2(0.5f), 1);
        for (int i = 0; i < kSprites; ++i) {
            SceneObject& object = SceneObject::Create("Sprite", &mCamera.Owner());
            object.AddComponent<SpriteRenderer>().SetSprite(sprite);
            mObjects.push_back(&object);
        }
    }

    static Vec3 PositionOf(int sprite, int frame) {
        const glm::ivec2 room = Screen::kDefaultSize - kSpriteSide;
        // Sprite 4 in frame 0 starts from (844, 1516), which wraps in a room of 508 by 928 to
        // (336, 588) and is centred to (82, 124). It then moves 1 + 4 % 3 = 2 pixels a frame on
        // both axes.
        const glm::ivec2 at = (glm::ivec2(sprite * 211, sprite * 379) + frame * (1 + sprite % 3)) % room;
        return {at - room / 2, 0};
    }

    void Move(int frame) {
        for (int i = 0; i < kSprites; ++i) mObjects[i]->SetLocalPosition(PositionOf(i, frame));
    }

    const Camera& GetCamera() const { return mCamera; }
    const Texture& GetTexture() const { return *mTexture; }

private:
    // Has to stay the first member: members are built in this order and destroyed in reverse, so
    // the engine is up before the camera and texture are made and outlasts them.
    Engine mEngine{{.dataDir = std::filesystem::temp_directory_path(), .headless = true}};
    Camera& mCamera = SceneObject::Create("Camera").AddComponent<Camera>();
    std::shared_ptr<Texture> mTexture = Texture::FromImage(Image(glm::ivec2(kSpriteSide), {250, 120, 40, 200}));
    std::vector<SceneObject*> mObjects;
};

// The least that draws the same sprites with the same shader: no scene, no sorting, one buffer.
class BareLoop {
public:
    // The matrix is copied once, which holds because the swarm's camera does not move.
    explicit BareLoop(const Swarm& swarm)
        : mCall{.material = Material::Plain().get(), .textures = {&swarm.GetTexture()}, .textureCount = 1},
          mWorldToClip(swarm.GetCamera().WorldToClip()) {
        for (int quad = 0; quad < kSprites; ++quad) {
            // Two triangles share the corners 0 and 2, so quad 1 gives 4, 5, 6, 6, 7, 4. The
            // highest index is 3999, well within a GLushort.
            for (const int corner : {0, 1, 2, 2, 3, 0}) mIndices.push_back(quad * 4 + corner);
        }
    }

    void Draw(int frame) {
        for (int i = 0; i < kSprites; ++i) {
            const Rect area = Rect::Around(Swarm::PositionOf(i, frame), Vec2(kSpriteSide));
            mQuads[i] = MakeQuad({}, area, {Vec2(0), Vec2(1)}, Rgba8(255));
        }
        glClear(GL_COLOR_BUFFER_BIT);
        mCall.material->GetShader()->Program(1, 0)->Use(mCall, mWorldToClip);
        // With no buffer bound, OpenGL ES 2 reads the pointers below as addresses in the program's
        // memory. With one bound it would take them for offsets into that buffer.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        const Vertex& first = mQuads[0][0];
        glVertexAttribPointer(ShaderProgram::kPosition, 3, GL_FLOAT, false, sizeof(Vertex), &first.position);
        glVertexAttribPointer(ShaderProgram::kUv, 2, GL_FLOAT, false, sizeof(Vertex), &first.uv);
        // The true asks for normalized values, so a byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(ShaderProgram::kColor, 4, GL_UNSIGNED_BYTE, true, sizeof(Vertex), &first.color);
        // Without an array, all vertices get the attribute's one current value.
        glDisableVertexAttribArray(ShaderProgram::kCornerAndSlot);
        glDrawElements(GL_TRIANGLES, mIndices.size(), GL_UNSIGNED_SHORT, mIndices.data());
    }

private:
    DrawList::Call mCall;
    glm::mat4 mWorldToClip;
    std::vector<Quad> mQuads{kSprites};
    std::vector<GLushort> mIndices;
};

// Transforms, sorting and vertices, without the driver. The budget is 0.15 ms.
void SpritesEngineShare(benchmark::State& state) {
    Swarm swarm;
    int frame = 0;
    const auto draw = [&] {
        swarm.Move(++frame);
        Graphics::DrawFrame();
    };
    while (frame < kWarmUpFrames) draw();
    // The warm-up frames come first, so what the engine allocates in them does not count as a
    // steady frame's.
    const std::int64_t before = AllocationCount();
    for (auto _ : state) draw();
    if (AllocationCount() != before) state.SkipWithError("a steady frame allocated");
}
BENCHMARK(SpritesEngineShare)->Unit(benchmark::kMillisecond);

void SpritesAgainstBareLoop(benchmark::State& state) {
    Swarm swarm;
    const RenderTarget target(Screen::Size());
    BareLoop bare(swarm);
    int frame = 0;
    const auto draw = [&] {
        swarm.Move(++frame);
        Graphics::DrawScene();
    };
    // Reads the frame number without advancing it, so it draws the sprites where the engine's loop
    // last put them.
    CompareWithBareLoop(state, draw, [&] { bare.Draw(frame); });
    if (Graphics::LastFrame().drawCalls != 1) state.SkipWithError("more than one draw call");
}
BENCHMARK(SpritesAgainstBareLoop)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
}  // namespace kw
