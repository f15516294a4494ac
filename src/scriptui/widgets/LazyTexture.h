#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/TextureWidget.h"

namespace kw {

class AssetCacheEntry;

// Shows a texture of the texture cache, by its asset name. It is fetched when the widget is next updated or drawn, and
// offered for unloading while the widget is disabled.
class LazyTexture : public TextureWidget {
    KW_TYPE(LazyTexture, TextureWidget);

public:
    const std::string& FileUri() const { return mUri; }
    void SetFileUri(std::string_view uri);
    // Either way the widget loses its material.
    void SetGrayscale(bool gray);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    std::shared_ptr<Texture> GetTexture() override;
    void ClearPkgTexture() override;

private:
    enum class State { Dirty, Async, Done };

    void VerifyTexture();
    // True while the texture is on its way.
    bool PollCache();

    std::string mUri;
    bool mAsync = false;
    State mState = State::Dirty;
    std::shared_ptr<AssetCacheEntry> mCache;
};

}  // namespace kw
