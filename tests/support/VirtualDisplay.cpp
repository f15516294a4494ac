/*
 * Runs Xvfb as a child process, learns its display number through a pipe and points the
 * environment at it. The object has to exist before SDL starts its video and audio, since SDL
 * reads these variables then.
 */
#include "support/VirtualDisplay.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/core/Files.h"

namespace kw {

VirtualDisplay::VirtualDisplay() {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("no pipe");
    const std::string reportTo = std::to_string(ends[1]);
    const std::string screen = fmt::format("{}x{}x24", kSize.x, kSize.y);
    mServer = fork();
    if (mServer == 0) {
        // Ends the server even if the test dies without running the destructor.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execlp("Xvfb", "Xvfb", "-displayfd", reportTo.c_str(), "-noreset", "-nocursor", "-screen", "0", screen.c_str(),
               "-fbdir", mDir.Path().c_str(), nullptr);
        _exit(EXIT_FAILURE);
    }
    // With this end still open here, the read below would never see the end of the pipe if the
    // server failed to start.
    close(ends[1]);
    std::string name = ":";
    for (char digit; read(ends[0], &digit, 1) == 1 && digit != '\n';) name += digit;
    close(ends[0]);
    if (name == ":") throw std::runtime_error("Xvfb did not start");

    setenv("DISPLAY", name.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

VirtualDisplay::~VirtualDisplay() {
    Kill();
}

void VirtualDisplay::Kill() {
    // After an earlier Kill this is 0, which kill would take for the test's own process group.
    if (mServer <= 0) return;
    kill(mServer, SIGTERM);
    waitpid(mServer, nullptr, 0);
    mServer = 0;
}

// The server keeps its picture in a file, which ends with the pixels: blue, green, red and a spare byte.
Rgba8 VirtualDisplay::PixelAt(int x, int y) const {
    const Bytes file = Files::Read(mDir / "Xvfb_screen0");
    // The last pixel, (1279, 799), is 4 * (1 * 1280 - 1279) = 4 bytes before the end.
    const std::size_t at = file.size() - 4 * ((kSize.y - y) * kSize.x - x);
    return {file[at + 2], file[at + 1], file[at], 255};
}

}  // namespace kw
