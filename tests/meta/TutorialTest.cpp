/*
 * Plays the campaign's tutorial levels through the real screens and checks the overlay that
 * teaches them. A fixture launches the game, opens a level by Lua and counts the dialogue's
 * sentence and close events, which the tests use to tell how far a tutorial has come. A table
 * gives for each lesson the cells lit with each sentence, the moves it costs and what must stay
 * visible, and one parameterised test walks it over several screen sizes and languages. The
 * remaining tests cover the tutorial data, the shade's pixels, carried power-ups and restarting or
 * leaving halfway.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <vector>

#include "board/BlockType.h"
#include "board/Board.h"
#include "board/blocks/AbstractBlock.h"
#include "board/goals/CollectGoal.h"
#include "board/managers/FallDownManager.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Files.h"
#include "engine/device/Screen.h"
#include "engine/render/Image.h"
#include "engine/ui/Widget.h"
#include "engine/ui/text/Label.h"
#include "foundation/BrulUI2DParent.h"
#include "meta/dialogue/DialogueManager.h"
#include "meta/tutorial/Tutorials.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/hud/GoalBoardPanel.h"
#include "playscene/views/BlockSpaceUi.h"
#include "playscene/views/BoardFooter.h"
#include "resources/AssetBundleUri.h"
#include "resources/tables/MBRows.h"
#include "support/ScreensTest.h"

namespace kw {
namespace {

// The smallest text of the game, that of the store's tags.
constexpr float kSmallestLabelSize = 23;

// The shipped levels with their dialogues, in the game's own flow.
class TutorialTest : public ScreensTest {
protected:
    // The language file must be in place before Launch, and mZone must therefore be set by the
    // time SetUp runs. With an empty mZone the file is left as it is.
    void SetUp() override {
        ScreensTest::SetUp();
        if (!mZone.empty()) {
            std::filesystem::create_directories(AssetBundleUri::m_dir_cfg());
            Files::Replace(AssetBundleUri::m_dir_cfg() + "l10n.db", mZone);
        }
        Launch();
        // Each comparison adds 0 or 1, so every event raises at most one of the two counters.
        BrulUI2DParent::EventRaised().Subscribe(Owner(), [this](std::string_view name, const ScriptArgs&) {
            mSentences += name == "DIALOGUE_NEXT_SENTENCE";
            mCloses += name == "SCENE_DIALOGUE_CLOSE";
        });
    }

    // Starts a level and returns once its first sentence is up and the overlay has had a second to
    // settle. The counters are cleared before the Lua call, so the wait can only be ended by a
    // sentence of this opening. It throws because a fatal assertion in a helper would only leave
    // the helper and let the test run on.
    void Open(int levelNo, std::string_view carried = "nil") {
        mSentences = mCloses = 0;
        // Flow.Play takes a place in the campaign, not a level number, hence the search. The
        // carried text is pasted in as Lua source, so it must be a valid expression such as nil or
        // a table.
        Lua(fmt::format(R"(for place = 1, Campaign.Count() do
                               if Campaign.Level(place) == {} then Flow.Play(place, {}) end
                           end)",
                        levelNo, carried));
        if (!StepUntil([this] { return mSentences > 0; })) throw std::runtime_error("no dialogue opened");
        AwaitFrame("TutorialOverlay");
        StepSeconds(1);
    }

    // Dereferences the current board unchecked, so a level has to be open before this or any
    // helper built on it is called.
    static Board& GetBoard() { return *LevelManager::CurrentBoard(); }
    static BlockSpace& Cell(int x, int y) { return *GetBoard().CurrentBlockSpaceGrid.GetBlockSpace(x, y); }
    static Vec2 PointOf(const BlockSpace& cell) { return WindowPointOf(cell.CurrentBlockSpaceUi->Owner()); }

    // A cell counts as lit when its item is drawn on the Header sorting layer. Empty cells and
    // placeholders are passed over.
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
        // The callback writes to a local variable by reference, so it has to be unsubscribed
        // before the function returns. The result stays null when the board raises no suggestion
        // during SuggestTap.
        GetBoard().OnSuggestMoveBlocks.Subscribe(listener, [&](BlockSpaceGrid::Cells cells) { suggested = cells[0]; });
        GetBoard().SuggestTap();
        GetBoard().OnSuggestMoveBlocks.Unsubscribe(listener);
        return suggested;
    }

    // Waits until the board takes input again, with no animation and nothing falling. The first
    // half second gives a move just made time to start, since otherwise the board could look at
    // rest before anything has moved.
    void AwaitRest() {
        const auto isAtRest = [] {
            return GetBoard().mTapIsUserInteractionEnabled() && !GetBoard().AreThereActiveAnimations() &&
                   !FallDownManager::IsRunning();
        };
        StepSeconds(0.5);
        ASSERT_TRUE(StepUntil(isAtRest, 20));
        StepSeconds(1);
    }

    // The part must exist in the overlay even while hidden, as the result of Find is dereferenced
    // at once.
    static bool IsShown(std::string_view part) {
        return BrulUI2DParent::ParentCanvas->Find(fmt::format("TutorialOverlay/{}", part))->IsActive();
    }

    // Compares both points in window coordinates and allows a distance below 1, which absorbs
    // rounding.
    static bool FingerIsAt(const SceneObject& target) {
        return glm::distance(WindowPointOf(WidgetAt("TutorialOverlay/finger")), WindowPointOf(target)) < 1;
    }

    static Rect BoundsOf(std::string_view path) { return Widget::AbsoluteBounds(WidgetAt(path)); }

    // The comparisons are strict, so rectangles that merely share an edge do not overlap: spans 0
    // to 1 and 1 to 2 fail on 1 < 1.
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }

    // Neither the shade nor the window may hide what the player is asked to look at: the lit cells, what the finger
    // points at, the cells that hold what the lesson is about, the goals that the arrow points at, or the button in
    // the cut-out; nor what the bars say, the goals and the moves left, named or not. Returns the share of the board's
    // cells that the window covers.
    static float ExpectClearView(const std::function<bool(const BlockSpace&)>& explained) {
        const std::vector<BlockSpace*> lit = LitCells();
        const auto isPointedAt = [](const BlockSpace* cell) { return FingerIsAt(cell->CurrentBlockSpaceUi->Owner()); };
        // When cells are lit and the finger is shown, it must point at exactly one of them,
        // neither beside the group nor between two cells.
        if (!lit.empty() && IsShown("finger")) {
            EXPECT_EQ(std::ranges::count_if(lit, isPointedAt), 1);
        }
        // Text that still contains the prefix of its key was not translated.
        EXPECT_EQ(TextOf("TutorialOverlay/WindowSmall/Title").find("tutorials."), std::string::npos);
        EXPECT_EQ(TextOf("TutorialOverlay/WindowSmall/TEXT").find("tutorials."), std::string::npos);
        // Without a window nothing can be covered, so the rest is skipped. The text checks above
        // run either way.
        if (!IsShown("WindowSmall")) return 0;

        const float cell = BoardFooter::CellWorldSize();
        // Gathers every area the window must keep off, each with a description, so that a failure
        // says what was covered.
        std::vector<std::pair<std::string, Rect>> named;
        for (const BlockSpace* one : lit) {
            named.emplace_back(fmt::format("the lit cell {}, {}", one->X, one->Y),
                               Rect::Around(Vec2(one->mFrozenPosition), Vec2(cell)));
        }
        for (const BlockSpace* one : GetBoard().CurrentBlockSpaceGrid.WalkOnExistings()) {
            if (one->GetIsNormal() && explained && explained(*one)) {
                named.emplace_back(fmt::format("the cell {}, {} of the lesson", one->X, one->Y),
                                   Rect::Around(Vec2(one->mFrozenPosition), Vec2(cell)));
            }
        }
        if (IsShown("finger")) {
            named.emplace_back("what the finger points at",
                               Rect::Around(Vec2(WidgetAt("TutorialOverlay/finger").Position()), Vec2(cell)));
        }
        if (IsShown("arrow")) {
            // The arrow is judged by its head, whose position must lie inside the goals panel. The
            // whole panel then joins the areas to keep clear.
            const Rect goals = Widget::AbsoluteBounds(BoardUiPuzzle::main->mGoalsBoard->Owner());
            const Vec2 tip(WidgetAt("TutorialOverlay/arrow/Head").Position());
            EXPECT_TRUE(goals.Contains(tip))
                << "the arrow's tip at " << tip.y << " misses the goals, from " << goals.min.y << " to " << goals.max.y;
            named.emplace_back("the goals", goals);
        }
        if (IsShown("BlackFill/CircleMask"))
            named.emplace_back("the cut-out", BoundsOf("TutorialOverlay/BlackFill/CircleMask"));
        const BoardUiPuzzle& hud = *BoardUiPuzzle::main;
        for (const SceneObject* bar :
             {hud.GoalsControl.Get(), hud.StarsControl.Get(), hud.MovesControl.Get(), hud.BoosterControl.Get()}) {
            // Only the labels of the bars are protected, by their own bounds, so the window may
            // cover a bar's empty parts.
            for (const Label* words : bar->GetComponentsInChildren<Label>()) {
                named.emplace_back(fmt::format("\"{}\" of the {}", words->Text(), bar->Name()),
                                   Widget::AbsoluteBounds(words->Owner()));
            }
        }

        const Rect window = BoundsOf("TutorialOverlay/WindowSmall");
        for (const auto& [what, area] : named) EXPECT_FALSE(Overlap(window, area)) << "the window covers " << what;
        // World height runs from -1 to 1, so half the width equals the aspect ratio: 540 by 960
        // gives 0.5625.
        const float halfWidth = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
        const Rect screen{{-halfWidth, -1}, {halfWidth, 1}};
        EXPECT_TRUE(screen.Contains(window.min) && screen.Contains(window.max))
            << "the window, from " << window.min.x << ", " << window.min.y << " to " << window.max.x << ", "
            << window.max.y << ", leaves the screen";
        // However small it gets, it stays as readable as the smallest label of the game.
        SceneObject& text = WidgetAt("TutorialOverlay/WindowSmall/TEXT");
        // The window may be scaled down, so the size that counts is the font size times the scale:
        // 46 at a scale of 0.5 gives 23 and just passes. The 0.01 allows for float rounding.
        const float fontSize = text.GetComponent<Label>()->Layout().FontSize();
        EXPECT_GE(fontSize * text.LocalScale().y, kSmallestLabelSize - 0.01f);

        float board = 0, covered = 0;
        for (const BlockSpace* one : GetBoard().CurrentBlockSpaceGrid.WalkOnExistings()) {
            if (!one->GetIsNormal()) continue;
            const Rect area = Rect::Around(Vec2(one->mFrozenPosition), Vec2(cell));
            // The overlap is clamped at zero on each axis. Without that, a cell apart from the
            // window on both axes would give two negative sides, whose product is a positive area.
            const Vec2 common = glm::max(glm::min(area.max, window.max) - glm::max(area.min, window.min), Vec2(0));
            board += cell * cell;
            covered += common.x * common.y;
        }
        // A board without normal cells yields 0 instead of a division by zero.
        return board > 0 ? covered / board : 0;
    }

    // Language to run in, empty for tests that do not choose one.
    std::string mZone;
    // Both counters hold what was raised since the last Open, so the number of the sentence on
    // screen equals mSentences.
    int mSentences = 0;
    int mCloses = 0;
};

// What a lesson is about, besides its lit cells, given the cell of its guided move.
using Explained = bool (*)(const BlockSpace& cell, glm::ivec2 move);

// True when the cell's item has one of the listed types; a cell without an item never matches.
template <BlockType... Types>
bool Holds(const BlockSpace& cell, glm::ivec2) {
    const AbstractBlock* item = cell.CurrentBlock();
    return item && ((item->AsBlockType() == Types) || ...);
}

// Accepts several goals for one lesson, as level 71 does with Ice and SuperIce.
template <CollectGoal... Goals>
bool HoldsGoal(const BlockSpace& cell, glm::ivec2) {
    const CollectGoal goal = CollectGoalExtension::AsCollectGoal(cell.CurrentBlock());
    return ((goal == Goals) || ...);
}

bool HoldsToy(const BlockSpace& cell, glm::ivec2) {
    return cell.CurrentBlock() && BlockTypeExtension::IsToy(cell.CurrentBlock()->AsBlockType());
}

// Relies on the enum keeping the lawnmowers in one run from ColoredLawnmower to OrangeLawnmower. A
// kind declared outside that run would not be recognised.
bool HoldsLawnmower(const BlockSpace& cell, glm::ivec2) {
    const AbstractBlock* item = cell.CurrentBlock();
    return item && BlockType::ColoredLawnmower <= item->AsBlockType() &&
           item->AsBlockType() <= BlockType::OrangeLawnmower;
}

// Tests two runs of the enum, the cactuses and the balloons, so the order of CollectGoal matters
// here too.
bool HoldsPickyPal(const BlockSpace& cell, glm::ivec2) {
    const CollectGoal goal = CollectGoalExtension::AsCollectGoal(cell.CurrentBlock());
    return (CollectGoal::YellowCactus <= goal && goal <= CollectGoal::ColoredCactus) ||
           (CollectGoal::YellowBalloon <= goal && goal <= CollectGoal::ColoredBalloon);
}

bool InBubble(const BlockSpace& cell, glm::ivec2) {
    return cell.HasBubble();
}
bool InBag(const BlockSpace& cell, glm::ivec2) {
    return cell.HasBag();
}
bool InCage(const BlockSpace& cell, glm::ivec2) {
    return cell.HasJail();
}
// The ray gun zaps the row of its cell, the yoyo sweeps the column.
bool InRowOfMove(const BlockSpace& cell, glm::ivec2 move) {
    return cell.Y == move.y;
}
bool InColumnOfMove(const BlockSpace& cell, glm::ivec2 move) {
    return cell.X == move.x;
}

// One row of the table. The length of litCells is also the number of sentences expected: level 2
// with {5, 1} and 2 moves has two sentences, the first with five lit cells and the second with
// one.
struct Lesson {
    int levelNo;
    std::vector<int> litCells;  // with each sentence
    // Moves the board has counted by the end of the tutorial, 0 for the lessons whose guided
    // action costs none.
    int moves = 1;
    Explained explained = nullptr;
    // Column and row of the guided move, read only by InRowOfMove and InColumnOfMove. For level
    // 13, {4, 3} marks the cells with Y 3; for level 19, {6, 2} marks those with X 6.
    glm::ivec2 move{};
};

// GoogleTest finds this by its name and signature and prints the level number instead of the raw
// bytes of the struct.
void PrintTo(const Lesson& lesson, std::ostream* out) {
    *out << lesson.levelNo;
}

// Doubles as the list of levels that have a tutorial: the data test below fails for a level that
// has one and is absent here, and the reverse.
const Lesson kLessons[] = {
    {1, {2, 0, 0}},
    {2, {5, 1}, 2},
    {3, {7, 1}, 2},
    {4, {9, 1}, 2},
    {5, {2}, 1, Holds<BlockType::Balloon>},
    {6, {4}, 1, HoldsToy},
    {11, {0, 1}, 0},
    {12, {3}, 1, HoldsGoal<CollectGoal::WoodLego>},
    {13, {0, 1}, 0, InRowOfMove, {4, 3}},
    {16, {0, 1}, 0},
    {19, {0, 1}, 0, InColumnOfMove, {6, 2}},
    {31, {3}, 1, InBubble},
    {41, {3}, 1, InBag},
    {51, {2}, 1, HoldsGoal<CollectGoal::Mail>},
    {61, {4}, 1, InCage},
    {71, {3}, 1, HoldsGoal<CollectGoal::Ice, CollectGoal::SuperIce>},
    {91, {2}, 1, HoldsPickyPal},
    {111, {5}, 1, HoldsGoal<CollectGoal::CarvingCastle>},
    {131, {3}, 1, HoldsGoal<CollectGoal::EasterEgg>},
    {151, {2, 1}, 1, HoldsLawnmower},
    {171, {3}, 1, Holds<BlockType::DuckGenerator>},
    {221, {4}, 1, HoldsGoal<CollectGoal::JarPhoto>},
    {251, {5}, 1, HoldsGoal<CollectGoal::Mimic>},
    {281, {7}, 1, HoldsGoal<CollectGoal::ColoredMagent>},
    {351, {3}, 1, Holds<BlockType::PaperPlane>},
};

// On every shape of screen that the game is drawn for, in each language that it speaks.
class LessonTest : public TutorialTest,
                   public testing::WithParamInterface<std::tuple<Lesson, glm::ivec2, std::string>> {
protected:
    // The options and the zone are set in the constructor because SetUp, which launches the game
    // with them, runs after it.
    LessonTest() {
        mOptions.width = std::get<1>(GetParam()).x;
        mOptions.height = std::get<1>(GetParam()).y;
        mZone = std::get<2>(GetParam());
    }
};

// The player is impatient: the taps never stop, and all fall on the board.
TEST_P(LessonTest, RunsOnDialogueTapsAloneAndLeavesTheLevelPlayable) {
    const auto& [levelNo, litCells, moves, explained, move] = std::get<0>(GetParam());
    Open(levelNo);
    // Makes sure the predicate matches something. If no cell did, the later check that the window
    // spares those cells would pass without testing any.
    if (explained) {
        const auto isOfTheLesson = [&, move = move](const BlockSpace* cell) {
            return cell->GetIsNormal() && explained(*cell, move);
        };
        EXPECT_TRUE(std::ranges::any_of(GetBoard().CurrentBlockSpaceGrid.WalkOnExistings(), isOfTheLesson))
            << "no cell holds what the lesson is about";
    }
    // Taken before the first tap, to be compared once the lesson is over.
    const std::string profile = SavedProfile();
    for (int sentence = 1; sentence <= std::ssize(litCells); ++sentence) {
        // Sentences count from 1 while litCells is indexed from 0. A sentence skipped by a surplus
        // tap shows up here as a mismatch.
        ASSERT_EQ(mSentences, sentence);
        StepSeconds(2);
        Screenshot(
            fmt::format("tutorial-{:03}-{}-{}x{}-{}", levelNo, sentence, mOptions.width, mOptions.height, mZone));
        EXPECT_EQ(std::ssize(LitCells()), litCells[sentence - 1]) << "with sentence " << sentence;
        const auto isExplained = [&, move = move, explained = explained](const BlockSpace& cell) {
            return explained && explained(cell, move);
        };
        const float covered = ExpectClearView(isExplained);
        std::cout << fmt::format("level {} sentence {} at {}x{} in {}: the window covers {:.1f}% of the board\n",
                                 levelNo, sentence, mOptions.width, mOptions.height, mZone, covered * 100);

        // Remembers what lay in each lit cell while the finger asks for a tap. The item pointers
        // are only compared later, never followed, since the items may be gone by then.
        std::vector<std::pair<BlockSpace*, AbstractBlock*>> targets;
        for (BlockSpace* cell : LitCells()) {
            if (IsShown("finger")) targets.emplace_back(cell, cell->CurrentBlock());
        }
        // A sentence ends when the next one begins or, for the last, when the dialogue closes. The
        // limit of 300 taps turns a stuck tutorial into a failure instead of an endless loop.
        for (int taps = 0; mSentences == sentence && mCloses == 0; ++taps) {
            ASSERT_LT(taps, 300) << "stuck at sentence " << sentence;
            // Cycles through columns 2 to 4 and rows 1 and 2. The six taps from 0 hit (2,1),
            // (3,2), (4,1), (2,2), (3,1) and (4,2), then the round repeats.
            Click(PointOf(Cell(taps % 3 + 2, taps % 2 + 1)));
        }
        for (const auto& [cell, item] : targets) {
            EXPECT_TRUE(StepUntil([&] { return cell->CurrentBlock() != item; }, 3)) << "a lit item was spared";
        }
    }
    // Also catches a sentence missing from the table: the loop would then end with the dialogue
    // still open and the count at 0.
    EXPECT_EQ(mCloses, 1);
    AwaitRest();
    EXPECT_FALSE(IsOpen("TutorialOverlay"));
    EXPECT_TRUE(LitCells().empty());
    // A tap that slipped through to the board and made a move of its own would raise this count.
    EXPECT_EQ(GetBoard().mMovesPerformed, moves);
    EXPECT_EQ(SavedProfile(), profile) << "the booster of a lesson is free";

    // Proves the level is playable by tapping a group the board itself suggests, which must cost
    // exactly one move more.
    const BlockSpace* group = SuggestedCell();
    ASSERT_TRUE(group);
    Click(PointOf(*group));
    EXPECT_EQ(GetBoard().mMovesPerformed, moves + 1);
}

// 25 lessons, 4 screen sizes and 2 languages make 200 tests, each launching the game anew.
INSTANTIATE_TEST_SUITE_P(Level, LessonTest,
                         testing::Combine(testing::ValuesIn(kLessons),
                                          testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 1920),
                                                          glm::ivec2(1080, 2400), glm::ivec2(1536, 2048)),
                                          testing::Values("en_us", "es_es")),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so all three parameters go in, as in 1_540x960_en_us.
                             const glm::ivec2 size = std::get<1>(info.param);
                             return fmt::format("{}_{}x{}_{}", std::get<0>(info.param).levelNo, size.x, size.y,
                                                std::get<2>(info.param));
                         });

TEST_F(TutorialTest, EveryTutorialHasADialogueAndEveryTextATranslation) {
    // Checks both directions: a listed level needs a tutorial and a dialogue, and an unlisted one
    // below 400 must have neither. A lesson numbered 400 or more would need a higher bound.
    for (int levelNo = 0; levelNo < 400; ++levelNo) {
        const bool isListed = std::ranges::count(kLessons, levelNo, &Lesson::levelNo) > 0;
        EXPECT_EQ(GetTutorialForLevel(levelNo) != nullptr, isListed) << levelNo;
        EXPECT_EQ(MBDataDialogList::Find(levelNo) != nullptr, isListed) << levelNo;
    }
    // The zone is switched between the two loads, so the second table is the Spanish one. The
    // script returns the first English key without a Spanish entry, which the failure message then
    // shows.
    EXPECT_EQ(Lua(R"(local english = Tolmen.LoadLangFile("tutorials")
                     Texts.SetZone("es_es")
                     local spanish = Tolmen.LoadLangFile("tutorials")
                     for key in pairs(english) do
                         if not spanish[key] then return key end
                     end)"),
              "");
}

TEST_F(TutorialTest, LitCubesAndTheCutOutShowThroughTheShade) {
    // Takes the strongest channel, so a saturated colour counts as bright: (200, 30, 30) gives
    // 200.
    const auto brightnessAt = [](const Image& picture, Vec2 point) {
        const Rgba8 color = picture.At(RoundToInt(point.x), RoundToInt(point.y));
        return std::max({color.r, color.g, color.b});
    };
    // Samples up and to the side of the centre, where the finger would otherwise hide the pixel.
    const Vec2 besideFinger(-14, -14);

    Open(11);
    // Both points are worked out during the first sentence and reused for the second picture, so
    // the two screenshots are compared at the same spots.
    const Vec2 hammer = WindowPointOf(WidgetAt("TutorialOverlay/BlackFill/CircleMask")) + besideFinger;
    const Vec2 cube = PointOf(Cell(4, 0)) + besideFinger;
    EXPECT_TRUE(FingerIsAt(WidgetAt("PlayScreen/Bottom/Boosters/Hammer")));
    const Image first = Screenshot();
    EXPECT_GT(brightnessAt(first, hammer), 180);
    EXPECT_LT(brightnessAt(first, cube), 150);

    // The tap brings the second sentence, which swaps the roles: the hammer falls under the shade
    // and the cube is lit. The limits of 150 and 180 leave a gap between dark and bright.
    ClickOn("TutorialOverlay/BlackFill");
    StepSeconds(1);
    const Image second = Screenshot();
    EXPECT_LT(brightnessAt(second, hammer), 150);
    EXPECT_GT(brightnessAt(second, cube), 180);
}

TEST_F(TutorialTest, CarriedPowerUpsKeepOffTheLitCubes) {
    // Nine of each kind outlast the six openings below, even if every opening uses one up.
    Lua("Profile.Add({bomb = 9, rocket = 9, windball = 9})");
    for (int attempt = 0; attempt < 6; ++attempt) {
        Open(4, "{bomb = true, rocket = true, windball = true}");
        AwaitRest();
        const auto isPowerUp = [](const BlockSpace* cell) { return cell->CurrentSpecialItem() != nullptr; };
        EXPECT_EQ(std::ranges::count_if(GetBoard().CurrentBlockSpaceGrid.WalkOnExistings(), isPowerUp), 3);
        // Nine is the count the table gives for the first sentence of level 4. Together with the
        // three power-ups found above, it shows that none of them took the place of a lit cube.
        EXPECT_EQ(LitCells().size(), 9);
    }
    PlayTutorial();
}

TEST_F(TutorialTest, ALevelStartedOverInMidTutorialStartsItOver) {
    // Levels 1 and 2 teach by moves and level 11 by a booster, so both kinds of waiting are
    // interrupted.
    for (const int levelNo : {1, 2, 11}) {
        SCOPED_TRACE(levelNo);
        Open(levelNo);
        const std::size_t lit = LitCells().size();
        const std::string sentence = TextOf("TutorialOverlay/WindowSmall/TEXT");

        // The tutorial is now waiting for the board, and must not report to its successor.
        ClickOn("TutorialOverlay/BlackFill");
        // Confirms that the tutorial really is between sentences before the level is restarted;
        // otherwise the case would not be tested.
        ASSERT_FALSE(IsShown("WindowSmall"));
        Lua(fmt::format("Session.Begin({})", levelNo));
        StepSeconds(3);
        // The restarted level must show the first sentence and as many lit cells as before, and
        // then play through to its end.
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
    // Asks the dialogue to go on after the level was left. The count must stay at the 1 from
    // opening, so no sentence may follow.
    Lua("Storyteller.ClickToSentence()");
    EXPECT_EQ(mSentences, 1);
}

}  // namespace
}  // namespace kw
