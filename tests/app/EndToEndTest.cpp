// The packed game, from its start to a won level.

#include <algorithm>
#include <cstdlib>
#include <vector>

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

// Plays in the test process and notes each tap as a line of an input script, which the real
// program can then be given. The small window keeps the pictures small.
class EndToEndTest : public ScreensTest {
protected:
    EndToEndTest() {
        mOptions.width = 270;
        mOptions.height = 480;
    }

    void TapAndRecord(const SceneObject& target) {
        const Vec2 point = WindowPointOf(target);
        // The tap is noted for the frame after the current one. The line is written before Tap is
        // called, so that frames stepped by the tap cannot shift the number.
        mInput += fmt::format("{} tap {} {}\n", Time::Frame() + 1, point.x, point.y);
        Tap(point);
    }

    void WinTheFirstLevel() {
        Launch();
        // Each pair is a button and the frame that it opens; the next button is looked up after
        // that frame has come.
        for (const auto& [button, frame] : {std::pair{"TitleScreen/Pulse/Play", "MapScreen"},
                                            {"MapScreen/Bottom/Play", "StartPopup"},
                                            {"StartPopup/Body/Play", "TutorialOverlay"}}) {
            TapAndRecord(WidgetAt(button));
            AwaitFrame(frame);
        }
        // A round goes by even when there is nothing to tap, for instance while the board moves,
        // so the limit of 200 also bounds the waiting.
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

    // Runs the program on what was recorded, in a folder of that name, and gives the files of its pictures: one a
    // second, and the last.
    std::vector<Bytes> Replay(const std::string& folder) const {
        constexpr int kFramesPerShot = 60;
        const std::filesystem::path root = mDataDir / folder;
        std::filesystem::create_directories(root);
        std::string input = mInput;
        // The last frame is left out here and added below, so it is asked for once. A game that
        // ends at frame 150 gives 60, 120 and 150; one that ends at 120 gives 60 and 120.
        for (int frame = kFramesPerShot; frame < Time::Frame(); frame += kFramesPerShot)
            input += fmt::format("{0} screenshot {0}.png\n", frame);
        // The pictures' lines follow all the taps, so the script is not sorted by frame.
        Files::Replace(root / "input", fmt::format("{0}{1} screenshot {1}.png\n", input, Time::Frame()));
        // Size, seed and number of frames must equal those of the recorded game, or the taps would
        // meet another board. The seed is dereferenced, so it has to be set.
        const std::string command = fmt::format(
            "cd '{}' && '{}/kitewave' --headless --data-dir data --size {}x{} --seed {} --input input --frames {}",
            root.string(), BuildDir().string(), mOptions.width, mOptions.height, *mOptions.seed, Time::Frame());
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::vector<Bytes> shots;
        // Walks the same frames as the loop that asked for the pictures; the two must change
        // together.
        for (int frame = kFramesPerShot; frame < Time::Frame(); frame += kFramesPerShot)
            shots.push_back(Files::Read(root / fmt::format("{}.png", frame)));
        shots.push_back(Files::Read(root / fmt::format("{}.png", Time::Frame())));
        return shots;
    }

    // One line for each tap of the game played here, in the order of the taps.
    std::string mInput;
};

TEST_F(EndToEndTest, TheProgramReplaysAGameFromItsSeedAndInputDownToThePixel) {
    WinTheFirstLevel();
    const std::vector<Bytes> first = Replay("first");
    const std::vector<Bytes> second = Replay("second");
    // An ASSERT, as the loop below indexes both lists by the size of the first.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t shot = 0; shot < first.size(); ++shot) EXPECT_TRUE(first[shot] == second[shot]) << "shot " << shot;
    // The two replays are compared as file bytes, but the game played here as decoded pixels,
    // since its last picture was never written to a file. This ties the program to the test's own
    // run.
    EXPECT_TRUE(std::ranges::equal(Image::Decode(first.back()).Pixels(), Screenshot().Pixels()));
}

class WindowedEndToEndTest : public EndToEndTest {
protected:
    WindowedEndToEndTest() { mOptions.headless = false; }

    // Built before the constructor's body and so before the test launches the game, which then
    // finds a display to open its window on.
    VirtualDisplay mDisplay;
};

TEST_F(WindowedEndToEndTest, TheFirstLevelIsWonInARealWindow) {
    WinTheFirstLevel();
    EXPECT_THAT(SavedProfile(), testing::HasSubstr(R"("stars":{"1":)"));
}

}  // namespace
}  // namespace kw
