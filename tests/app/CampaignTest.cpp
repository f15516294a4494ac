// The levels, measured by the greedy player.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/ranges.h>

#include "board/BlockGlobal.h"
#include "engine/core/Enum.h"
#include "engine/core/Files.h"
#include "playscene/hud/GoalHelper.h"
#include "support/AutoPlayTest.h"
#include "support/GreedyPlayer.h"
#include "support/LongRun.h"

namespace kw {
namespace {

constexpr int kEasyPlaces = 10;

// The places of the campaign, 1 and up, as its script lists the levels. The test names are made before any game runs,
// so they come from the source.
std::vector<int> Places() {
    const std::string script = Files::ReadText(KITEWAVE_CAMPAIGN_SCRIPT);
    const std::size_t start = script.find("LEVELS = {");
    const std::size_t end = script.find('}', start);
    if (start == std::string::npos || end == std::string::npos) throw std::runtime_error("the campaign has no LEVELS");
    std::vector<int> places;
    for (std::size_t at = start; at < end; ++at) {
        const auto isDigit = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(script[i])) != 0; };
        const bool startsANumber = isDigit(at) && !isDigit(at - 1);
        if (startsANumber) places.push_back(static_cast<int>(places.size()) + 1);
    }
    return places;
}

class CampaignTest : public AutoPlayTest {};

// The parameter is the place in the campaign.
class CampaignLevelTest : public AutoPlayTest, public testing::WithParamInterface<int> {
protected:
    bool Wins(int seed) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        Start(CampaignLevels().at(GetParam() - 1), seed);
        PlayGreedily();
        EXPECT_TRUE(!IsWon() || EventCount("KITEWAVE_GAINSTAR") > 0) << "a win without a star";
        return IsWon();
    }
};

// With KITEWAVE_PLAY_GAMES it plays that many games and prints what a level's moves and stars are set by.
TEST_P(CampaignLevelTest, TheGreedyPlayerWinsForSomeSeedAndEarlyOnForMost) {
    const int winsNeeded = GetParam() <= kEasyPlaces ? 3 : 1;
    const int seedsAllowed = GetParam() <= kEasyPlaces ? 5 : 12;
    const int gamesAsked = NumberFromEnvironment("KITEWAVE_PLAY_GAMES", 0);

    std::vector<int> seeds, moves, scores;
    OnEvent("KITEWAVE_PUZZLE_CLEARSTART", [&] { moves.push_back(GetBoard().mMovesPerformed); });
    for (int seed = 1; seed <= gamesAsked || (seed <= seedsAllowed && std::ssize(seeds) < winsNeeded); ++seed) {
        if (!Wins(seed)) continue;
        seeds.push_back(seed);
        scores.push_back(GetBoard().mScore);
    }
    EXPECT_GE(std::ranges::count_if(seeds, [&](int seed) { return seed <= seedsAllowed; }), winsNeeded);
    fmt::print("level {} won with seeds {} in moves {} with scores {}\n", GetBoard().mCurrentLevel.mLevelNo, seeds,
               moves, scores);
}

INSTANTIATE_TEST_SUITE_P(Places, CampaignLevelTest, testing::ValuesIn(Places()), testing::PrintToStringParamName());

TEST_F(CampaignTest, EveryLevelOpensFullWithAMoveAndShowsAllItsGoals) {
    ASSERT_EQ(CampaignLevels().size(), Places().size());
    for (const int levelNo : CampaignLevels()) {
        SCOPED_TRACE(fmt::format("level {}", levelNo));
        Start(levelNo, levelNo);
        const Board& board = GetBoard();
        const Level& level = board.mCurrentLevel;
        EXPECT_TRUE(std::ranges::all_of(board.CurrentBlockSpaceGrid.WalkOnExistings(), &BlockSpace::HasBlock));
        EXPECT_TRUE(GreedyPlayer::ChooseTap(board));
        EXPECT_EQ(GoalHelper::GetShownGoals(level, GoalHelper::PowerUpGoals::LeftOut).size(),
                  level.mCollectGoalsDic.size());
        EXPECT_TRUE(0 < level.StarOne && level.StarOne < level.StarTwo && level.StarTwo < level.StarThree);
        if (std::getenv("KITEWAVE_TEST_SHOTS")) Screenshot(fmt::format("level-{:04}", levelNo));
    }
}

// Every goal kind, a new one too, is asked for by some level, but for those that no level can be won by: the power-ups
// and the cactus of any colour, which no item counts for; the piggy, the pumpkin, the eighth toy and the dragon, whose
// items the game does not build; and the potion, which no level file can name.
TEST_F(CampaignTest, TheLevelsAskForEveryGoalThatCanBeMet) {
    using enum CollectGoal;
    std::set<CollectGoal> asked{Rotor,    Windball,   Bomb,          Piggy,        Pumpkin,
                                ToyGoal8, DragonGoal, ColoredPotion, ColoredCactus};
    for (const int levelNo : CampaignLevels()) {
        const std::shared_ptr<Level> level = BlockGlobal::LoadLevel(levelNo);
        for (const GoalTarget& entry : level->mCollectGoalsDic) asked.insert(entry.goal);
    }
    for (int value = 0; value < static_cast<int>(None); ++value) {
        const auto goal = static_cast<CollectGoal>(value);
        const bool isGoalKind = EnumName(goal) != std::to_string(value);
        EXPECT_TRUE(!isGoalKind || asked.contains(goal)) << EnumName(goal);
    }
}

}  // namespace
}  // namespace kw
