/*
 * Checks small helpers: a shared list, prefix comparison, logging, string scrambling, saved audio
 * settings and the activation of scene objects. The list, comparison and logging tests run without
 * a fixture; the others use the engine's, whose mDataDir holds the settings file and whose mLog
 * collects errors. Expected errors are claimed from it by a part of their text.
 */
#include "engine/core/Files.h"
#include "foundation/BrulUITools.h"
#include "foundation/Encrypt.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GCOptimize.h"
#include "foundation/GameGlobal.h"
#include "foundation/JsonGameConfig.h"
#include "foundation/SharedList.h"
#include "support/EngineTest.h"

namespace kw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

template <class T>
std::vector<T> ItemsOf(const SharedList<T>& list) {
    return {list.begin(), list.end()};
}

TEST(SharedListTest, BadIndicesReadAsDefaultAndChangeNothing) {
    SharedList<int> list{1, 2, 1};
    // 3 equals the count, so 4 is appended; with 5 in front the list is 5, 1, 2, 1, 4, and the
    // indices 6, -1 and 5 that follow are out of range. Remove(1) then takes only the first 1.
    list.Insert(3, 4);
    list.Insert(0, 5);
    list.Insert(6, 9);
    list.Insert(-1, 9);
    list.RemoveAt(5);
    EXPECT_TRUE(list.Remove(1));
    EXPECT_FALSE(list.Remove(9));
    EXPECT_THAT(ItemsOf(list), ElementsAre(5, 2, 1, 4));
    EXPECT_EQ(list[-1] + list[4] + SharedList<int>()[0], 0);
}

TEST(SharedListTest, SortIsStable) {
    SharedList<int> list{31, 10, 32, 20, 11};
    // Only the tens are compared, so 31 and 32 tie, as do 10 and 11, and must keep their order.
    list.Sort([](int left, int right) { return left / 10 - right / 10; });
    EXPECT_THAT(ItemsOf(list), ElementsAre(10, 11, 20, 31, 32));
}

TEST(SharedListTest, ArraysAreReusedAndKeepNothingAlive) {
    const auto item = std::make_shared<int>();
    SharedList<std::shared_ptr<int>> list{item};
    const auto* firstArray = list.begin();
    while (list.Count() < 300) list.Add(item);
    list.RemoveAt(0);
    // 299 entries and the local item make 300 owners, so the freed slot at the end holds no copy.
    EXPECT_EQ(item.use_count(), 300);
    list.Clear();
    EXPECT_EQ(item.use_count(), 1);
    list.Add(item);
    // Growing gave up the first array, and the emptied list takes it again when it needs a small
    // one.
    EXPECT_EQ(list.begin(), firstArray);
}

TEST(GCOptimizeTest, StringCompareJoinsTwoPrefixes) {
    EXPECT_TRUE(GCOptimize::StringCompare("ab", "ax", 1, "by", 1));
    EXPECT_TRUE(GCOptimize::StringCompare("", "a", 0, "b", 0));
    EXPECT_FALSE(GCOptimize::StringCompare("ab", "", 0, "ab", 2));
    EXPECT_FALSE(GCOptimize::StringCompare("ab", "a", 2, "", 0));
    // 3 and -1 add up to 2, the length of "ab", so checking the sum alone would let this through.
    EXPECT_FALSE(GCOptimize::StringCompare("ab", "abc", 3, "", -1));
}

TEST(LoggingTest, GoesToTheLinkAndSurvivesBadFormats) {
    std::vector<std::pair<LogLevel, std::string>> sent;
    FWDebugUtil::Log("dropped {9}", 1);
    FWDebugUtil::SetLinkSink([&](LogLevel level, std::string_view text) { sent.emplace_back(level, text); });
    // Without arguments the text is sent as it stands. Where formatting fails, an error goes out
    // first and then the raw format at its own level, so one call gives two entries.
    FWDebugUtil::Log("plain {0}");
    FWDebugUtil::LogWarning("{0} and {1}", 5);
    FWDebugUtil::LogNote("long {0}", std::string(10240, 'x'));
    FWDebugUtil::Exception(std::runtime_error("{oops}"), "Load");
    EXPECT_THAT(
        sent, ElementsAre(Pair(LogLevel::Note, "plain {0}"), Pair(LogLevel::Error, HasSubstr("FormatError")),
                          Pair(LogLevel::Warning, "{0} and {1}"), Pair(LogLevel::Error, HasSubstr("too long")),
                          Pair(LogLevel::Note, "long {0}"), Pair(LogLevel::Error, "Load\nstd::runtime_error: {oops}")));
    // The sink holds a reference to the local vector, so it must be gone before the test returns.
    FWDebugUtil::SetLinkSink(nullptr);
}

