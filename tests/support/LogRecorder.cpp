/*
 * Takes over the log's console while the object lives and keeps each line with a flag for errors.
 * Tests count lines or clear the flag of errors they expect, and the destructor turns those still
 * flagged into test failures.
 */
#include "support/LogRecorder.h"

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "foundation/FWDebugUtil.h"

namespace kw {

LogRecorder::LogRecorder() {
    FWDebugUtil::EnableLog = true;
    Log::SetConsole([this](LogLevel level, std::string_view text) {
        if (std::getenv("KITEWAVE_TEST_LOG")) fmt::print(stderr, "[{}] {}\n", EnumName(level), text);
        // Lines can come from other threads while a test reads them.
        const std::lock_guard lock(mMutex);
        mLines.push_back({std::string(text), level == LogLevel::Error});
    });
}

LogRecorder::~LogRecorder() {
    // The callback holds this object, so it must go before the lines do.
    Log::SetConsole(nullptr);
    constexpr int kMostReported = 10;
    int reported = 0;
    for (const Line& line : mLines) {
        if (line.isUnexpectedError && reported++ < kMostReported) ADD_FAILURE() << "unexpected error: " << line.text;
    }
}

std::vector<std::string> LogRecorder::UnexpectedErrorTexts() const {
    const std::lock_guard lock(mMutex);
    std::vector<std::string> texts;
    for (const Line& line : mLines) {
        if (line.isUnexpectedError) texts.push_back(line.text);
    }
    return texts;
}

int LogRecorder::Count(std::string_view text) const {
    const std::lock_guard lock(mMutex);
    return static_cast<int>(
        std::ranges::count_if(mLines, [&](const Line& line) { return line.text.find(text) != std::string::npos; }));
}

int LogRecorder::UnexpectedErrors() const {
    const std::lock_guard lock(mMutex);
    return static_cast<int>(std::ranges::count_if(mLines, &Line::isUnexpectedError));
}

int LogRecorder::TakeErrors(std::string_view text) {
    const std::lock_guard lock(mMutex);
    int taken = 0;
    for (Line& line : mLines) {
        // The exchange clears the flag and returns its old value, so an error is counted by one
        // call only, and matching lines of other levels not at all.
        if (line.text.find(text) != std::string::npos && std::exchange(line.isUnexpectedError, false)) ++taken;
    }
    return taken;
}

}  // namespace kw
