/*
 * Checks how posted events are spread over frames and how an input file is played. Events are
 * posted in one go, then each step is compared with the state expected for that frame. The rule
 * throughout is that events which would hide one another in a single frame are put into successive
 * ones, in their order.
 */
#include "engine/input/Input.h"

#include "engine/core/Files.h"
#include "engine/device/Screen.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"

namespace kw {
namespace {

using InputTest = EngineTest;

std::string Touches() {
    std::string text;
    for (const Touch& touch : Input::Touches()) {
        text += fmt::format("{} {} {},{};", touch.fingerId, EnumName(touch.phase), touch.position.x, touch.position.y);
    }
    return text;
}

TEST_F(InputTest, GesturesFasterThanAFrameLoseNoPhase) {
    using enum TouchPhase;
    for (const Touch& touch : {Touch{0, Began, {1, 1}},
                               {1, Began, {5, 5}},
                               {0, Moved, {2, 2}},
                               {0, Ended, {3, 3}},
                               {0, Began, {4, 4}},
                               {7, Ended, {0, 0}}}) {
        Input::Post(touch);
    }
    // Finger 0 can show one phase per frame, so its end waits for the second frame, taking in the
    // move to 2,2, and its new beginning for the third. Finger 7 never began, so its end is
    // dropped.
    for (const char* expected :
         {"0 Began 1,1;1 Began 5,5;", "0 Ended 3,3;1 Stationary 5,5;", "1 Stationary 5,5;0 Began 4,4;"}) {
        Step();
        EXPECT_EQ(Touches(), expected);
    }
    EXPECT_FALSE(Input::HasMouse());
}

TEST_F(InputTest, AQuickClickIsSeenDownAndThenUpWhereItHappened) {
    Input::Post(MouseButton{1, true, {1, 1}});
    Input::Post(MouseButton{1, false, {2, 2}});
    Input::Post(MouseMove{{9, 9}});
    const auto state = [] {
        return std::tuple(Input::MouseButtonWentDown(1), Input::IsMouseButtonHeld(1), Input::MouseButtonWentUp(1),
                          Input::MousePosition().x);
    };
    // The move to 9 was posted last and waits for a third frame; otherwise the release would be
    // seen there and not at 2.
    for (const auto& expected :
         {std::tuple(true, true, false, 1.f), {false, false, true, 2.f}, {false, false, false, 9.f}}) {
        Step();
        EXPECT_EQ(state(), expected);
    }
}

TEST_F(InputTest, KeysAndTextKeepTheirOrderAndARepeatIsNoNewPress) {
    Input::Post(TypedText{"a"});
    // The second value marks a repeat: it counts as a key stroke, for editing text, but not as the
    // key going down.
    Input::Post(KeyStroke{Key::Backspace, true});
    Input::Post(TypedText{"é"});
    for (const auto& [text, strokes] : {std::pair("a", 0u), {"", 1u}, {"é", 0u}}) {
        Step();
        EXPECT_EQ(Input::Text(), text);
        EXPECT_EQ(Input::KeyStrokes().size(), strokes);
        EXPECT_FALSE(Input::KeyWentDown(Key::Backspace));
    }
}

TEST_F(InputTest, AnInputFilePlaysInScreenshotPixelsWhateverTheResolution) {
    // The engine is ended and made anew because the options are handed over when it is
    // constructed.
    mEngine.reset();
    mOptions.input = mDataDir / "input.txt";
    const std::string shot = mDataDir / "new folder/a shot.png";
    // The lines are out of order, one ends in CRLF, one is empty and the last has no line end; the
    // screenshot's path has spaces and a folder that does not exist yet.
    Files::Replace(mOptions.input, "# A comment.\n4 key escape\r\n2 tap 100 60\n\n5 screenshot " + shot);
    mEngine.emplace(mOptions);
    Screen::SetResolution(270, 480);
    AddCamera().background = Color{1, 0, 1, 1};

    // The tap at 100,60 is in pixels of a 540 by 960 screenshot: at 270 by 480 that is 50,30 from
    // the top, or 450 from the bottom. It ends one frame after it begins.
    for (const char* expected : {"", "0 Began 50,450;", "0 Ended 50,450;", ""}) {
        EXPECT_FALSE(Input::KeyWentDown(Key::Escape));
        Step();
        EXPECT_EQ(Touches(), expected);
    }
    EXPECT_TRUE(Input::KeyWentDown(Key::Escape));
    EXPECT_FALSE(Files::Exists(shot));
    Step();
    const Image image = Image::Decode(Files::Read(shot));
    // The screenshot keeps its own size although the resolution is half of it.
    EXPECT_EQ(image.Size(), glm::ivec2(540, 960));
    EXPECT_THAT(image.At(539, 959), IsColor(0xff00ff));
}

TEST_F(InputTest, ABadLineOfAnInputFileIsNamed) {
    // In turn: no frame number, too few and too many values, an unknown command, an unknown key
    // and no path. The valid first line makes the reported number 2.
    for (const std::string line : {"tap 1 2", "1 tap 1", "1 tap 1 2 3", "1 poke 1 2", "1 key any", "1 screenshot"}) {
        EXPECT_THAT([&] { InputScript("file", "1 up 0 0\n" + line); },
                    testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("file:2:")))
            << line;
    }
}

}  // namespace
}  // namespace kw
