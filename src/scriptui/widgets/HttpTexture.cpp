/*
 * Shows an image file, read later than the call that names it. SetHttpUri clears the old texture
 * and queues the widget; the first dirty widget to update then reads the files of the whole queue.
 */
#include "scriptui/widgets/HttpTexture.h"

#include <utility>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Text.h"
#include "engine/render/Texture.h"
#include "foundation/FWDebugUtil.h"
#include "resources/caches/UIShaderMgr.h"

namespace kw {
namespace {

std::vector<Ref<HttpTexture>> gQueue;

}  // namespace

KW_DEFINE_TYPE(HttpTexture) {}

void HttpTexture::SetHttpUri(std::string_view path) {
    if (path == mUri) return;
    mUri = path;
    SetTexture(nullptr);

    mDirty = !path.empty();
    // Removed before it is added, so a path that changes twice before loading queues the widget
    // once, and an empty path takes it out.
    std::erase(gQueue, this);
    if (mDirty) gQueue.emplace_back(this);
}

void HttpTexture::OnCreate() {
    if (!GetMaterial()) SetShader(UIShaderMgr::Load("Unlit/Transparent Colored"));
    TextureWidget::OnCreate();
}

void HttpTexture::Update() {
    if (std::exchange(mDirty, false)) StartDealHTTP();
}

void HttpTexture::StartDealHTTP() {
    // The queue is emptied before the loop, so a widget queued during it cannot disturb the
    // iteration.
    for (const Ref<HttpTexture>& widget : std::exchange(gQueue, {})) {
        if (widget) widget->ReadFile();
    }
}

void HttpTexture::ReadFile() {
    // Another widget's update may have led here, and this one need not start a pass of its own.
    mDirty = false;
    if (StartsWithIgnoreCase(mUri, "http") || !Files::Exists(mUri)) return;
    try {
        SetTexture(Texture::FromImage(Image::Decode(Files::Read(mUri))));
    } catch (const std::exception& error) {
        FWDebugUtil::Exception(error, mUri);
    }
}

}  // namespace kw
