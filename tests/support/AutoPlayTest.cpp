/*
 * Plays a level to its end with taps and script calls, choosing either what GreedyPlayer advises
 * or what chance brings. Start() comes first: it reseeds the generators, drops what was recorded
 * and loads the level. Both players then repeat one turn, a tap followed by frames, until the
 * cleared event or the board's loss flag ends the game. The random player draws its choices from
 * mChance, so a draw that is added or moved changes the rest of the game for the same seed.
 */
#include "support/AutoPlayTest.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "board/BlockRandom.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Time.h"
#include "support/GreedyPlayer.h"

namespace kw {
namespace {

constexpr auto kCleared = "KITEWAVE_PUZZLE_CLEARED";
// Each name completes two script calls: "Hammer" gives SetHammerItemCount in SetUp() and
// ClickToUseHammer in UseBooster().
constexpr const char* kBoosters[] = {"Hammer", "RayGun", "Yoyo", "Pinata"};
// Repeated entries are weights: 60 is drawn three times in eight, 30 twice, the others once.
constexpr int kFrameRates[] = {10, 20, 30, 30, 60, 60, 60, 144};
constexpr int kMostSteps = 600;
// A win sequence at the highest frame rate.
constexpr double kLongestWait = 180;

// The upper bound of Range() is excluded, so the size itself is never an index. The list must not
// be empty.
template <class List>
auto Pick(const List& list, Random& random) {
    return list[random.Range(0, static_cast<int>(std::size(list)))];
}

// HasBlock() is asked first, as the last test goes through the block.
bool IsLoose(const BlockSpace* cell) {
    return cell->HasBlock() && !cell->HasJail() && cell->CurrentBlock()->CanBeShuffled();
}

// No shuffle can make a move there, and the board waits for a booster or for the player to leave.
bool IsWalledIn(const Board& board) {
    const BlockSpaceGrid& grid = board.CurrentBlockSpaceGrid;
    // One loose pair side by side is enough to say no; a board without loose cells counts as
    // walled in.
    return std::ranges::none_of(grid.WalkOnExistings(), [&](const BlockSpace* cell) {
        return IsLoose(cell) && std::ranges::any_of(grid.AroundWithoutCorners(*cell), IsLoose);
    });
}

}  // namespace

void AutoPlayTest::SetUp() {
    PlayTest::SetUp();
    Lua(fmt::format("BlockGlobal.SetCurrentLevel({})", kLevelNo));
    for (const char* booster : kBoosters) Lua(fmt::format("BlockGlobal.Set{}ItemCount(99)", booster));
}

std::vector<int> AutoPlayTest::CampaignLevels() {
    std::vector<int> levels(Eval<int>("Campaign.Count()"));
    for (int place = 1; int& level : levels) level = Eval<int>(fmt::format("Campaign.Level({})", place++));
    return levels;
}

void AutoPlayTest::Start(int levelNo, int seed) {
    Lua("BlockPuzzle.ClearBoadUi()");
    // Toys look for the floor only in every so many frames, so every game has to start on the same beat.
    do Step();
    while (!LevelManager::ShouldPass());
    // Reseeding waits until the frames above are done, so nothing they drew can shift the new
    // game. Each generator gets a number of its own from the one seed, in this fixed order.
    Random seeds(seed);
    for (Random* generator : {&Random::Global(), &BlockRandom::Generator(), &mChance})
        *generator = Random(seeds.Next());
    // Cleared before the load, so that what the loading itself raises is kept.
    mEvents.clear();
    mSounds.clear();
    LoadAsTheScriptsDo(levelNo);
    Step(2);
    ASSERT_FALSE(GetBoard().IsRetired()) << "level " << levelNo << " did not open";
}

void AutoPlayTest::LoadAsTheScriptsDo(int levelNo) {
    Lua(fmt::format("BlockPuzzle.LoadLevel({}) BlockPuzzle.ClickToBoosterPrepre()", levelNo));
}

bool AutoPlayTest::IsWon() const {
    return EventCount(kCleared) > 0;
}

bool AutoPlayTest::IsOver() const {
    return IsWon() || GetBoard().mIsGameLost;
}

void AutoPlayTest::PlayGreedily() {
    for (int steps = 0; !IsOver() && !HasFailure(); ++steps) {
        ASSERT_LT(steps, kMostSteps) << "the game does not end: " << Describe();
        // With no tap to choose, the turn still settles and counts, so a board that stays without
        // one runs into the step limit.
        if (const BlockSpace* cell = GreedyPlayer::ChooseTap(GetBoard())) TapCell(cell->X, cell->Y);
        Settle();
    }
}

std::vector<std::string> AutoPlayTest::PlayAtRandom(const std::function<bool()>& isInterrupted) {
    Time::SetStep(1.0 / Pick(kFrameRates, mChance));
    // The percentage of turns that wait for the board to rest, fixed for the whole game: at 100
    // each turn waits, at 15 most taps fall on a moving board.
    const int patience = Pick(std::array{100, 60, 15}, mChance);
    if (Chance(20)) Lua("BlockPuzzle.ClickToCarrySpecialItem(1, 1, 1)");

    std::vector<std::string> course;
    const auto wait = [&](const std::function<bool()>& isDone) {
        return StepUntil([&] { return isInterrupted() || isDone(); }, kLongestWait);
    };
    while (!IsOver() && !isInterrupted() && !HasFailure()) {
        // A booster may still free a walled-in board, so that ends the game only at the limit, and
        // only once nothing moves. Otherwise the failure is noted, this turn is still played, and
        // HasFailure() ends the loop.
        if (std::ssize(course) == kMostSteps && IsWalledIn(GetBoard()) && Unrest().empty()) break;
        if (std::ssize(course) == kMostSteps) ADD_FAILURE() << "the game does not end: " << Describe();
        if (Chance(12)) UseBooster();
        TapAtRandom();

        if (Chance(patience) || GetBoard().mInWinState) {
            const bool rests = wait([this] { return Unrest().empty(); });
            EXPECT_TRUE(rests) << Describe() << " does not come to rest:" << Unrest();
        } else {
            int frames = mChance.Range(0, 25);
            // The count is tested before each step: 3 gives three frames, 0 gives none.
            wait([&] { return frames-- == 0; });
        }
        if (isInterrupted()) break;
        // This comes before the loop asks IsOver() again, so a continued game can go on in the
        // same course.
        if (GetBoard().mIsGameLost && Chance(25)) Lua("BlockPuzzle.ContinueGame(2)");
        course.push_back(Describe());
    }
    // The step belongs to the process, not to this game, so the frames after it would otherwise
    // keep the drawn rate.
    Time::SetStep(1.0 / 60);
    return course;
}

std::string AutoPlayTest::Describe() {
    const Board& board = GetBoard();
    const BlockSpaceGrid& grid = board.CurrentBlockSpaceGrid;
    std::string text = fmt::format("move {}, score {}\n", board.mMovesPerformed, board.mScore);
    for (int y = grid.YLength() - 1; y >= 0; --y) {
        for (int x = 0; x < grid.XLength(); ++x) {
            const BlockSpace& cell = Cell(x, y);
            const std::string item = cell.HasBlock()
                                         ? std::to_string(static_cast<int>(cell.CurrentBlock()->AsBlockType()))
                                     : cell.IsEmpty() ? "."
                                                      : "";
            // Five characters a cell, so columns line up: type 7 in a jail is "   7j". Only the
            // first mark that applies is shown, jail before bag before bubble.
            text += fmt::format("{:>4}{}", item,
                                cell.HasJail()     ? 'j'
                                : cell.HasBag()    ? 'b'
                                : cell.HasBubble() ? 'w'
                                                   : ' ');
        }
        text += '\n';
    }
    return text;
}

// Most cells hold no move, so now and then it takes advice.
void AutoPlayTest::TapAtRandom() {
    const Board& board = GetBoard();
    if (board.IsRetired()) return;
    const BlockSpace* cell = Chance(30) ? GreedyPlayer::ChooseTap(board) : nullptr;
    if (!cell) cell = Pick(board.CurrentBlockSpaceGrid.WalkOnExistings(), mChance);
    const Vec2 point = PointOf(cell->X, cell->Y);
    ++mRandomMoves;
    Press(point);
    // A handler may have loaded another level under the finger.
    Release(&board == &GetBoard() ? point : Vec2());
}

void AutoPlayTest::UseBooster() {
    Lua(fmt::format("BlockPuzzle.ClickToUse{}()", Pick(kBoosters, mChance)));
}

}  // namespace kw
