// The program itself, from its start to a won level, on taps that were recorded in this process.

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

class ReplayTest : public ScreensTest {
protected:
    ReplayTest() {
        mOptions.width = 270;
        mOptions.height = 480;
    }

    void TapAndRecord(const SceneObject& target) {
        const Vec2 point = WindowPointOf(target);
        mInput += fmt::format("{} tap {} {}\n", Time::Frame() + 1, point.x, point.y);
        Tap(point);
    }

    void RecordTheWayIntoTheFirstLevel() {
        Launch();
        for (const auto& [button, frame] : {std::pair{"TitleScreen/Pulse/Play", "MapScreen"},
                                            {"MapScreen/Bottom/Play", "StartPopup"},
                                            {"StartPopup/Body/Play", "TutorialOverlay"}}) {
            StepSeconds(0.5);
            TapAndRecord(WidgetAt(button));
            AwaitFrame(frame);
        }
        StepSeconds(1);
    }

    void RecordTheWin() {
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
    Bytes Replay(const std::string& folder, std::string_view options, std::string_view environment = {}) {
        const std::filesystem::path root = mDataDir / folder;
        std::filesystem::create_directories(root);
        Files::Replace(root / "input", fmt::format("{}{} screenshot last.png\n", mInput, Time::Frame()));
        const std::string command = fmt::format(
            "cd '{}' && {} '{}/kitewave' --data-dir data --size {}x{} --seed {} --input input --frames {} {}",
            root.string(), environment, BuildDir().string(), mOptions.width, mOptions.height, *mOptions.seed,
            Time::Frame(), options);
        EXPECT_EQ(std::system(command.c_str()), 0);
        return Files::Read(root / "last.png");
    }

    // Of each colour channel, from 0 to 255.
    static double MeanDifference(const Image& one, const Image& other) {
        double sum = 0;
        for (std::size_t i = 0; i < one.Pixels().size(); ++i) {
            const glm::ivec3 difference = glm::abs(glm::ivec3(one.Pixels()[i]) - glm::ivec3(other.Pixels()[i]));
            sum += difference.r + difference.g + difference.b;
        }
        return sum / 3 / static_cast<double>(one.Pixels().size());
    }

    std::string mInput;
};

TEST_F(ReplayTest, OneSeedAndOneInputGiveTheSameGameDownToThePixel) {
    RecordTheWayIntoTheFirstLevel();
    RecordTheWin();
    const Bytes first = Replay("first", "--headless");
    EXPECT_TRUE(first == Replay("second", "--headless"));
    EXPECT_EQ(MeanDifference(Image::Decode(first), Screenshot()), 0);
}

TEST_F(ReplayTest, ARealWindowReachesTheFirstLevel) {
    RecordTheWayIntoTheFirstLevel();
    const Image expected = Screenshot("replay-expected");
    const VirtualDisplay display;
    // The desktop's libraries, which SDL loads and unloads with the window, leave memory behind.
    const Image shown = Image::Decode(Replay("window", "", "ASAN_OPTIONS=detect_leaks=0"));
    ASSERT_EQ(shown.Size(), expected.Size());
    // Real time moves the finger, the mascot and the sky on by other amounts.
    EXPECT_LT(MeanDifference(shown, expected), 8);
}

}  // namespace
}  // namespace kw
