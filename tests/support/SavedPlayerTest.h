#pragma once

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "app/scenes/LocalSave.h"
#include "board/BlockGameSave.h"
#include "engine/core/Preferences.h"
#include "support/ScreensTest.h"

namespace kw {

// A player with stars, coins, boosters and an order, whose save files a test damages before the game starts.
class SavedPlayerTest : public ScreensTest {
protected:
    static constexpr std::string_view kProfile =
        R"({"goods":{"coins":1234,"hammer":5},"stars":{"1":3,"2":2},"orders":{"order-7":true},"lastSpin":0})";

    SavedPlayerTest() { mSkipsTutorials = true; }

    // Coins, hammers, the stars of levels 1 and 2 and whether order-7 has been granted.
    static std::string Belongings() {
        return Lua(
            "Profile.Count('coins'), Profile.Count('hammer'), Profile.Stars(1), Profile.Stars(2), "
            "not Profile.Add({}, 'order-7')");
    }

    // A start of the game, in a process of its own, so that the test can start it again. A start that runs longer than
    // `secondsAtMost` (when not 0) is killed and fails.
    void StartApart(const std::function<void()>& check, unsigned secondsAtMost = 0) {
        const auto run = [&] {
            if (secondsAtMost > 0) ::alarm(secondsAtMost);
            // What fails is shown with the death.
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
            Launch();
            check();
            BlockGameSave::GetInstance().AwaitWrites();
            std::_Exit(HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
        };
        ASSERT_EXIT(run(), testing::ExitedWithCode(EXIT_SUCCESS), "");
        Preferences::Open(mDataDir / "preferences.json");
    }

    static bool IsReadable(const std::string& file) { return BlockGameSave::IsReadable(LocalSave::ReadJson(file)); }
};

}  // namespace kw
