/*
 * Turns the members of a found group into what it scores and what it can do. A search calls Init,
 * appends to mMatchedCells and then calls Summarize, which derives the results from the blocks as
 * they stand at that moment. The results do not follow later changes on the board.
 */
#include "board/match/MatchGroup.h"

#include <algorithm>

#include "board/BlockSpace.h"
#include "board/blocks/AbstractBlock.h"

namespace kw {
namespace {

constexpr int kCubesToExplode = 2;
constexpr int kCubesForRocket = 5;
constexpr int kCubesForBomb = 7;
constexpr int kCubesForWindBall = 9;

SpecialItemType KindOf(const AbstractBlock& block) {
    return BlockTypeExtension::AsGeneratedSpecialItemType(block.AsBlockType());
}

// Tested from the top down, so the highest threshold reached wins: 4 cubes give None, 5 or 6 a
// Rocket, 7 or 8 a Bomb, 9 or more a WindBall.
SpecialItemType SpecialItemFor(int cubes) {
    if (cubes >= kCubesForWindBall) return SpecialItemType::WindBall;
    if (cubes >= kCubesForBomb) return SpecialItemType::Bomb;
    return cubes >= kCubesForRocket ? SpecialItemType::Rocket : SpecialItemType::None;
}

// The two strongest power-ups decide.
ComboType ComboFor(int windBalls, int bombs, int rockets) {
    if (windBalls + bombs + rockets < 2) return ComboType::None;
    if (windBalls >= 2) return ComboType::DoubleWindBall;
    // At least two power-ups are present here, so without a bomb the partner of a single wind ball
    // has to be a rocket.
    if (windBalls == 1) return bombs > 0 ? ComboType::WindBallAndBomb : ComboType::WindBallAndRocket;
    if (bombs >= 2) return ComboType::DoubleBomb;
    return bombs == 1 ? ComboType::RocketAndBomb : ComboType::DoubleRocket;
}

}  // namespace

void MatchGroup::Init(BlockSpace& cell) {
    // The derived fields keep the values of an earlier search until Summarize runs.
    mMatchedCells.clear();
    mClickedCell = &cell;
    mClickedMatchType = cell.HasBlock() ? cell.CurrentBlock()->GetMatchType() : MatchColorType::None;
}

void MatchGroup::Summarize() {
    int free = 0, rockets = 0, bombs = 0, windBalls = 0;
    mScore = 0;
    mLeastOneAtFalling = false;
    for (const BlockSpace* cell : mMatchedCells) {
        const AbstractBlock* block = cell->CurrentBlock();
        // The board scan also makes groups for cells without a block.
        if (!block) continue;
        mLeastOneAtFalling |= block->mIsFalling || block->mIsFilledNewly;
        mScore += block->GetScore();
        const SpecialItemType kind = KindOf(*block);
        rockets += kind == SpecialItemType::Rocket;
        bombs += kind == SpecialItemType::Bomb;
        windBalls += kind == SpecialItemType::WindBall;
        // Jailed members add to the score and the power-up counts but not to this one: six cubes
        // with one in jail count as 5, still enough for a Rocket.
        free += !cell->HasJail();
    }

    mCanMatchExplode = free >= kCubesToExplode;
    mSpecialItemType = SpecialItemFor(free);
    mCanGenerateSpecialItem = mSpecialItemType != SpecialItemType::None;
    mComboType = ComboFor(windBalls, bombs, rockets);
    mCanGenerateCombo = mComboType != ComboType::None;
}

bool MatchGroup::Contains(const BlockSpace& cell) const {
    return std::ranges::find(mMatchedCells, &cell) != mMatchedCells.end();
}

AbstractBlock* MatchGroup::GetFirstWindBall() const {
    for (const BlockSpace* cell : mMatchedCells) {
        AbstractBlock* block = cell->CurrentBlock();
        if (block && KindOf(*block) == SpecialItemType::WindBall) return block;
    }
    return nullptr;
}

}  // namespace kw
