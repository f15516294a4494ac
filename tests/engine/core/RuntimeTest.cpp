/*
 * Checks the engine's basic services: formatting, number and UTF-8 handling, JSON, random numbers,
 * the clock, preferences and file replacement. The plain tests call functions directly, in a
 * temporary folder where files are needed, while those on RuntimeTest run with an engine and its
 * data folder. Those on files compare names and contents on disk after each step, because what
 * counts there is that old or damaged data stays readable. The log is part of what is checked:
 * TakeErrors removes the errors it counts, while Count leaves its lines in place.
 */
#include <filesystem>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "support/EngineTest.h"
#include "support/SystemLocale.h"
#include "support/TempDir.h"

namespace kw {
namespace {

using namespace std::string_view_literals;

// One value has a name for 200 and none for 7, to show that a named value prints its name and
// another its number.
enum class Hand : std::uint8_t { Left, Right = 200 };

TEST(FormatTest, FillsPlaceholders) {
    const SystemLocale locale;
    SystemLocale::Set("LANG", "en_US.UTF-8");
    // Widths count characters, not bytes, so "é" is padded with two spaces to fill three. The
    // digits asked for by D leave out the sign: -5 becomes -005. Halves round away from zero, 0.25
    // to 0.3, and a result that rounds to zero loses its minus.
    const std::pair<std::string, std::string> cases[] = {
        {Format("{1}{0}{{{1}}}", "a", 7), "7a{7}"},
        {Format("[{0,4}|{0,-4}|{1,3}]", 12, "é"), "[  12|12  |  é]"},
        {Format("{0} {1} {2} {3}", 3.0, 0.1f, 1e20, -0.0), "3 0.1 1E+20 0"},
        {Format("{0} {1} {2}", Hand::Right, Hand{7}, true), "Right 7 True"},
        {Format("{0:D4} {1:D3} {2:X} {3:x4}", 42, -5, -1, 255), "0042 -005 FFFFFFFF 00ff"},
        {Format("{0:F1} {1:F} {2:N0} {3:F0}", 0.25, 3, -1234567, -0.2), "0.3 3.00 -1,234,567 0"},
        {Format("{0:00} {1:0.0#} {2:#.##} {3:#,##0} {4:0%}", 7, 1.5, 0.256, 1234, 0.5), "07 1.5 .26 1,234 50%"},
        {Format("{0:E2} {1:D}", 1234.5, INT64_MIN), "1.23E+003 -9223372036854775808"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

// As the C library reads the culture of numbers: LC_ALL over LC_NUMERIC over LANG. Only grouped numbers follow it.
TEST(FormatTest, GroupsDigitsAsTheSystemsCultureDoes) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> variables;
        std::string expected;
    };
    // The region matters and not just the language: es_ES groups with a point, es_MX with a comma.
    // The last number has no grouping in its format and keeps its decimal point in every case.
    const Case cases[] = {
        {{}, "19,310 -1,234.50 1234.5"},
        {{{"LANG", "C.UTF-8"}}, "19,310 -1,234.50 1234.5"},
        {{{"LANG", "en_US.UTF-8"}}, "19,310 -1,234.50 1234.5"},
        {{{"LANG", "es_ES.UTF-8"}}, "19.310 -1.234,50 1234.5"},
        {{{"LANG", "es_MX.UTF-8"}}, "19,310 -1,234.50 1234.5"},
        {{{"LANG", "fr_FR.UTF-8"}}, "19\u00a0310 -1\u00a0234,50 1234.5"},
        {{{"LANG", "de_CH.UTF-8"}}, "19\u2019310 -1\u2019234.50 1234.5"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}}, "19.310 -1.234,50 1234.5"},
        {{{"LC_ALL", "en_GB.UTF-8"}, {"LC_NUMERIC", "es_ES.UTF-8"}}, "19,310 -1,234.50 1234.5"},
    };
    for (const auto& [variables, expected] : cases) {
        // Made anew in each round, so that variables of one case do not reach the next.
        const SystemLocale locale;
        for (const auto& [name, value] : variables) SystemLocale::Set(name, value);
        EXPECT_EQ(Format("{0:#,###} {1:N2} {2:0.0}", 19310.4f, -1234.5, 1234.5), expected)
            << (variables.empty() ? "none" : variables.back().second);
    }
}

TEST(FormatTest, RefusesBadFormats) {
    // There is a single argument and it is a double, so {1} is out of range and D, meant for
    // integers, is refused as well as the unknown Q.
    for (const char* format : {"{", "}", "{}", "{1}", "{a}", "{-0}", "{0,}", "{0,9999999}", "{0:D}", "{0:Q}"}) {
        EXPECT_THROW(Format(format, 1.5), FormatError) << format;
    }
}

TEST(TextTest, NumbersParseStrictlyAndRoundToEven) {
    EXPECT_EQ(ParseNumber<int>(" +12 "), 12);
    EXPECT_EQ(ParseNumber<float>("-1.5e1"), -15.f);
    // 2147483648 is one more than an int holds; it is refused, not wrapped or clamped.
    for (const char* text : {"", "1x", "1.0", "+-1", "2147483648", "0x10"})
        EXPECT_FALSE(ParseNumber<int>(text)) << text;
    for (const char* text : {"1,5", "nan", "1e999"}) EXPECT_FALSE(ParseNumber<double>(text)) << text;

    // Halves go to the even neighbour, 2.5 to 2 and -3.5 to -4, unlike in Format, where they go
    // away from zero.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(-3.5), -4);
    // Out of range values are clamped to the nearest limit, and NaN, which has none, becomes 0.
    EXPECT_EQ(Saturate<std::int64_t>(1e30), INT64_MAX);
    EXPECT_EQ(Saturate<int>(NAN), 0);
}

TEST(TextTest, Utf8IsValidatedAndRoundTrips) {
    EXPECT_TRUE(Utf8::ToUtf16("aé没😀") == u"aé没😀");
    EXPECT_EQ(Utf8::FromUtf16(u"aé没😀"), "aé没😀");
    // In order: a lone continuation byte, an overlong form, a sequence cut short, a surrogate, a
    // code point above U+10FFFF, and a lead byte followed by a plain character.
    for (const char* bad : {"\x80", "\xC0\xAF", "\xE6\xB2", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3("}) {
        EXPECT_FALSE(Utf8::IsValid(bad));
    }
    // The underscore lies between the capitals and the small letters in ASCII, so "z" sorts before
    // it only when compared as "Z".
    EXPECT_LT(CompareIgnoreCase("az", "A_"), 0) << "letters sort as capitals";
}

// A quoted value keeps whole characters, and says how long it was.
TEST(TextTest, ALongValueIsCutWhereACharacterEnds) {
    // 301 characters but 305 bytes: the limit of 300 counts characters, so the first wide one is
    // kept whole and the second is cut. Bytes that are not UTF-8 come back unchanged.
    const std::string wide = std::string(299, 'a') + "没没";
    const std::pair<std::string, std::string> cases[] = {
        {std::string(300, 'a'), std::string(300, 'a')},
        {std::string(1'234'567, 'a'), std::string(300, 'a') + "…(1,234,567 characters)"},
        {wide, std::string(299, 'a') + "没…(301 characters)"},
        {"\xff\xff", "\xff\xff"},
    };
    for (const auto& [value, shown] : cases) EXPECT_EQ(Shorten(value), shown) << value.size();
    EXPECT_EQ(Shorten("abcd", 2), "ab…(4 characters)");
}

TEST(JsonTest, KeepsOrderAndRefusesWhatIsNotOneValue) {
    // A repeated key keeps its first place and takes the last value.
    EXPECT_EQ(ToJsonText(ParseJson(R"({"b": 1, "a": 2, "b": 3})")), R"({"b":3,"a":2})");
    // The sv suffix keeps the text after the zero byte, which a plain C string would lose.
    for (const std::string_view text : {"{} x"sv, "{}\0x"sv, ""sv}) EXPECT_ANY_THROW(ParseJson(text));
    // Nesting this deep has to be refused with an exception, not followed until the stack runs
    // out.
    EXPECT_ANY_THROW(ParseJson(std::string(100'000, '[') + std::string(100'000, ']')));
}

TEST(RandomTest, IsTheSameEverywhereAndKeepsItsBounds) {
    // Pins the sequence for a given seed: a change to the generator that alters its numbers fails
    // here.
    EXPECT_EQ(Random(0).Next(), 0xe220a8397b1dcdaf);
    Random random(1);
    std::set<int> seen;
    // The upper bound is exclusive, so -1 to 2 yields -1, 0 and 1. An empty range returns its
    // lower bound.
    for (int i = 0; i < 100; ++i) seen.insert(random.Range(-1, 2));
    EXPECT_EQ(seen, (std::set{-1, 0, 1}));
    EXPECT_EQ(random.Range(5, 5), 5);
    // The width of this range does not fit in an int, so computing it as one would overflow.
    EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

using RuntimeTest = EngineTest;

TEST_F(RuntimeTest, TicksWrapWithoutUpsettingTheirDifferences) {
    // With the scale at 0 game time stands still, so the ticks below can only come from real time.
    Time::SetScale(0);
    // 2,147,483 s are 2,147,483,000 ms, just 647 short of the largest 32-bit value. Two more
    // seconds carry the count over into the negative numbers, and the difference still has to be
    // 2000.
    StepLongFrame(INT32_MAX / 1000);
    const std::int32_t before = Time::TickCount();
    StepLongFrame(2);
    EXPECT_LT(Time::TickCount(), 0);
    EXPECT_EQ(Time::TicksSince(before), 2000);
}

TEST_F(RuntimeTest, PreferencesSurviveARestart) {
    Preferences::Set("key", "value");
    // A new engine on the same options stands for the restart, so the value has to come back from
    // disk.
    mEngine.emplace(mOptions);
    EXPECT_EQ(Preferences::Get("key"), "value");
    EXPECT_EQ(Preferences::Get("other", "fallback"), "fallback");
}

// A file that cannot be read is named and kept aside, never silently replaced; a value that is no text costs that
// value.
TEST_F(RuntimeTest, PreferencesThatCannotBeReadAreKeptAside) {
    const std::filesystem::path file = mDataDir / "preferences.json";
    int rounds = 0;
    // JSON cut off in the middle, valid JSON that is not an object, and a byte that is not UTF-8.
    for (const std::string_view torn : {R"({"key": "val)", R"(["key", "value"])", "\xff"}) {
        ++rounds;
        Files::Replace(file, torn);
        Preferences::Open(file);
        EXPECT_EQ(mLog.TakeErrors(fmt::format("the preferences {} cannot be read", file.string())), 1) << torn;
        // Count does not remove what it finds, so the number grows with each round, while
        // TakeErrors above finds one each time.
        EXPECT_EQ(mLog.Count(fmt::format("are kept as {}.damaged", file.string())), rounds);
        EXPECT_FALSE(Files::Exists(file));
        EXPECT_EQ(Files::ReadText(file.string() + ".damaged"), torn);
        EXPECT_EQ(Preferences::Get("key", "none"), "none");
        // Setting a value works again after the failed read, and must not touch the copy kept
        // aside.
        Preferences::Set("key", "new");
        EXPECT_EQ(Files::ReadText(file.string() + ".damaged"), torn) << "what is kept aside stays";
        // Frees the name for the next round, whose copy would otherwise get a number.
        std::filesystem::remove(file.string() + ".damaged");
    }

    // Only strings are accepted as values. The number and the list are each reported and dropped,
    // their neighbours stay, and the file is not kept aside.
    Files::Replace(file, R"({"key": "value", "count": 5, "list": ["a"], "other": "kept"})");
    Preferences::Open(file);
    EXPECT_EQ(mLog.TakeErrors(fmt::format("the preferences {} hold count as a number", file.string())), 1);
    EXPECT_EQ(mLog.TakeErrors("hold list as a array"), 1);
    EXPECT_EQ(Preferences::Get("key"), "value");
    EXPECT_EQ(Preferences::Get("other"), "kept");
    EXPECT_EQ(Preferences::Get("count", "gone"), "gone");
    EXPECT_FALSE(Files::Exists(file.string() + ".damaged"));
}

// Of the copies kept aside only the newest three stay, but nothing is dropped where a link leads: a copy that is a link
// goes as a link, and a folder that lies elsewhere keeps every copy.
TEST_F(RuntimeTest, CopiesKeptAsideAreDroppedOnlyInTheDataFolder) {
    namespace fs = std::filesystem;
    const TempDir outside;
    Files::Replace(outside / "precious", "precious");
    // This link already holds the first name and counts as the oldest copy, so the copies made
    // below start at "file.damaged2".
    fs::create_symlink(outside / "precious", mDataDir / "file.damaged");
    fs::create_directory_symlink(outside.Path(), mDataDir / "linked");
    // In the data folder the third of these makes four copies, so the link goes, and the fourth
    // pushes out "file.damaged2". In the linked folder the same four files take the names up to
    // "file.damaged4", and all of them stay.
    for (const char* bytes : {"second", "third", "fourth", "fifth"}) {
        for (const fs::path& file : {mDataDir / "file", mDataDir / "linked/file"}) {
            Files::Replace(file, bytes);
            Files::KeepAside(file);
        }
    }
    // Looks at the link itself, where a plain exists() would follow it.
    EXPECT_FALSE(fs::exists(fs::symlink_status(mDataDir / "file.damaged"))) << "the link goes";
    EXPECT_FALSE(Files::Exists(mDataDir / "file.damaged2"));
    EXPECT_EQ(Files::ReadText(outside / "precious"), "precious") << "and not what it points to";
    for (const char* copy : {"file.damaged", "file.damaged2", "file.damaged3", "file.damaged4"}) {
        EXPECT_TRUE(Files::Exists(outside / copy)) << copy;
    }
    // Only the fourth copy goes beyond three there, so the warning comes once.
    EXPECT_EQ(mLog.Count(fmt::format("{} lies outside the data folder", (mDataDir / "linked").string())), 1);
}

TEST(FilesTest, AFileKeptAsideTakesTheNextNameAndOnlyTheNewestThreeStay) {
    const TempDir directory;
    // Two names that resemble copies of "file" but are not. They must neither shift the numbering
    // nor be dropped with the old copies.
    Files::Replace(directory / "other.damaged", "another file's");
    Files::Replace(directory / "file.damaged.damaged", "not a copy of file");
    for (const char* bytes : {"first", "second", "third"}) {
        Files::Replace(directory / "file", bytes);
        Files::KeepAside(directory / "file");
    }
    EXPECT_EQ(Files::ReadText(directory / "file.damaged"), "first");
    EXPECT_EQ(Files::ReadText(directory / "file.damaged2"), "second");
    EXPECT_EQ(Files::ReadText(directory / "file.damaged3"), "third");
    Files::Replace(directory / "file", "fourth");
    // Copying takes the next number just as moving does, and drops "file.damaged" as the oldest.
    EXPECT_EQ(Files::KeepCopyAside(directory / "file"), directory / "file.damaged4");
    EXPECT_EQ(Files::ReadText(directory / "file"), "fourth") << "a copy leaves the file";
    Files::KeepAside(directory / "file");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory.Path()))
        names.insert(entry.path().filename().string());
    // Numbers go on upwards, so the names freed by dropped copies are not used again: after 4
    // comes 5, though 1 and 2 are gone.
    EXPECT_EQ(names, (std::set<std::string>{"file.damaged3", "file.damaged4", "file.damaged5", "file.damaged.damaged",
                                            "other.damaged"}));
    EXPECT_EQ(Files::ReadText(directory / "file.damaged5"), "fourth");
    EXPECT_TRUE(Files::IsKeptAside(directory / "file.damaged3"));
    EXPECT_FALSE(Files::IsKeptAside(directory / "file.damaged-x"));
    EXPECT_FALSE(Files::IsKeptAside(directory / "file"));
    EXPECT_THROW(Files::KeepAside(directory / "missing"), std::system_error);
    EXPECT_THROW(Files::KeepCopyAside(directory / "missing"), std::system_error);
}

TEST(FilesTest, AnInterruptedReplaceLeavesTheOldFileAndNoOther) {
    const TempDir directory;
    Files::Replace(directory / "save", "old");
    // Interrupts Replace at its first probe call, then at its second, and so on, until a run has
    // fewer calls than the chosen one and succeeds.
    for (int failAt = 0;; ++failAt) {
        Files::SetReplaceProbe([left = failAt]() mutable {
            if (left-- == 0) throw std::runtime_error("interrupted");
        });
        try {
            Files::Replace(directory / "save", "new");
            // Reaching this line with at least 4 shows that four or more points were really
            // interrupted; without it, a Replace that never calls the probe would pass.
            EXPECT_GE(failAt, 4);
            break;
        } catch (const std::runtime_error&) {
            EXPECT_EQ(Files::ReadText(directory / "save"), "old");
            // Just the old file may be there, so a temporary file left by the interrupted attempt
            // would show.
            EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(directory.Path())), 1);
        }
    }
    // The probe outlasts this test unless it is removed. Its counter has come down to 0 in the run
    // that succeeded, so the very next Replace would throw.
    Files::SetReplaceProbe(nullptr);
    EXPECT_EQ(Files::ReadText(directory / "save"), "new");
}

}  // namespace
}  // namespace kw
