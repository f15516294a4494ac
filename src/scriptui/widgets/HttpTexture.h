#pragma once

#include <string>
#include <string_view>

#include "engine/ui/TextureWidget.h"

namespace kw {

// Shows a PNG or JPEG file of the device. The first such widget to be updated with a new path reads the files of all
// that wait. Despite the name nothing is downloaded: a path that starts with "http" shows nothing.
class HttpTexture : public TextureWidget {
    KW_TYPE(HttpTexture, TextureWidget);

public:
    void SetHttpUri(std::string_view path);

protected:
    void OnCreate() override;
    void Update() override;

private:
    static void StartDealHTTP();
    void ReadFile();

    std::string mUri;
    bool mDirty = false;
};

}  // namespace kw
