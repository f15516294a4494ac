/*
 * Gives a toy its look and sounds by type, and spaces out the rescues of toys that arrive
 * together. The spacing rests on a counter and a time shared by all puppet toys, so each call to
 * TakeRescueDelay affects the next toy's delay.
 */
#include "items/multicell/PuppetToyItem.h"

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "foundation/AudioSourceMgr.h"

namespace kw {
namespace {

// The first four toys have sounds, with consecutive ids.
constexpr int kFirstExplodeSound = 542;
constexpr int kFirstWrongMoveSound = 547;
constexpr float kRescueSeconds = 0.42f;
constexpr float kSecondsBetweenToys = 0.1f;

int IndexOf(BlockType toy) {
    return BlockTypeExtension::IndexIn(BlockType::Toy1, toy);
}

void PlayToySound(BlockType toy, int firstSound) {
    if (toy <= BlockType::Toy4) AudioSourceMgr::PlaySound(firstSound + IndexOf(toy));
}

}  // namespace

KW_DEFINE_TYPE(PuppetToyItem) {}

void PuppetToyItem::SetData(BlockType type) {
    mPuppetToyType = type;
    ShowToy(IndexOf(type) + 1);
}

void PuppetToyItem::PlayExplodeAudio() {
    PlayToySound(mPuppetToyType, kFirstExplodeSound);
}

void PuppetToyItem::PlayWrongMoveAnimation() {
    PlayToySound(mPuppetToyType, kFirstWrongMoveSound);
}

float PuppetToyItem::TakeRescueDelay() {
    // A burst belongs to one run: the clock starts again with the next.
    [[maybe_unused]] static const bool kStartsAgain = StartsAgainEachRun(mDelayerCount, mLastestActionTime);
    // The gap is measured from the latest call, not from the first of the burst. Three toys in one
    // frame, after a pause, wait 0.42, 0.52 and 0.62 s; a toy that comes more than 0.1 s after the
    // latest starts again at 0.42.
    mDelayerCount = Time::Now() - mLastestActionTime > kSecondsBetweenToys ? 0 : mDelayerCount + 1;
    mLastestActionTime = Time::Now();
    return kRescueSeconds + kSecondsBetweenToys * static_cast<float>(mDelayerCount);
}

}  // namespace kw
