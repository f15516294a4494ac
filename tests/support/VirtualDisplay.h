#pragma once

#include <sys/types.h>

#include "engine/render/Image.h"
#include "support/TempDir.h"

namespace kw {

// An X server of the test's own. This process and its children open their windows there, and play their sound nowhere.
class VirtualDisplay {
public:
    static constexpr glm::ivec2 kSize{1280, 800};

    VirtualDisplay();
    ~VirtualDisplay();

    Rgba8 PixelAt(int x, int y) const;

private:
    TempDir mDir;
    pid_t mServer;
};

}  // namespace kw
