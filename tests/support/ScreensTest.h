#pragma once

#include <string>
#include <string_view>

#include "support/GameTest.h"

namespace kw {

// The whole game with its screens, worked by real clicks. Widgets are named by their path from their frame:
// "TitleScreen/Settings". A widget that is missing fails the test by throwing.
class ScreensTest : public BootTest {
protected:
    // KITEWAVE_TEST_SIZE=WxH in the environment gives the screen another size, for looking at screenshots.
    ScreensTest();

    // Starts the game, and steps until the title screen has faded in.
    void Launch();

    // From the title: to the map, or on to the start dialog of the level that the player has reached.
    void OpenMap();
    void OpenStartDialog();

    // Before `Launch`: the player's saved profile, as JSON.
    void WriteProfile(std::string_view json) const;

    // Clicks on a tutorial's overlay, if there is one, until it has closed.
    void PlayTutorial();

    // The profile that the next start would read.
    static std::string SavedProfile();

    // Steps until the frame is there, has opened and is no longer under the fade.
    void AwaitFrame(std::string_view name, double seconds = 10);
    static bool IsOpen(std::string_view frame);

    // Clicks the middle of a widget, or that many of its own units from there.
    void ClickOn(std::string_view path, Vec2 offset = {});

    // Clicks, then awaits the frame that this opens.
    void ClickTo(std::string_view path, std::string_view frame);

    static SceneObject& WidgetAt(std::string_view path);

    // That of the first label on or under the widget.
    static std::string TextOf(std::string_view path);

    // How black the fade makes the screen, from 0 to 1.
    static float FadeAlpha();

    // Before `Launch`: every level opens without its tutorial, so its file may be replaced too.
    bool mSkipsTutorials = false;

    // Before `Launch`: the updater runs first, as on a player's phone.
    bool mUpdatesFirst = false;
};

}  // namespace kw
