// The script module "BlockPuzzle". A call whose screen, level or widget is missing does nothing.

#include <array>
#include <vector>

#include "board/BlockRandom.h"
#include "board/Board.h"
#include "board/managers/LevelManager.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/hud/GoalBoardBanner.h"
#include "playscene/win/WonDialogAnimation.h"
#include "playscene/win/WonStarGainAnimation.h"
#include "script/binding/LuaRgsHelper.h"
#include "scriptui/widgets/DigitalRoll.h"

namespace kw {
namespace {

constexpr float kScoreRollSeconds = 0.8f;
constexpr double kTransitionSeconds = 0.1;
constexpr std::array kBoosterIds{21001, 21002, 21003, 21004};
constexpr std::array kCarryInIds{21005, 21006, 21007};

void LoadLevel(int levelNo) {
    if (BoardUiPuzzle::main) BoardUiPuzzle::main->LoadLevel(levelNo);
}

void ClickToCarrySpecialItem(int bomb, int rocket, int windBall) {
    std::vector<SpecialItemType> selected;
    if (bomb == 1) selected.push_back(SpecialItemType::Bomb);
    if (rocket == 1) selected.push_back(SpecialItemType::Rocket);
    if (windBall == 1) selected.push_back(SpecialItemType::WindBall);
    LevelManager::PopulateSelectedPreLevelItems(selected);
}

void ClickPixelConst() {}

void ClickToGoalBanner(GoalBoardBanner* banner, int levelNo) {
    if (banner) banner->Prepare(levelNo, false);
}

void ClickToGoalCollected(GoalBoardBanner* banner) {
    if (banner) banner->Prepare(0, true);
}

void PopComboScoreRoll(DigitalRoll* counter) {
    const Board* board = LevelManager::CurrentBoard();
    if (counter && board && BoardUiPuzzle::main)
        counter->ResetToBeginning(static_cast<float>(board->mScore), kScoreRollSeconds);
}

bool ContinueGame(int moves) {
    Board* board = LevelManager::CurrentBoard();
    if (!board) return false;
    board->TriggerMoveBought(moves);
    board->mIsGameLost = false;
    return true;
}

double TransitionSeconds() {
    return kTransitionSeconds;
}

void ClickToStarGain(WonStarGainAnimation* animation, int stars) {
    if (animation) animation->PlayAnimation(stars);
}

void ClickToWonDialog(WonDialogAnimation* dialog, int stars) {
    if (!dialog) return;
    dialog->Prepare();
    dialog->PlayAnimation(stars);
}

bool CanBeSwitchGameLevel() {
    const Board* board = LevelManager::CurrentBoard();
    return board && !board->AreThereActiveAnimations() && board->mTapIsUserInteractionEnabled();
}

int GetIsGameWonState(lua_State* L) {
    const Board* board = LevelManager::CurrentBoard();
    return board ? Put(L, board->mInWinState) : 0;
}

// Two different items, each followed by its amount.
template <const auto& Ids>
int PutRandomReward(lua_State* L) {
    auto ids = Ids;
    BlockRandom::ShuffleSharedList(ids);
    return Put(L, ids[0], 1, ids[1], 1);
}

}  // namespace

void BoardUiPuzzle::Register(lua_State* L) {
    const RgsScope scope = RgsM(L, "BlockPuzzle");
    scope.Functions({
        {"LoadLevel", Bind<kw::LoadLevel>},
        {"ClearBoadUi", Bind<&ClearBoard>},
        {"ClickToCarrySpecialItem", Bind<ClickToCarrySpecialItem>},
        {"ClickPixelConst", Bind<ClickPixelConst>},
        {"ClickToGoalBanner", Bind<ClickToGoalBanner>},
        {"ClickToGoalCollected", Bind<ClickToGoalCollected>},
        {"PopComboScoreRoll", Bind<PopComboScoreRoll>},
        {"ContinueGame", Bind<ContinueGame>},
        {"ClearAnimation", Bind<TransitionSeconds>},
        {"FadeAnimation", Bind<TransitionSeconds>},
        {"ClickToStarGain", Bind<ClickToStarGain>},
        {"ClickToWonDialog", Bind<ClickToWonDialog>},
        {"CanBeSwitchGameLevel", Bind<CanBeSwitchGameLevel>},
        {"ClickToUsedRecording", Bind<&SetDemonstration>},
        {"GetIsRecordingState", Bind<&HandClickedTutorUsed>},
        {"GetIsGameWonState", GetIsGameWonState},
        {"GetBoosterItemRandom", PutRandomReward<kBoosterIds>},
        {"GetSpecialItemRandom", PutRandomReward<kCarryInIds>},
    });
}

}  // namespace kw
