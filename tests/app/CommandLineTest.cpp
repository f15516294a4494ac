#include <sys/wait.h>

#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Files.h"
#include "support/EngineTest.h"

namespace kw {
namespace {

using CommandLineTest = EngineTest;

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
        const std::string command =
            fmt::format("cd '{}' && '{}/kitewave' --headless --frames 60 --data-dir data {} 2> said",
                        mDataDir.Path().string(), BuildDir().string(), options);
        const int result = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(result) && WEXITSTATUS(result) == status) << options;
        const std::string line = complaint ? fmt::format("kitewave: [^\n]*{}[^\n]*\n", complaint) : "";
        EXPECT_THAT(Files::ReadText(mDataDir / "said"), testing::MatchesRegex(line)) << options;
    }
}

}  // namespace
}  // namespace kw
