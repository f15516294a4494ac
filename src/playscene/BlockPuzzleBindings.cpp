// The script module "BlockPuzzle". A call whose screen, level or widget is missing does nothing.

#include <array>
#include <vector>

#include "board/BlockRandom.h"
#include "board/Board.h"
#include "board/managers/LevelManager.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/boosters/BoosterCarry.h"
#include "playscene/boosters/BoosterManager.h"
#include "playscene/hud/GoalBoardBanner.h"
#include "playscene/win/WonDialogAnimation.h"
#include "playscene/win/WonStarGainAnimation.h"
#include "script/binding/LuaRgsHelper.h"
#include "scriptui/widgets/DigitalRoll.h"

namespace kw {
namespace {

using enum InventoryItemType;

constexpr float kScoreRollSeconds = 0.8f;
constexpr double kTransitionSeconds = 0.1;
constexpr std::array kBoosterIds{YoyoBall, RayGun, Pinata, Hammer};
constexpr std::array kCarryInIds{Bomb, Rocket, WindBall};

// What a press on a booster's button or on an entry of the picker answers.
constexpr int kAccepted = 0;
// There is no bar, or the booster is still locked.
constexpr int kUnavailable = -1;
// Nothing in stock or, for an entry of the picker, Toggle refused.
constexpr int kOutOfStock = -2;

// False without a screen, and also when the screen itself can't load the level.
bool LoadLevel(int levelNo) {
    return BoardUiPuzzle::main && BoardUiPuzzle::main->LoadLevel(levelNo);
}

// Null both without a screen and for a screen without a bar, so callers need a single check.
BoosterManager* BoosterBar() {
    return BoardUiPuzzle::main ? BoardUiPuzzle::main->mBoosterManagerUi.Get() : nullptr;
}

void ClickToBoosterPrepre() {
    if (BoosterManager* bar = BoosterBar()) bar->ArrangeBoosterBar();
}

// Accepted also when the board is too busy for arming.
template <InventoryItemType Id>
int ClickToUse() {
    BoosterManager* bar = BoosterBar();
    // The lock is tested before the stock: a locked booster with none in stock answers -1, not -2.
    if (!bar || BoosterManager::IsBoosterLocked(Id)) return kUnavailable;
    if (!BoosterManager::IsInStock(Id)) return kOutOfStock;
    bar->BoosterButtonTapped(Id);
    return kAccepted;
}

void ClickToItemActive() {
    if (BoosterManager* bar = BoosterBar()) bar->CheckAmountOfBoosterButton();
}

// The member pointer picks the entry, so one body serves bomb, rocket and wind ball.
template <BoosterCarry::CarryItem BoosterCarry::*Entry>
void ClickToCarryPrepare(BoosterCarry* picker, int count) {
    if (picker) (picker->*Entry).Prepare(false, count);
}

// The answer, and whether the entry is chosen now, as 0 or 1.
template <BoosterCarry::CarryItem BoosterCarry::*Entry>
int ClickToCarry(lua_State* L) {
    // Works on the Lua stack itself because it returns two values. Without a picker it returns
    // none, which a script reads as nil.
    const auto picker = Get<Ref<BoosterCarry>>(L, 1);
    if (!picker) return 0;
    BoosterCarry::CarryItem& entry = (*picker).*Entry;
    const int answer = entry.Toggle() ? kAccepted : kOutOfStock;
    // Read after Toggle, so the script gets the new state: 0 and 1 for an entry just chosen, 0 and
    // 0 for one just dropped.
    return Put(L, answer, entry.mSelected ? 1 : 0);
}

// Only the value 1 selects an item: 1, 0, 1 gives Bomb and WindBall. The list is handed over even
// when it is empty.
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

// The score is read from the current board at the moment of the call, so the script passes only
// the counter.
void PopComboScoreRoll(DigitalRoll* counter) {
    const Board* board = LevelManager::CurrentBoard();
    if (counter && board && BoardUiPuzzle::main)
        counter->ResetToBeginning(static_cast<float>(board->mScore), kScoreRollSeconds);
}

// Adds the moves and takes back the lost state, so the same board plays on. False tells the script
// that there was no board to give them to.
bool ContinueGame(int moves) {
    Board* board = LevelManager::CurrentBoard();
    if (!board) return false;
    board->TriggerMoveBought(moves);
    board->mIsGameLost = false;
    return true;
}

// Bound under both ClearAnimation and FadeAnimation. It starts no animation and only tells the
// script how long to allow for one.
double TransitionSeconds() {
    return kTransitionSeconds;
}

void ClickToStarGain(WonStarGainAnimation* animation, int stars) {
    if (animation) animation->PlayAnimation(stars);
}

// Prepare has to come first, as PlayAnimation plays on the dialog it has set up.
void ClickToWonDialog(WonDialogAnimation* dialog, int stars) {
    if (!dialog) return;
    dialog->Prepare();
    dialog->PlayAnimation(stars);
}

// True only with a board at rest that accepts taps; a running animation or blocked input makes it
// false.
bool CanBeSwitchGameLevel() {
    const Board* board = LevelManager::CurrentBoard();
    return board && !board->AreThereActiveAnimations() && board->mTapIsUserInteractionEnabled();
}

// Without a board it returns no value, so a script can tell nil, no board, from false, not won.
int GetIsGameWonState(lua_State* L) {
    const Board* board = LevelManager::CurrentBoard();
    return board ? Put(L, board->mInWinState) : 0;
}

// Two different items, each followed by its amount.
template <const auto& Ids>
int PutRandomReward(lua_State* L) {
    // The table is constant, so a copy is shuffled. Taking the first two of the shuffled ids,
    // rather than drawing twice, is what makes them differ; the tables therefore need at least two
    // entries without repeats.
    auto ids = Ids;
    BlockRandom::ShuffleSharedList(ids);
    return Put(L, static_cast<int>(ids[0]), 1, static_cast<int>(ids[1]), 1);
}

}  // namespace

void BoardUiPuzzle::Register(lua_State* L) {
    // Entries in Bind are plain C++ functions or values, and the rest handle the Lua stack
    // themselves. LoadLevel is written as kw::LoadLevel because inside this member the bare name
    // would find BoardUiPuzzle's own method.
    const RgsScope scope = RgsM(L, libName);
    scope.Functions({
        {"LoadLevel", Bind<kw::LoadLevel>},
        {"ClearBoadUi", Bind<&ClearBoard>},
        {"ClickToBoosterPrepre", Bind<ClickToBoosterPrepre>},
        {"ClickToUseHammer", Bind<ClickToUse<Hammer>>},
        {"ClickToUseRayGun", Bind<ClickToUse<RayGun>>},
        {"ClickToUseYoyo", Bind<ClickToUse<YoyoBall>>},
        {"ClickToUsePinata", Bind<ClickToUse<Pinata>>},
        {"ClickToItemActive", Bind<ClickToItemActive>},
        {"ClickToBombCarryPrepare", Bind<ClickToCarryPrepare<&BoosterCarry::mBombItem>>},
        {"ClickToRocketCarryPrepare", Bind<ClickToCarryPrepare<&BoosterCarry::mRocketItem>>},
        {"ClickToWindBallCarryPrepare", Bind<ClickToCarryPrepare<&BoosterCarry::mWindlyItem>>},
        {"ClickToCarryBomb", ClickToCarry<&BoosterCarry::mBombItem>},
        {"ClickToCarryRocket", ClickToCarry<&BoosterCarry::mRocketItem>},
        {"ClickToCarryWindBall", ClickToCarry<&BoosterCarry::mWindlyItem>},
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
