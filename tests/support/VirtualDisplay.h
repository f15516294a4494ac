#pragma once

#include <sanitizer/lsan_interface.h>
#include <sys/types.h>

#include "engine/render/Image.h"
#include "support/TempDir.h"

namespace kw {

// An X server of the test's own. Windows open there, and sound goes nowhere.
class VirtualDisplay {
public:
    static constexpr glm::ivec2 kSize{1280, 800};

    VirtualDisplay();
    ~VirtualDisplay();

    Rgba8 PixelAt(int x, int y) const;

    // Ends the server now, as a crash of the desktop would.
    void Kill();

private:
    TempDir mDir;
    pid_t mServer;
#ifdef __SANITIZE_ADDRESS__
    // The desktop's libraries, which SDL loads and unloads with the window, leave memory behind.
    __lsan::ScopedDisabler mIgnoreLeaks;
#endif
};

}  // namespace kw
