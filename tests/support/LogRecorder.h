#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace kw {

// Records the engine's and the game's log. When it is destroyed, every error that was not taken fails the test.
// Set KITEWAVE_TEST_LOG in the environment to see the lines as they come.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();

    // How many lines, of any level, hold `text`.
    int Count(std::string_view text) const;

    // Errors that no test has taken so far.
    int UnexpectedErrors() const;
    std::vector<std::string> UnexpectedErrorTexts() const;

    // Marks the errors that hold `text` as expected, and says how many there were since it was last asked.
    int TakeErrors(std::string_view text);

private:
    struct Line {
        std::string text;
        bool isUnexpectedError;
    };

    mutable std::mutex mMutex;
    std::vector<Line> mLines;
};

}  // namespace kw
