/*
 * Runs the engine in a real window on a virtual display, and checks what is drawn, how input
 * arrives and how frames are paced. Mouse and keys come from outside through xdotool, so those
 * tests step until the effect shows and do not count frames. Touches are pushed straight into
 * SDL's queue and can be checked after a single step. The last test starts the program itself with
 * no display to be had.
 */
#include <sys/wait.h>

#include <cstdlib>
#include <ctime>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"
#include "support/VirtualDisplay.h"

namespace kw {
namespace {

class WindowTest : public EngineTest {
protected:
    // Options belong in the constructor, which runs before SetUp; mDisplay, being a member, exists
    // by then as well.
    WindowTest() {
        mOptions.headless = false;
        mOptions.width = mOptions.height = 0;
    }

    void SetUp() override {
        EngineTest::SetUp();
        Time::SetTargetFrameRate(60);
    }

    // "%1" stands for the game's window.
    static void Xdotool(std::string_view commands) {
        // The assertion leaves only this function, so after a failure the calling test goes on.
        ASSERT_EQ(std::system(fmt::format("xdotool search --sync --name Kitewave {}", commands).c_str()), 0);
    }

    VirtualDisplay mDisplay;
};

TEST_F(WindowTest, ARealWindowShowsTheSceneAndAnswersMouseAndKeys) {
    EXPECT_EQ(Screen::Size(), glm::ivec2(414, 736));
    AddCamera().background = Color{1, 0.5f, 0, 1};

    // Half the size, with bars of 100 pixels at the sides.
    Xdotool("windowmove %1 0 0 windowsize %1 407 368 windowfocus %1");
    // The height halves from 736 to 368, so the picture is 207 wide, and the remaining 200 of 407
    // pixels are split into two bars. Column 99 is thus the last black one and column 100 the
    // first of the picture.
    ASSERT_TRUE(StepUntil([] { return Screen::WindowSize() == glm::ivec2(407, 368); }));
    EXPECT_EQ(Screen::Size(), glm::ivec2(414, 736));
    EXPECT_TRUE(StepUntil([&] {
        return testing::Matches(IsColor(0x000000))(mDisplay.PixelAt(99, 10)) &&
               testing::Matches(IsColor(0xff8000))(mDisplay.PixelAt(100, 10));
    }));

    Xdotool("mousemove 150 68 click 3");
    ASSERT_TRUE(StepUntil([] { return Input::MouseButtonWentDown(1); }));
    // From the window to the screen: x is (150 - 100) * 2 = 100, and y, counted from the bottom,
    // is 736 - 68 * 2 = 600.
    EXPECT_LT(glm::distance(Input::MousePosition(), Vec2(100, 600)), 0.01f);
    EXPECT_TRUE(Input::Touches().empty());
    EXPECT_TRUE(StepUntil([] { return Input::MouseButtonWentUp(1); }));

    // No window is named, so the keys go to the one that got the focus above.
    ASSERT_EQ(std::system("xdotool key Escape k"), 0);
    EXPECT_TRUE(StepUntil([] { return Input::KeyWentDown(Key::Escape); }));
    EXPECT_TRUE(StepUntil([] { return Input::Text() == "k"; }));
}

TEST_F(WindowTest, FramesAreHeldToTheTargetRateBySleeping) {
    Time::SetTargetFrameRate(5);
    Step();
    const double start = Time::RealNow();
    const std::clock_t busyBefore = std::clock();
    Step(3);
    // Three frames at 5 per second take about 0.6 seconds; the lower bound leaves room for a first
    // frame that is partly over.
    EXPECT_GT(Time::RealNow() - start, 0.4);
    // std::clock counts processor time, not time passed, so waiting in a busy loop would go over
    // this quarter of a second.
    EXPECT_LT(std::clock() - busyBefore, CLOCKS_PER_SEC / 4);
}

// SDL stands in a touch screen for the mouse when asked to, and its fingers can be posted like those of a real one.
class TouchScreenTest : public WindowTest {
protected:
    // Set ahead of SetUp, and removed again in the destructor so that later tests in the process
    // do not inherit it.
    TouchScreenTest() { ::setenv("SDL_MOUSE_TOUCH_EVENTS", "1", 1); }
    ~TouchScreenTest() override { ::unsetenv("SDL_MOUSE_TOUCH_EVENTS"); }

    // Each finger as "id phase x,y" in screen points.
    std::string Fingers(std::initializer_list<SDL_TouchFingerEvent> events) {
        for (SDL_TouchFingerEvent finger : events) {
            SDL_Event event{};
            // SDL_Event is a union whose members all begin with the type, so this assignment sets
            // the event's type too.
            event.tfinger = finger;
            EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        }
        Step();
        // Indexed by the value of the phase, so the order must match that of the enum.
        constexpr const char* kPhases[] = {"began", "moved", "still", "ended", "cancelled"};
        std::string fingers;
        for (const Touch& touch : Input::Touches()) {
            fingers += fmt::format("{} {} {},{} ", touch.fingerId, kPhases[static_cast<int>(touch.phase)],
                                   touch.position.x, touch.position.y);
        }
        return fingers;
    }

    static SDL_TouchFingerEvent Finger(Uint32 type, SDL_FingerID id, float x, float y,
                                       SDL_TouchID device = SDL_MOUSE_TOUCHID) {
        return {.type = type, .touchId = device, .fingerId = id, .x = x, .y = y, .pressure = 1};
    }
};

TEST_F(TouchScreenTest, FingersOfTheScreenBecomeTouchesNumberedFromZero) {
    // SDL gives positions as fractions from the top left: 0.25 * 414 = 103.5, and (1 - 0.25) * 736
    // = 552 from the bottom.
    EXPECT_EQ(Fingers({Finger(SDL_FINGERDOWN, 70, 0.25f, 0.25f)}), "0 began 103.5,552 ");
    EXPECT_EQ(Fingers({Finger(SDL_FINGERMOTION, 70, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 90, 0.75f, 0.75f)}),
              "0 moved 207,552 1 began 310.5,184 ");
    EXPECT_EQ(Fingers({Finger(SDL_FINGERUP, 70, 0.5f, 0.25f)}), "0 ended 207,552 1 still 310.5,184 ");
    // The new finger takes over number 0, free since the last frame, but is listed after the older
    // one.
    EXPECT_EQ(Fingers({Finger(SDL_FINGERDOWN, 110, 0.5f, 0.5f)}), "1 still 310.5,184 0 began 207,368 ");

    // Another device's fingers, and a finger that has gone, change nothing.
    EXPECT_EQ(Fingers({Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f, 4242), Finger(SDL_FINGERUP, 70, 0.5f, 0.25f)}),
              "1 still 310.5,184 0 still 207,368 ");
}

using NoDisplayTest = EngineTest;

TEST_F(NoDisplayTest, TheProgramSaysSoInOneLineAndExitsWith1) {
    // One value names no display and the other a display on which no server is expected; the two
    // variables removed below could otherwise lead SDL to another way out.
    for (const char* display : {"", ":9871"}) {
        const int status =
            std::system(fmt::format("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY={0} '{1}/kitewave' "
                                    "--frames 1 --data-dir '{2}/game' 2> '{2}/said'",
                                    display, BuildDir().string(), mDataDir.Path().string())
                            .c_str());
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_THAT(Files::ReadText(mDataDir / "said"), testing::MatchesRegex("kitewave: no display[^\n]*\n"));
    }
}

}  // namespace
}  // namespace kw
