/*
 * Drives the mascot's Animator through three integers: the state and the variants of the idle and
 * the sad clip. Game events and the messages registered below choose a state, which is set at once
 * or, through Announce, shortly after a sound. mTask holds the one change that is pending, and a
 * new announcement or SetState aborts it. Once mIsLevelWon is set, the state stays as it is until
 * ResetIfLevelLoaded.
 */
#include "playscene/hud/ZumiAnimatorController.h"

#include <array>
#include <optional>

#include "board/level/Level.h"
#include "board/managers/LevelManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "foundation/AudioSourceMgr.h"

namespace kw {
namespace {

constexpr std::string_view kState = "STATE";
constexpr std::string_view kIdleVariant = "IDLE_STATE";
constexpr std::string_view kSadVariant = "SAD_STATE";

constexpr int kWinSound = 535;
constexpr int kCheerSound = 536;
constexpr int kWorrySound = 541;

constexpr int kFewMoves = 3;
constexpr float kSoundLeadSeconds = 0.42f;
constexpr double kSecondsBetweenCheers = 4;

// Each entry is as likely as any other.
constexpr std::array kNextSadVariants{0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 0};

bool IsBoardInWinState() {
    const Board* board = LevelManager::CurrentBoard();
    return board && board->mInWinState;
}

// Its clips run on from level to level, so what it draws must not change what the board draws. It starts again with
// each run of the engine.
Random& Whim() {
    static std::optional<Random> generator;
    if (!generator) {
        generator.emplace();
        // Each generator gets one subscription; after the reset, the next call makes a new
        // generator and subscribes again.
        Engine::ShuttingDown().Subscribe([] { generator.reset(); });
    }
    return *generator;
}

}  // namespace

KW_DEFINE_TYPE(ZumiAnimatorController) {
    type.Field("mZumiOfAnimator", &ZumiAnimatorController::mZumiOfAnimator);
    type.Message("BeIdle", &ZumiAnimatorController::BeIdle);
    type.Message("HappyEnded", &ZumiAnimatorController::HappyEnded);
    type.Message("SadLoopEnded", &ZumiAnimatorController::SadLoopEnded);
}

void ZumiAnimatorController::ResetIfLevelLoaded() {
    mIsLevelWon = false;
    mLastTimeZumiWasHappy = 0;
    // Until UpdateMovesLeft is called the count is unknown, which does not pass for short of
    // moves.
    mMovesLeft.reset();
    mTask.Abort();
}

void ZumiAnimatorController::UpdateMovesLeft(int movesLeft) {
    mMovesLeft = movesLeft;
    // The second test lets extra moves end the sadness: BeIdle then finds no reason for it and
    // starts Idle.
    if (ShouldBeSad() || GetState() == State::Sad) BeIdle();
}

void ZumiAnimatorController::BeHappy() {
    // After a cheer at 10 seconds, a call at 12 only leads to BeIdle, and one at 14 can cheer
    // again.
    if (Time::Now() - mLastTimeZumiWasHappy < kSecondsBetweenCheers || IsShortOfMoves()) return BeIdle();
    mLastTimeZumiWasHappy = Time::Now();
    Announce(kCheerSound, State::Happy);
}

void ZumiAnimatorController::DoWin() {
    if (mIsLevelWon) return;
    mIsLevelWon = true;
    AudioSourceMgr::PlaySound(kWinSound);
    // Goes round StartIfNotStarted, which would refuse because mIsLevelWon is already set.
    SetState(State::Happy);
}

bool ZumiAnimatorController::ShouldBeSad() const {
    return IsShortOfMoves() && !IsBoardInWinState();
}

ZumiAnimatorController::State ZumiAnimatorController::GetState() const {
    return static_cast<State>(mZumiOfAnimator->GetInteger(kState));
}

bool ZumiAnimatorController::IsShortOfMoves() const {
    const Board* board = LevelManager::CurrentBoard();
    // A move goal of 0 or less means that the level has no limit, so the mascot does not worry.
    const bool isUnlimited = board && board->mCurrentLevel.MoveGoal <= 0;
    return !isUnlimited && mMovesLeft && *mMovesLeft <= kFewMoves;
}

void ZumiAnimatorController::BeIdle() {
    if (ShouldBeSad()) return BeSad();
    mZumiOfAnimator->SetInteger(kIdleVariant, Whim().Range(0.f, 1.f) > 0.5f ? 1 : 0);
    StartIfNotStarted(State::Idle);
}

void ZumiAnimatorController::BeSad() {
    mZumiOfAnimator->SetInteger(kSadVariant, Whim().Range(0.f, 1.f) > 0.2f ? 1 : 0);
    // At exactly three moves a sound comes first; at two or fewer the state starts without one.
    if (mMovesLeft == kFewMoves) return Announce(kWorrySound, State::Sad);
    // StartIfNotStarted aborts nothing if the mascot is already sad, so a pending cheer has to be
    // stopped here.
    mTask.Abort();
    StartIfNotStarted(State::Sad);
}

void ZumiAnimatorController::SadLoopEnded() {
    // Of the 11 entries three are 0, six are 1 and two are 2, so variant 1 follows in about 55
    // percent of draws.
    mZumiOfAnimator->SetInteger(kSadVariant,
                                kNextSadVariants[Whim().Range(0, static_cast<int>(std::size(kNextSadVariants)))]);
}

void ZumiAnimatorController::HappyEnded() {
    // The win has the cheer's clip, which then plays on until the next level.
    if (mIsLevelWon) return;
    mZumiOfAnimator->SetInteger(kIdleVariant, 0);
    mZumiOfAnimator->SetInteger(kState, static_cast<int>(State::Idle));
}

void ZumiAnimatorController::SetState(State state) {
    mZumiOfAnimator->SetInteger(kState, static_cast<int>(state));
    // Comes last, because ChangeStateLater can lead here from inside the task that is aborted.
    mTask.Abort();
}

void ZumiAnimatorController::StartIfNotStarted(State state) {
    if (!mIsLevelWon && GetState() != state) SetState(state);
}

void ZumiAnimatorController::Announce(int sound, State state) {
    AudioSourceMgr::PlaySound(sound);
    mTask.Abort();
    mTask = TaskCoroutine(ChangeStateLater(state));
}

Routine ZumiAnimatorController::ChangeStateLater(State state) {
    co_yield Seconds(kSoundLeadSeconds);
    // The board may have entered its win state while the sound was leading, and the cheer then
    // becomes the win.
    if (state == State::Happy && IsBoardInWinState()) {
        DoWin();
    } else {
        StartIfNotStarted(state);
    }
}

}  // namespace kw
