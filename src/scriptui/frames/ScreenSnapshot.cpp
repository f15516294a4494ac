/*
 * Projects the bounds of an object's widgets to screen pixels, crops them to the screen, and has
 * the camera render that rectangle into an image. For an isolated picture the camera's mask and
 * the layers of the panel's tree are changed for the length of the capture only. Save then picks
 * the file format from the path.
 */
#include "scriptui/frames/ScreenSnapshot.h"

#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "foundation/GameGlobal.h"
#include "resources/AssetBundleUri.h"

namespace kw {
namespace {

// While it lives, the camera sees one tree and nothing else. Afterwards the whole tree is on `layer`.
class Isolation {
public:
    // The mask is swapped in the same step that saves it, and the destructor puts it back however
    // the capture ends.
    Isolation(Camera& camera, SceneObject& tree, int layer)
        : mCamera(camera),
          mTree(tree),
          mLayer(layer),
          mMask(std::exchange(camera.cullingMask, GameGlobal::nUiCamera2Culling)) {
        tree.SetLayerOfTree(GameGlobal::Gui2Culling);
    }
    Isolation(const Isolation&) = delete;
    Isolation& operator=(const Isolation&) = delete;
    ~Isolation() {
        mCamera.cullingMask = mMask;
        mTree.SetLayerOfTree(mLayer);
    }

private:
    Camera& mCamera;
    SceneObject& mTree;
    int mLayer;
    std::uint32_t mMask;
};

// A panel on the object itself wins over the one its widget belongs to; with neither the result is
// null.
Panel* PanelOf(const SceneObject& object) {
    if (auto* own = object.GetComponent<Panel>()) return own;
    const auto* widget = object.GetComponent<Widget>();
    return widget ? widget->GetPanel() : nullptr;
}

glm::ivec2 WholePixels(Vec2 pixels) {
    return {Saturate<int>(pixels.x + 0.5f), Saturate<int>(pixels.y + 0.5f)};
}

}  // namespace

ScreenSnapshot::ScreenSnapshot(Image image, bool withAlpha) : mImage(std::move(image)), mWithAlpha(withAlpha) {}

std::optional<ScreenSnapshot> ScreenSnapshot::Take(SceneObject& object, Camera& camera, Options options) {
    Panel* panel = PanelOf(object);
    if (options.isolate && !panel) return std::nullopt;

    Panel::RefreshAll();
    const Rect bounds = Widget::AbsoluteBounds(object);
    const float z = object.Position().z;
    const glm::ivec2 screen(camera.PixelWidth(), camera.PixelHeight());
    // Cropping to the screen can turn the extent negative: an object from x -200 to -50 gets low 0
    // and high -50, and is refused below as off screen.
    const Vec2 low = glm::max(Vec2(camera.WorldToScreenPoint({bounds.min, z})), Vec2(0));
    const Vec2 high = glm::min(Vec2(camera.WorldToScreenPoint({bounds.max, z})), Vec2(screen));
    // On a screen 100 wide, edges at 0.5 and 100 give corner 1 and size 100, which the limit below
    // cuts to 99.
    const glm::ivec2 corner = WholePixels(low);
    // Rounding both the corner and the size up may reach a pixel past the edge.
    const glm::ivec2 size = glm::min(WholePixels(high - low), screen - corner);
    if (size.x <= 0 || size.y <= 0) return std::nullopt;

    std::optional<Isolation> isolation;
    // The layer is read as an argument, before the constructor moves the tree to another one. The
    // isolation then lasts until the capture in the return statement is done.
    if (options.isolate) isolation.emplace(camera, panel->Owner(), object.Layer());
    return ScreenSnapshot(Graphics::CaptureCamera(camera, corner, size, options.withAlpha), options.withAlpha);
}

void ScreenSnapshot::Save(const std::string& path) const {
    constexpr int kBestQuality = 100;
    AssetBundleUri::VerifyFileDir(path);
    // Lower-casing lets "shot.JPG" count as JPEG too. The alpha choice reaches only the PNG
    // encoder.
    const Bytes file = ToLower(path).ends_with("jpg") ? mImage.EncodeJpeg(kBestQuality) : mImage.EncodePng(mWithAlpha);
    Files::Replace(path, file);
}

}  // namespace kw
