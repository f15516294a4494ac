#include <algorithm>
#include <vector>

#include "board/Board.h"
#include "board/blocks/AbstractBlock.h"
#include "board/managers/FallDownManager.h"
#include "board/managers/LevelManager.h"
#include "engine/render/Image.h"
#include "foundation/BrulUI2DParent.h"
#include "meta/dialogue/DialogueManager.h"
#include "meta/tutorial/Tutorials.h"
#include "playscene/views/BlockSpaceUi.h"
#include "resources/tables/MBRows.h"
#include "support/ScreensTest.h"

namespace kw {
namespace {

// The shipped levels with their dialogues, in the game's own flow.
class TutorialTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        Launch();
        BrulUI2DParent::EventRaised().Subscribe(Owner(), [this](std::string_view name, const ScriptArgs&) {
            mSentences += name == "DIALOGUE_NEXT_SENTENCE";
            mCloses += name == "SCENE_DIALOGUE_CLOSE";
        });
    }

    void Open(int levelNo, std::string_view carried = "nil") {
        mSentences = mCloses = 0;
        Lua(fmt::format(R"(for place = 1, Campaign.Count() do
                               if Campaign.Level(place) == {} then Flow.Play(place, {}) end
                           end)",
                        levelNo, carried));
        if (!StepUntil([this] { return mSentences > 0; })) throw std::runtime_error("no dialogue opened");
        AwaitFrame("TutorialOverlay");
        StepSeconds(1);
    }

    static Board& GetBoard() { return *LevelManager::CurrentBoard(); }
    static BlockSpace& Cell(int x, int y) { return *GetBoard().CurrentBlockSpaceGrid.GetBlockSpace(x, y); }
    static Vec2 PointOf(const BlockSpace& cell) { return WindowPointOf(cell.CurrentBlockSpaceUi->Owner()); }

    static std::vector<BlockSpace*> LitCells() {
        std::vector<BlockSpace*> lit;
        for (BlockSpace* cell : GetBoard().CurrentBlockSpaceGrid.WalkOnExistings()) {
            const AbstractBlock* item = cell->CurrentBlock();
            const bool isLit = item && !item->IsPlaceholder() && item->GetSorting().LayerId == SortingLayer::Header;
            if (isLit) lit.push_back(cell);
        }
        return lit;
    }

    // A cell of the largest group.
    static BlockSpace* SuggestedCell() {
        BlockSpace* suggested = nullptr;
        const Tracked* listener = &GetBoard().Work();
        GetBoard().OnSuggestMoveBlocks.Subscribe(listener, [&](BlockSpaceGrid::Cells cells) { suggested = cells[0]; });
        GetBoard().SuggestTap();
        GetBoard().OnSuggestMoveBlocks.Unsubscribe(listener);
        return suggested;
    }

    void AwaitRest() {
        const auto isAtRest = [] {
            return GetBoard().mTapIsUserInteractionEnabled() && !GetBoard().AreThereActiveAnimations() &&
                   !FallDownManager::IsRunning();
        };
        StepSeconds(0.5);
        ASSERT_TRUE(StepUntil(isAtRest, 20));
        StepSeconds(1);
    }

    static bool IsShown(std::string_view part) {
        return BrulUI2DParent::ParentCanvas->Find(fmt::format("TutorialOverlay/{}", part))->IsActive();
    }

    static bool FingerIsAt(const SceneObject& target) {
        return glm::distance(WindowPointOf(WidgetAt("TutorialOverlay/finger")), WindowPointOf(target)) < 1;
    }

    // Neither the shade nor the window may hide what the player is asked to look at.
    static void ExpectClearView() {
        const std::vector<BlockSpace*> lit = LitCells();
        const auto isPointedAt = [](const BlockSpace* cell) { return FingerIsAt(cell->CurrentBlockSpaceUi->Owner()); };
        if (!lit.empty() && IsShown("finger")) {
            EXPECT_EQ(std::ranges::count_if(lit, isPointedAt), 1);
        }
        for (const BlockSpace* cell : lit) {
            constexpr float kClearance = 120;
            const Vec3 fromWindow =
                WidgetAt("TutorialOverlay/WindowSmall").InverseTransformPoint(cell->mFrozenPosition);
            EXPECT_GT(std::abs(fromWindow.y), kClearance) << "the window covers row " << cell->Y;
        }
        EXPECT_EQ(TextOf("TutorialOverlay/WindowSmall/Title").find("tutorials."), std::string::npos);
        EXPECT_EQ(TextOf("TutorialOverlay/WindowSmall/TEXT").find("tutorials."), std::string::npos);
    }

    int mSentences = 0;
    int mCloses = 0;
};