using FoundationTest = EngineTest;

TEST_F(FoundationTest, ScramblerKeepsItsFileFormat) {
    for (const char* file : {"\x03\xe9\xd9\xc9", "\x06\xdc\xbc\x9c", "\xfd\x9e\x5e\x1e", "\x04\x1f\x9d\x1d"}) {
        EXPECT_EQ(Encrypt::DecryptString(file), "abc");
    }
    for (int i = 0; i < 2000; ++i) {
        const std::string scrambled = Encrypt::EncryptString("é没");
        ASSERT_THAT(static_cast<std::uint8_t>(scrambled[0]), testing::AllOf(testing::Ge(1), testing::Le(251)));
        ASSERT_EQ(Encrypt::DecryptString(scrambled), "é没");
    }
    EXPECT_EQ(Encrypt::EncryptString(""), std::string(1, '\0'));
    EXPECT_EQ(Encrypt::DecryptString(std::string("\x03\x00", 2)), "");
    EXPECT_EQ(mLog.TakeErrors("DecryptString Error"), 1);
}

TEST_F(FoundationTest, AudioSettingsAreReadOnceAndSavedOnEveryChange) {
    const auto file = mDataDir / "cfg/JsonGameConfig.db";
    std::filesystem::create_directories(file.parent_path());
    Files::Replace(file, R"({"mMusicVolume": 30})");
    // The settings have not been read yet, so this change does not stick; the later read turns 30
    // into 0.3.
    GameGlobal::SetMusicVolume(0.5f);
    EXPECT_EQ(GameGlobal::GetMusicVolume(), 1);

    GameGlobal::OnBeginScene();
    EXPECT_FLOAT_EQ(GameGlobal::GetMusicVolume(), 0.3f);
    // With the folder gone, saving has to create it again. 0.999 is stored as 99, cut off rather
    // than rounded, and NAN as 0.
    std::filesystem::remove_all(file.parent_path());
    GameGlobal::SetSoundVolume(0.999f);
    GameGlobal::SetSoundEnable(false);
    GameGlobal::SetMusicVolume(NAN);
    EXPECT_EQ(Files::ReadText(file), R"({"mEnableMusic":true,"mEnableSound":false,"mEnableVoice":true,)"
                                     R"("mMusicVolume":0,"mSoundVolume":99,"mVoiceVolume":100})");

    JsonGameConfig afterRestart;
    afterRestart.Read();
    EXPECT_EQ(afterRestart.mSoundVolume, 99);
    Files::Replace(file, "{torn");
    afterRestart.Read();
    EXPECT_EQ(mLog.Count(fmt::format("({})", file.string())), 1) << "the error names the file";
    EXPECT_EQ(mLog.TakeErrors("UJsonBaseC error : "), 1);
    EXPECT_EQ(Files::ReadText(file.string() + ".damaged"), "{torn") << "it is kept aside";
    EXPECT_EQ(afterRestart.mSoundVolume, 99);

    // A value of the wrong kind costs that value.
    Files::Replace(file, R"({"mEnableSound": "no", "mMusicVolume": 30, "mSoundVolume": [1]})");
    afterRestart.Read();
    EXPECT_EQ(mLog.TakeErrors("UJsonBaseC error : JsonGameConfig holds mEnableSound as a string"), 1);
    EXPECT_EQ(mLog.TakeErrors("UJsonBaseC error : JsonGameConfig holds mSoundVolume as a array"), 1);
    EXPECT_EQ(afterRestart.mMusicVolume, 30);
    EXPECT_EQ(afterRestart.mSoundVolume, 99);
    EXPECT_FALSE(afterRestart.mEnableSound) << "as it was";
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged2"));
}

TEST_F(FoundationTest, ActivatingReachesDownOnlyWhereNoChildIsActive) {
    constexpr std::string_view kJson = R"({"active": false, "children": {
        "A": {"active": false, "children": {"On": {}, "Off": {"active": false}}},
        "B": {"active": false, "children": {"Off": {"active": false}}}}})";
    SceneObject& root = MakeTemplate(kJson)->Instantiate();
    // No child of the root is active, so both A and B are switched on. B again has none and passes
    // it on to Off, while A already has On and goes no further.
    BrulUITools::SetActive(&root, true);
    EXPECT_TRUE(root.Find("B/Off")->IsActive());
    EXPECT_TRUE(root.Find("A/On")->IsActive());
    EXPECT_FALSE(root.Find("A/Off")->IsActive());
}

}  // namespace
}  // namespace kw
