// The program itself in a real window, as a player starts it.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Files.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"
#include "support/VirtualDisplay.h"

namespace kw {
namespace {

class WindowedProgramTest : public EngineTest {
protected:
    // Starts the program on the display, in a folder of that name, and gives its process.
    pid_t Start(const std::string& folder, const std::vector<std::string>& options) const {
        const std::filesystem::path root = mDataDir / folder;
        std::filesystem::create_directories(root);
        std::vector<std::string> words = {(BuildDir() / "kitewave").string(), "--data-dir", "data", "--size",
                                          "270x480"};
        words.insert(words.end(), options.begin(), options.end());
        const pid_t program = fork();
        if (program == 0) {
#ifdef __SANITIZE_ADDRESS__
            // As in the tests' own windows: the desktop's libraries leave memory behind.
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
#endif
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            if (chdir(root.c_str()) == 0 && freopen("said", "w", stderr)) execv(argv[0], argv.data());
            _exit(127);
        }
        return program;
    }

    // The exit status, or nothing when the program is still running after that long.
    static std::optional<int> AwaitExit(pid_t program, std::chrono::seconds patience) {
        const auto end = std::chrono::steady_clock::now() + patience;
        for (int status; std::chrono::steady_clock::now() < end;) {
            if (waitpid(program, &status, WNOHANG) == program) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(program, SIGKILL);
        waitpid(program, nullptr, 0);
        return std::nullopt;
    }
};

TEST_F(WindowedProgramTest, ThePackedGameRunsInAWindowAndQuitsCleanly) {
    const VirtualDisplay display;
    // A window draws in real time, and a busy machine may take seconds to bring the title up.
    constexpr int kFrames = 900;
    std::filesystem::create_directories(mDataDir / "window");
    Files::Replace(mDataDir / "window/input", fmt::format("{} screenshot shot.png\n", kFrames - 1));
    const pid_t program = Start("window", {"--frames", std::to_string(kFrames), "--input", "input"});
    EXPECT_EQ(AwaitExit(program, std::chrono::seconds(120)), 0);
    EXPECT_EQ(Files::ReadText(mDataDir / "window/said"), "");
    // The title is up by then, on the menus' blue.
    const Image shot = Image::Decode(Files::Read(mDataDir / "window/shot.png"));
    EXPECT_EQ(shot.Size(), glm::ivec2(270, 480));
    EXPECT_THAT(shot.Pixels(), testing::Not(testing::Each(IsColor(0x000000))));
}

// The server may die as the program is told to stop, as when a desktop session ends. Xlib then ends the program
// from inside a frame, which must not hang it.
TEST_F(WindowedProgramTest, TheProgramEndsWhenItsDisplayDiesAsItIsTerminated) {
    constexpr int kTries = 4;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        VirtualDisplay display;
        const pid_t program = Start(fmt::format("try{}", attempt), {});
        std::this_thread::sleep_for(std::chrono::milliseconds(1500 + 500 * attempt));
        display.Kill();
        kill(program, SIGTERM);
        EXPECT_TRUE(AwaitExit(program, std::chrono::seconds(15))) << "attempt " << attempt << " hangs";
    }
}

}  // namespace
}  // namespace kw
