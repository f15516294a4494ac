#include <cctype>
#include <set>
#include <utility>

#include "board/BlockRandom.h"
#include "engine/core/Random.h"
#include "support/PlayTest.h"

namespace kw {
namespace {

using Place = std::pair<int, int>;

// A player who sets off any power-up, and otherwise taps the largest group, minding bubbles.
class CampaignTest : public PlayTest, public testing::WithParamInterface<int> {
protected:
    bool Wins(int level, int seed) {
        Random::Global() = Random(seed);
        BlockRandom::Generator() = Random(seed);
        mEvents.clear();
        Lua(fmt::format("BlockPuzzle.ClearBoadUi() BlockPuzzle.LoadLevel({})", level));
        Step(5);
        while (EventCount("KITEWAVE_PUZZLE_CLEARED") + EventCount("KITEWAVE_PUZZLE_FAIL") == 0) {
            const auto [x, y] = BestTap();
            Play(x, y);
            Step(5);
        }
        return EventCount("KITEWAVE_PUZZLE_CLEARED") > 0;
    }

private:
    static char LetterAt(Place place) {
        const BlockSpace* cell = GetBoard().CurrentBlockSpaceGrid.GetBlockSpace(place.first, place.second);
        return cell && cell->CurrentBlock() ? TestLevel::LetterOf(cell->CurrentBlock()->AsBlockType()) : ' ';
    }

    static void Gather(Place place, char letter, std::set<Place>& group) {
        if (LetterAt(place) != letter || !group.insert(place).second) return;
        const auto [x, y] = place;
        for (const Place& next : {Place{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) Gather(next, letter, group);
    }

    static int Worth(Place place) {
        constexpr int kPowerUp = 7;
        constexpr int kBubble = 2;
        const char letter = LetterAt(place);
        if (letter == ' ') return 0;
        if (!std::isupper(letter)) return kPowerUp;

        std::set<Place> group;
        Gather(place, letter, group);
        int worth = 0;
        for (const auto& [x, y] : group) worth += 1 + (Cell(x, y).HasBubble() ? kBubble : 0);
        return group.size() > 1 ? worth : 0;
    }

    static Place BestTap() {
        constexpr int kLargestBoard = 9;
        Place best;
        for (int x = 0; x < kLargestBoard; ++x) {
            for (int y = 0; y < kLargestBoard; ++y) {
                if (Worth({x, y}) > Worth(best)) best = {x, y};
            }
        }
        return best;
    }
};

TEST_P(CampaignTest, ASimplePlayerWinsAnEarlyLevelMoreOftenThanNot) {
    const int level = Eval<int>(fmt::format("Campaign.Level({})", GetParam()));
    int wins = 0;
    for (int seed = 1; seed <= 3; ++seed) wins += Wins(level, seed);
    EXPECT_GE(wins, 2);
}

INSTANTIATE_TEST_SUITE_P(FirstTen, CampaignTest, testing::Range(1, 11));

}  // namespace
}  // namespace kw
