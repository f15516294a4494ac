#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "support/PlayTest.h"

namespace kw {

// Whole games, played by the greedy or the random player. One seed decides all of a game.
class AutoPlayTest : public PlayTest {
protected:
    void SetUp() override;

    static std::vector<int> CampaignLevels();

    // Seeds every generator and opens a level file, without its tutorial and with all boosters in stock.
    void Start(int levelNo, int seed);
    static void LoadAsTheScriptsDo(int levelNo);
    bool IsWon() const;
    bool IsOver() const;

    // Up to the win or the loss.
    void PlayGreedily();

    // The random player taps, uses boosters, carries power-ups in and buys moves, at any frame rate, and often without
    // waiting for the board. Unless `isInterrupted` says so first, the game has to end in a win or a loss, or with no
    // two cubes left that could touch. Returns what the board was like after each step.
    std::vector<std::string> PlayAtRandom(const std::function<bool()>& isInterrupted = [] { return false; });

    // The type of each item and the score.
    static std::string Describe();

    Random mChance;
    // The random player's taps on a board in play. Each makes a move, or uses the booster that it armed, or is
    // refused by a busy board.
    int mRandomMoves = 0;

private:
    void TapAtRandom();
    void UseBooster();
    bool Chance(int percent) { return mChance.Range(0, 100) < percent; }
};

}  // namespace kw
