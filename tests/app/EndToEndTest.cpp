// The packed game, from its start to a won level.

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "board/Board.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "playscene/views/BlockSpaceUi.h"
#include "support/GreedyPlayer.h"
#include "support/ScreensTest.h"
#include "support/VirtualDisplay.h"

namespace kw {
namespace {

class EndToEndTest : public ScreensTest {
protected:
    EndToEndTest() {
        mOptions.width = 270;
        mOptions.height = 480;
    }

    void TapAndRecord(const SceneObject& target) {
        const Vec2 point = WindowPointOf(target);
        mInput += fmt::format("{} tap {} {}\n", Time::Frame() + 1, point.x, point.y);
        Tap(point);
    }

    void WinTheFirstLevel() {
        Launch();
        for (const auto& [button, frame] : {std::pair{"TitleScreen/Pulse/Play", "MapScreen"},
                                            {"MapScreen/Bottom/Play", "StartPopup"},
                                            {"StartPopup/Body/Play", "TutorialOverlay"}}) {
            TapAndRecord(WidgetAt(button));
            AwaitFrame(frame);
        }
        for (int taps = 0; !IsOpen("WinPopup"); ++taps) {
            ASSERT_LT(taps, 200);
            if (IsOpen("TutorialOverlay")) {
                TapAndRecord(WidgetAt("TutorialOverlay/BlackFill"));
            } else if (const BlockSpace* cell = GreedyPlayer::ChooseTap(*LevelManager::CurrentBoard())) {
                TapAndRecord(cell->CurrentBlockSpaceUi->Owner());
            }
            StepSeconds(1);
        }
    }

    // Runs the program on what was recorded, in a folder of that name, and gives the file of its last picture.
    Bytes Replay(const std::string& folder) const {
        const std::filesystem::path root = mDataDir / folder;
        std::filesystem::create_directories(root);
        Files::Replace(root / "input", fmt::format("{}{} screenshot last.png\n", mInput, Time::Frame()));
        const std::string command = fmt::format(
            "cd '{}' && '{}/kitewave' --headless --data-dir data --size {}x{} --seed {} --input input --frames {}",
            root.string(), BuildDir().string(), mOptions.width, mOptions.height, *mOptions.seed, Time::Frame());
        EXPECT_EQ(std::system(command.c_str()), 0);
        return Files::Read(root / "last.png");
    }

    std::string mInput;
};

TEST_F(EndToEndTest, TheProgramReplaysAGameFromItsSeedAndInputDownToThePixel) {
    WinTheFirstLevel();
    const Bytes first = Replay("first");
    EXPECT_TRUE(first == Replay("second"));
    EXPECT_TRUE(std::ranges::equal(Image::Decode(first).Pixels(), Screenshot().Pixels()));
}

class WindowedEndToEndTest : public EndToEndTest {
protected:
    WindowedEndToEndTest() { mOptions.headless = false; }

    VirtualDisplay mDisplay;
};

TEST_F(WindowedEndToEndTest, TheFirstLevelIsWonInARealWindow) {
    WinTheFirstLevel();
    EXPECT_THAT(SavedProfile(), testing::HasSubstr(R"("stars":{"1":)"));
}

}  // namespace
}  // namespace kw
