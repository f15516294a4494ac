/*
 * Builds a canvas with its own camera on top of the booted game and lets tests put JSON templates
 * on it. SetUp() registers both as the game's parents, which Place() and At() then rely on.
 * Scripts report back through the global note(), whose list Notes() reads and empties.
 */
#include "support/FrameTest.h"

#include "engine/device/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/events/UiCamera.h"
#include "foundation/BrulUI2DParent.h"
#include "resources/PkgBundleMgr.h"

namespace kw {

void FrameTest::SetUp() {
    GameTest::SetUp();
    SceneObject& canvas = Read(R"({
        "layer": "UI", "components": {"Panel": {}, "UiRoot": {}},
        "children": {"Camera": {"components": {"Camera": {"background": "#000000"}, "UiCamera": {}}}}})")
                              ->Instantiate();
    BrulUI2DParent::ParentCanvas = canvas;
    BrulUI2DParent::ParentCamera = canvas.GetComponentInChildren<UiCamera>();
    // Going by the argument count keeps nils: note("a", nil, 3) adds "a", "nil" and "3".
    Lua(R"(
        notes = {}
        function note(...)
            for i = 1, select("#", ...) do notes[#notes + 1] = tostring((select(i, ...))) end
        end)");
}

void FrameTest::AddPrefab(std::string_view global, std::string_view json) {
    SetGlobal(global, Read(json));
}

SceneObject& FrameTest::Place(std::string_view global, std::string_view json) {
    SceneObject& object = Read(json)->Instantiate(BrulUI2DParent::ParentCanvas.Get());
    object.SetLayerOfTree(Layers::kUi);
    SetGlobal(global, object);
    return object;
}

std::string FrameTest::Notes() {
    return Lua("local text = table.concat(notes, ' ') notes = {} return text");
}

Vec2 FrameTest::At(float x, float y) {
    const Vec2 window = Screen::WindowSize();
    // Canvas points count from the middle with y upwards. In a 540 by 960 window with an active
    // height of 1920, (100, 200) lands at (320, 380).
    return window / 2.f + Vec2(x, -y) * window.y / static_cast<float>(BrulUI2DParent::GetUIRoot()->ActiveHeight());
}

std::shared_ptr<Template> FrameTest::Read(std::string_view json) {
    return MakeTemplate(json, [](std::string_view name) -> std::shared_ptr<Asset> {
        if (name == "white") return Texture::White();
        return PkgBundleMgr::Load<Asset>(name);
    });
}

}  // namespace kw
