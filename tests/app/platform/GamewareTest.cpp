/*
 * Checks how files are stored and read back, that the cipher's output stays fixed, and how the
 * clock treats time zones. Two flags choose a file's stored form, and the reader must pass the
 * same two as the writer.
 */
#include <cstdlib>
#include <ctime>

#include "app/platform/nub_csm.h"
#include "app/platform/nub_gameware.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace kw {
namespace {

using namespace nub_gameware;
using namespace std::string_literals;

using GamewareTest = EngineTest;

TEST_F(GamewareTest, FilesOfEveryFormSurviveARestart) {
    // Deflating makes it longer by far more than a header.
    std::string noise(1'000'000, 'x');
    // The range starts at 1 because reading can end a text at its first zero byte, as the next
    // test shows.
    Random random(1);
    for (char& c : noise) c = static_cast<char>(random.Range(1, 256));
    const std::array texts{""s, "a"s, "order 17: 1,99 €"s, noise};
    const auto name = [](int form, std::size_t text) { return fmt::format("bill/{}-{}", form, text); };

    // Must come before the writes, since WriteFile throws when the folder is missing.
    EnsureBillPath();
    for (int form = 0; form < 4; ++form) {
        for (std::size_t i = 0; i < texts.size(); ++i) WriteFile(name(form, i), texts[i], form & 1, form & 2);
        // Form 0 alone stores the text as it is. Forms 1, 2 and 3 set the first flag, the second
        // and both.
        EXPECT_EQ(Files::ReadText(mDataDir / name(form, 2)) == texts[2], form == 0);
    }
    mEngine.reset();
    mEngine.emplace(mOptions);
    for (int form = 0; form < 4; ++form) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Comparing inside EXPECT_TRUE keeps a million bytes out of a failure message.
            EXPECT_TRUE(ReadFile(name(form, i), form & 1, form & 2) == texts[i]) << name(form, i);
        }
    }
}

TEST_F(GamewareTest, MissingAndDamagedFilesReadAsEmpty) {
    EXPECT_EQ(ReadFile("note", false, true), "");
    WriteFile("note", "before\0after"s, true, false);
    EXPECT_EQ(ReadFile("note", true, false), "before");

    const std::string stored = Files::ReadText(mDataDir / "note");
    // Losing one byte at the end voids the whole text, so no partial text is returned.
    Files::Replace(mDataDir / "note", stored.substr(0, stored.size() - 1));
    EXPECT_EQ(ReadFile("note", true, false), "");

    DeleteFile("note");
    EXPECT_FALSE(Files::Exists(mDataDir / "note"));
    EXPECT_THROW(WriteFile("nowhere/note", "text", false, false), std::system_error);
}

// Bills that an earlier version stored must stay readable. The bytes are those of the default build settings.
TEST_F(GamewareTest, TheCipherDoesNotChange) {
    const std::string plain = "coins_200 A-17";
    const std::string stored = "\x1D\xB5\x58\x0E\xD3\x98\x70\x46\xF8\xEA\xCF\x78\xE2\xF6"s;
    EXPECT_EQ(nub_csm::Encode(plain), stored);
    EXPECT_EQ(nub_csm::Decode(stored), plain);
}

TEST_F(GamewareTest, TheClockCountsLocalTimeFromEightInTheMorning) {
    const auto unixTime = std::chrono::system_clock::to_time_t(Time::Calendar());
    // POSIX zones count westward, so "CST-8" is eight hours ahead of UTC. EST5 gives -5 - 8 = -13
    // hours.
    for (const auto& [zone, hours] : {std::pair("CST-8", 0), {"UTC0", -8}, {"EST5", -13}}) {
        setenv("TZ", zone, 1);
        tzset();
        EXPECT_EQ(GetCurTime() - unixTime, hours * 3600) << zone;
    }
}

}  // namespace
}  // namespace kw