struct Lesson {
    int levelNo;
    std::vector<int> litCells;  // with each sentence
    int moves = 1;
};

void PrintTo(const Lesson& lesson, std::ostream* out) {
    *out << lesson.levelNo;
}

const Lesson kLessons[] = {
    {1, {2, 0, 0}}, {2, {5, 1}, 2},  {3, {7, 1}, 2},  {4, {9, 1}, 2},  {5, {2}},   {6, {4}},      {11, {0, 1}, 0},
    {12, {3}},      {13, {0, 1}, 0}, {16, {0, 1}, 0}, {19, {0, 1}, 0}, {31, {3}},  {41, {3}},     {51, {2}},
    {61, {4}},      {71, {3}},       {91, {2}},       {111, {5}},      {131, {3}}, {151, {2, 1}}, {171, {3}},
    {221, {4}},     {251, {5}},      {281, {7}},      {351, {3}},
};

class LessonTest : public TutorialTest, public testing::WithParamInterface<Lesson> {};

// The player is impatient: the taps never stop, and all fall on the board.
TEST_P(LessonTest, RunsOnDialogueTapsAloneAndLeavesTheLevelPlayable) {
    const auto& [levelNo, litCells, moves] = GetParam();
    Open(levelNo);
    const std::string profile = SavedProfile();
    for (int sentence = 1; sentence <= std::ssize(litCells); ++sentence) {
        ASSERT_EQ(mSentences, sentence);
        StepSeconds(2);
        Screenshot(fmt::format("tutorial-{:03}-{}", levelNo, sentence));
        EXPECT_EQ(std::ssize(LitCells()), litCells[sentence - 1]) << "with sentence " << sentence;
        ExpectClearView();

        std::vector<std::pair<BlockSpace*, AbstractBlock*>> targets;
        for (BlockSpace* cell : LitCells()) {
            if (IsShown("finger")) targets.emplace_back(cell, cell->CurrentBlock());
        }
        for (int taps = 0; mSentences == sentence && mCloses == 0; ++taps) {
            ASSERT_LT(taps, 300) << "stuck at sentence " << sentence;
            Click(PointOf(Cell(taps % 3 + 2, taps % 2 + 1)));
        }
        for (const auto& [cell, item] : targets) {
            EXPECT_TRUE(StepUntil([&] { return cell->CurrentBlock() != item; }, 3)) << "a lit item was spared";
        }
    }
    EXPECT_EQ(mCloses, 1);
    AwaitRest();
    EXPECT_FALSE(IsOpen("TutorialOverlay"));
    EXPECT_TRUE(LitCells().empty());
    EXPECT_EQ(GetBoard().mMovesPerformed, moves);
    EXPECT_EQ(SavedProfile(), profile) << "the booster of a lesson is free";

    const BlockSpace* group = SuggestedCell();
    ASSERT_TRUE(group);
    Click(PointOf(*group));
    EXPECT_EQ(GetBoard().mMovesPerformed, moves + 1);
}

INSTANTIATE_TEST_SUITE_P(Level, LessonTest, testing::ValuesIn(kLessons));

