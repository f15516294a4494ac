/*
 * Runs the built kitewave program as separate processes and judges it by its exit status, its
 * standard error and the files it leaves behind. One test feeds a table of options through the
 * shell. Another starts a game with fork and exec, waits until that game has written its
 * preferences, and then starts further games on the same data folder, first while it lives and
 * then after it was killed. The last takes DataFolderLock within the test process itself, without
 * the program.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include <fmt/format.h>

#include "engine/core/DataFolderLock.h"
#include "engine/core/Files.h"
#include "support/EngineTest.h"

namespace kw {
namespace {

using CommandLineTest = EngineTest;

// Status 2 marks options that cannot be understood, status 1 a named file that is missing. The
// first case gives no options and demands status 0.
TEST_F(CommandLineTest, AGoodRunIsSilentAndAnyOtherSaysWhyInOneLine) {
    struct Case {
        const char* options;
        int status;
        const char* complaint;
    };
    const Case cases[] = {
        {"", 0, nullptr},
        {"--colour", 2, "--colour"},
        {"--size 540", 2, "such as 540x960"},
        {"--boot sideways", 2, "sideways"},
        {"--archive missing.apk", 1, "missing.apk"},
        {"--input missing.txt", 1, "missing.txt"},
    };
    for (const auto& [options, status, complaint] : cases) {
        // The shell first enters the test's folder, so data, said and the missing files are all
        // looked up there, and each run truncates said.
        const std::string command =
            fmt::format("cd '{}' && '{}/kitewave' --headless --frames 60 --data-dir data {} 2> said",
                        mDataDir.Path().string(), BuildDir().string(), options);
        // std::system gives a wait status, not an exit code, so WIFEXITED has to hold before
        // WEXITSTATUS means anything.
        const int result = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(result) && WEXITSTATUS(result) == status) << options;
        // MatchesRegex must match the whole text. As [^\n]* cannot cross a line end, a complaint
        // has to be one line, and a null complaint demands an empty file.
        const std::string line = complaint ? fmt::format("kitewave: [^\n]*{}[^\n]*\n", complaint) : "";
        EXPECT_THAT(Files::ReadText(mDataDir / "said"), testing::MatchesRegex(line)) << options;
    }
}

// One game per data folder: the second says so and exits with 1, and a killed game leaves the folder free.
TEST_F(CommandLineTest, ASecondGameOnAFolderInUseRefusesAndAKilledOneLeavesItFree) {
    const std::filesystem::path data = mDataDir / "data";
    const std::string game = (BuildDir() / "kitewave").string();
    const pid_t first = ::fork();
    if (first == 0) {
        // The child sends its standard error to a file of its own, which the checks below read.
        const int log = ::open((mDataDir / "first").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(log, STDERR_FILENO);
        ::execl(game.c_str(), game.c_str(), "--headless", "--log", "--data-dir", data.c_str(), "--frames", "100000000",
                nullptr);
        // Reached only if execl fails. _Exit leaves without running the exit handlers that the
        // child copied from the test process.
        std::_Exit(127);
    }
    // However the test ends, the first game does not outlive it.
    pid_t running = first;
    // The deleter reads the pid through the pointer, so setting running to 0 disarms it. It covers
    // the early return of the ASSERT below.
    const std::unique_ptr<pid_t, void (*)(pid_t*)> reaper(&running, [](pid_t* game) {
        if (*game > 0 && ::kill(*game, SIGKILL) == 0) ::waitpid(*game, nullptr, 0);
    });
    // The folder is locked before anything is written in it. The preferences come when the scripts first ask for the
    // device's id, as they boot.
    const std::filesystem::path preferencesFile = data / "preferences.json";
    // Waits up to 600 times 50 ms, or 30 seconds.
    for (int wait = 0; wait < 600 && !Files::Exists(preferencesFile); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(Files::Exists(preferencesFile)) << Files::ReadText(mDataDir / "first");
    const std::string preferences = Files::ReadText(preferencesFile);

    const std::string second = fmt::format("'{}' --headless --frames 60 --data-dir '{}' 2> '{}/said'", game,
                                           data.string(), mDataDir.Path().string());
    const int result = std::system(second.c_str());
    EXPECT_TRUE(WIFEXITED(result) && WEXITSTATUS(result) == 1);
    EXPECT_EQ(Files::ReadText(mDataDir / "said"),
              fmt::format("kitewave: another game is using the data folder {}\n", data.string()));

    // The first plays on, and nothing of its was touched.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // With WNOHANG, waitpid gives 0 while the child still runs, and its pid once it has ended.
    EXPECT_EQ(::waitpid(first, nullptr, WNOHANG), 0) << "it still runs";
    EXPECT_EQ(Files::ReadText(preferencesFile), preferences);
    ::kill(first, SIGKILL);
    int status = 0;
    ::waitpid(first, &status, 0);
    // The child has been reaped, so its pid may pass to another process; the reaper must not
    // signal it again.
    running = 0;
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Files::ReadText(mDataDir / "first").find("[Error]"), std::string::npos)
        << Files::ReadText(mDataDir / "first");

    const int third = std::system(fmt::format("'{}' --headless --frames 60 --data-dir '{}' 2> '{}/said'", game,
                                              data.string(), mDataDir.Path().string())
                                      .c_str());
    EXPECT_TRUE(WIFEXITED(third) && WEXITSTATUS(third) == 0) << Files::ReadText(mDataDir / "said");
}

TEST(DataFolderLockTest, OneHolderAtATimeAndTheFolderIsFreeOnceItEnds) {
    // The pid in the name keeps test processes that run at the same time on separate folders.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / fmt::format("lock-{}", ::getpid());
    std::filesystem::create_directories(folder);
    {
        // Both locks are taken by one process, so the lock has to tell holders apart, not just
        // processes.
        const DataFolderLock held(folder);
        EXPECT_THAT([&] { const DataFolderLock other(folder); },
                    testing::ThrowsMessage<std::runtime_error>(
                        fmt::format("another game is using the data folder {}", folder.string())));
    }
    EXPECT_NO_THROW(const DataFolderLock again(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "nothing is written";
    std::filesystem::remove(folder);
}

}  // namespace
}  // namespace kw