TEST_F(TutorialTest, EveryTutorialHasADialogueAndEveryTextATranslation) {
    for (int levelNo = 0; levelNo < 400; ++levelNo) {
        const bool isListed = std::ranges::count(kLessons, levelNo, &Lesson::levelNo) > 0;
        EXPECT_EQ(GetTutorialForLevel(levelNo) != nullptr, isListed) << levelNo;
        EXPECT_EQ(MBDataDialogList::Find(levelNo) != nullptr, isListed) << levelNo;
    }
    EXPECT_EQ(Lua(R"(local english = Tolmen.LoadLangFile("tutorials")
                     Texts.SetZone("es_es")
                     local spanish = Tolmen.LoadLangFile("tutorials")
                     for key in pairs(english) do
                         if not spanish[key] then return key end
                     end)"),
              "");
}

TEST_F(TutorialTest, LitCubesAndTheCutOutShowThroughTheShade) {
    const auto brightnessAt = [](const Image& picture, Vec2 point) {
        const Rgba8 color = picture.At(RoundToInt(point.x), RoundToInt(point.y));
        return std::max({color.r, color.g, color.b});
    };
    const Vec2 besideFinger(-14, -14);

    Open(11);
    const Vec2 hammer = WindowPointOf(WidgetAt("TutorialOverlay/BlackFill/CircleMask")) + besideFinger;
    const Vec2 cube = PointOf(Cell(4, 0)) + besideFinger;
    EXPECT_TRUE(FingerIsAt(WidgetAt("PlayScreen/Bottom/Boosters/Hammer")));
    const Image first = Screenshot();
    EXPECT_GT(brightnessAt(first, hammer), 180);
    EXPECT_LT(brightnessAt(first, cube), 150);

    ClickOn("TutorialOverlay/BlackFill");
    StepSeconds(1);
    const Image second = Screenshot();
    EXPECT_LT(brightnessAt(second, hammer), 150);
    EXPECT_GT(brightnessAt(second, cube), 180);
}

TEST_F(TutorialTest, CarriedPowerUpsKeepOffTheLitCubes) {
    Lua("Profile.Add({bomb = 9, rocket = 9, windball = 9})");
    for (int attempt = 0; attempt < 6; ++attempt) {
        Open(4, "{bomb = true, rocket = true, windball = true}");
        AwaitRest();
        const auto isPowerUp = [](const BlockSpace* cell) { return cell->CurrentSpecialItem() != nullptr; };
        EXPECT_EQ(std::ranges::count_if(GetBoard().CurrentBlockSpaceGrid.WalkOnExistings(), isPowerUp), 3);
        EXPECT_EQ(LitCells().size(), 9);
    }
    PlayTutorial();
}

TEST_F(TutorialTest, ALevelStartedOverInMidTutorialStartsItOver) {
    for (const int levelNo : {1, 2, 11}) {
        SCOPED_TRACE(levelNo);
        Open(levelNo);
        const std::size_t lit = LitCells().size();
        const std::string sentence = TextOf("TutorialOverlay/WindowSmall/TEXT");

        // The tutorial is now waiting for the board, and must not report to its successor.
        ClickOn("TutorialOverlay/BlackFill");
        ASSERT_FALSE(IsShown("WindowSmall"));
        Lua(fmt::format("Session.Begin({})", levelNo));
        StepSeconds(3);
        EXPECT_EQ(TextOf("TutorialOverlay/WindowSmall/TEXT"), sentence);
        EXPECT_EQ(LitCells().size(), lit);
        PlayTutorial();
        AwaitRest();
    }

    Open(2);
    PressKey(Key::Escape);
    AwaitFrame("PausePopup");
    ClickOn("PausePopup/Body/Leave");
    StepSeconds(3);
    EXPECT_FALSE(IsOpen("TutorialOverlay"));
    Lua("Storyteller.ClickToSentence()");
    EXPECT_EQ(mSentences, 1);
}

}  // namespace
}  // namespace kw
