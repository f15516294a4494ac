/*
 * Runs one lucky spin from the draw to the payout. The prize index is drawn before the wheel
 * starts and is held in mForceReward; it decides the angle where Spin stops, the card that
 * FinishAnimation shows and the reward that CoClaim announces. SetLuckySpinState has to come
 * before each new round, because it alone clears mIsGain, and while that is set CoClaim pays
 * nothing. The idle tween and Spin both write the wheel's angle, so the tween is killed before the
 * routine starts.
 */
#include "meta/wheel/LuckySpinHandler.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/text/Label.h"
#include "foundation/AudioSourceMgr.h"
#include "foundation/BrulUI2DParent.h"
#include "foundation/BrulUITools.h"
#include "foundation/CoroutineTool.h"
#include "playscene/effects/CoinRouteeHandler.h"
#include "resources/pools/PrefabPoolExtensions.h"
#include "scriptui/widgets/LazyTexture.h"

namespace kw {
namespace {

using BrulUIPrefs::FindCall;

// As `CoinRouteeHandler` numbers them.
enum Shape { kGold, kBomb, kRocket, kWindBall };

// The weight is relative to the sum over the table, now 32, so a prize of weight 7 comes up in 7
// of 32 draws.
struct Prize {
    std::string_view image;
    int count;
    std::string_view id;
    int weight;
    Shape shape;

    bool IsItem() const { return shape != kGold; }
};

// The order matters: entry i fills the slot "coinItem-" i + 1 and is won at i * 45 degrees, so
// moving a row also moves its place on the wheel.
constexpr std::array<Prize, LuckySpinHandler::MAX_COUNT> kPrizes{{
    {"addons/textures/STORE-06", 50, "Coin", 2, kGold},
    {"png/QRZ-ITEM-ROCKET", 1, "Rocket", 2, kRocket},
    {"addons/textures/STORE-04", 25, "Coin", 7, kGold},
    {"png/QRZ-ITEM-BOMB", 1, "Bomb", 3, kBomb},
    {"addons/textures/STORE-05", 15, "Coin", 7, kGold},
    {"png/QRZ-ITEM-WINDBALL", 1, "WindBall", 5, kWindBall},
    {"addons/textures/STORE-03", 10, "Coin", 3, kGold},
    {"addons/textures/STORE-02", 5, "Coin", 3, kGold},
}};

constexpr std::string_view IconGoldUri = "addons/textures/ICON-GOLD";
constexpr std::string_view kMarquee = "Marquee";
constexpr int kSpinSound = 703;
constexpr int kFlightSound = 516;
constexpr float kFullTurn = 360;
constexpr float kWobbleSeconds = 0.3f;

// The share of the rotation that is done after that many seconds. It starts far below 0, which makes the extra turns.
float SpinProgress(float seconds) {
    // The knee is 4.2 / 8 = 0.525, so timeLeft falls from about 2.1 to 0. The result runs from
    // about -2.29 at the start through 0.525 after 4.2 seconds to 1 after 8, where the clamp holds
    // it.
    constexpr float kTotalTime = 8;
    constexpr float kSpeedUpTime = 4.2f;
    constexpr float kFriction = 2.6f;
    constexpr float kKnee = kSpeedUpTime / kTotalTime;
    const float timeLeft = (1 - Clamp01(seconds / kTotalTime)) / (1 - kKnee);
    return 1 - (1 - kKnee) * std::pow(timeLeft, kFriction);
}

// Floor rather than a remainder keeps negative angles in range: -90 gives -90 + 360 = 270, and 360
// gives 0.
float WithinOneTurn(float angle) {
    return angle - kFullTurn * std::floor(angle / kFullTurn);
}

void Show(std::initializer_list<Ref<SceneObject>> objects, bool shown) {
    for (const Ref<SceneObject>& object : objects) BrulUITools::SetActiveSelf(object.Get(), shown);
}

// In the picture's own proportions.
void ShowPicture(LazyTexture& texture, std::string_view uri, int height) {
    texture.SetFileUri(uri);
    // An earlier call leaves the lock on height, so it is freed first to let the picture take its
    // native size. Locking again then makes the width follow: 200 by 100 at height 64 becomes 128
    // by 64.
    texture.SetAspectLock(AspectLock::Free);
    texture.MakePixelPerfect();
    texture.SetAspectLock(AspectLock::BasedOnHeight);
    texture.SetHeight(height);
}

}  // namespace

KW_DEFINE_TYPE(LuckySpinHandler) {
    type.Field("wheel", &LuckySpinHandler::wheel);
    type.Field("wheelCircle", &LuckySpinHandler::wheelCircle);
    type.Field("wheelLight", &LuckySpinHandler::wheelLight);
    type.Field("probeAni", &LuckySpinHandler::probeAni);
    type.Field("LuckyReward", &LuckySpinHandler::LuckyReward);
    type.Field("TopItem", &LuckySpinHandler::TopItem);
    type.Field("coinsBoard", &LuckySpinHandler::coinsBoard);
    type.Field("claimButton", &LuckySpinHandler::claimButton);
    type.Field("stopButton", &LuckySpinHandler::stopButton);
    type.Field("closeButton", &LuckySpinHandler::closeButton);
    type.Field("watchButton", &LuckySpinHandler::watchButton);
}

// Walks the table and takes each weight off the draw until the rest fits. A draw of 10 becomes 8,
// then 6, which is below 7, so index 2 wins. The loop has no bound of its own and relies on the
// draw being below the total.
int LuckySpinHandler::GetRandomElement() {
    int total = 0;
    for (const Prize& prize : kPrizes) total += prize.weight;

    int index = 0;
    for (int drawn = Random::Global().Range(0, total); drawn >= kPrizes[index].weight; ++index) {
        drawn -= kPrizes[index].weight;
    }
    return index;
}

void LuckySpinHandler::OnCreate() {
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        mItemLightArray[i] = FindCall<SpriteWidget>(wheelLight.Get(), fmt::format("t{}", i + 1));
    }
    // Needs the array filled above, since SetLight dereferences its entry.
    ResetLights();
    mTopItemTex = FindCall<LazyTexture>(TopItem.Get(), "COIN");
    mItemCountText = FindCall<Label>(LuckyReward.Get(), "TEXT");
    mItemTexture = FindCall<LazyTexture>(LuckyReward.Get(), "GOLD");
    Show({TopItem, LuckyReward}, false);
}

void LuckySpinHandler::OnDisable() {
    KillTweens();
}

void LuckySpinHandler::OnEnterPopup() {
    for (int i = 0; i < MAX_COUNT; ++i) {
        const Prize& prize = kPrizes[i];
        const Ref<SceneObject> slot = wheelCircle->Find(fmt::format("coinItem-{}", i + 1));
        ShowPicture(*Ref(slot->GetComponentInChildren<LazyTexture>()), prize.image, prize.IsItem() ? 90 : 64);
        Ref(FindCall<Label>(slot.Get(), "TEXT"))->SetText(fmt::format("x{}", prize.count));
    }
    SetLuckySpinState(false);
}

// Clearing mForceReward and mIsGain together opens a new round: until StartRound draws again, a
// claim finds no prize and a close press only asks for closing.
void LuckySpinHandler::SetLuckySpinState(bool isSecondChance) {
    constexpr float kIdleTurnSeconds = 3;
    KillTweens();
    ResetLights();
    mForceReward.reset();
    mIsGain = false;
    mIsSecondChance = isSecondChance;
    Show({TopItem, LuckyReward, watchButton, claimButton}, false);
    Show({closeButton, stopButton}, true);

    // The turn starts from 0 and ends at 360, which is the same pose, so with linear easing the
    // endless loop shows no seam.
    wheel->SetLocalEulerAngles({});
    mLuckySpinTweener = Tweens::LocalRotate(*wheel, {0, 0, kFullTurn}, kIdleTurnSeconds, Turn::Beyond360)
                            .SetEase(Ease::Linear)
                            .SetLoops(kEndlessLoops);
}

void LuckySpinHandler::StartRound() {
    Show({LuckyReward, TopItem, claimButton, closeButton, watchButton, stopButton}, false);
    KillTweens();
    // Drawn before the wheel moves, so the animation only plays out a settled result. Index 3
    // stops at 3 * 360 / 8 = 135 degrees.
    mForceReward = GetRandomElement();
    StartRoutine(Spin(*mForceReward * kFullTurn / MAX_COUNT));

    ResetLights();
    // The name lets a marquee from an earlier round be stopped here, so that two never drive the
    // lights at once.
    StopRoutine(kMarquee);
    StartRoutine(Marquee(), kMarquee);
}

// Both buttons lead to CoClaim, whose mIsGain check keeps a claim followed by a close from paying
// twice.
void LuckySpinHandler::Claim(bool close) {
    CoroutineToolX::X_StartBoostCoroutine(*this, close ? "CoClose" : "CoClaim", CoClaim(close));
}

// After a claim mIsGain stays set, so the close button shown here sends the close event without
// another reward.
void LuckySpinHandler::SetSpinOneMore() {
    Show({TopItem, LuckyReward, claimButton}, false);
    Show({watchButton, closeButton}, true);
}

Routine LuckySpinHandler::Spin(float targetAngle) {
    constexpr float kCalmDegrees = 2;
    constexpr float kRestDegrees = 0.2f;

    AudioSourceMgr::PlaySound(kSpinSound);
    const float startAngle = WithinOneTurn(wheel->LocalEulerAngles().z);
    // One full turn plus the way forward to the target: from 300 to 45 degrees that is 360 + 105 =
    // 465.
    const float rotation = kFullTurn + WithinOneTurn(targetAngle - startAngle);
    const double startTime = Time::Now();
    BeginWobble();

    for (;;) {
        // Measured backwards from the target, so the wheel lands exactly on the prize whatever the
        // frame rate. The progress reaches 1 after 8 seconds, which brings this to 0 and ends the
        // loop.
        const float toGo = rotation * (1 - SpinProgress(static_cast<float>(Time::Now() - startTime)));
        if (toGo < kCalmDegrees) StopWobble();
        if (toGo < kRestDegrees) break;
        wheel->SetLocalEulerAngles({0, 0, targetAngle - toGo});
        co_yield kNextFrame;
    }
    // Takes up the last fraction of a degree, which the break above skipped.
    wheel->SetLocalEulerAngles({0, 0, targetAngle});
    FinishAnimation();
}

// Runs until it is stopped by name. At light 5 it turns off light 1, leaving 2 to 5 lit; adding
// LIGHT_COUNT keeps the index from going negative at the wrap, where light 0 turns off 13.
Routine LuckySpinHandler::Marquee() {
    constexpr int kLitAtOnce = 4;
    for (int next = 0;; next = (next + 1) % LIGHT_COUNT) {
        SetLight((next + LIGHT_COUNT - kLitAtOnce) % LIGHT_COUNT, false);
        SetLight(next, true);
        co_yield Seconds(0.05f);
    }
}

void LuckySpinHandler::FinishAnimation() {
    constexpr float kClaimTime = 0.8f;
    StopRoutine(kMarquee);
    Show({closeButton}, true);
    SetRewardItem();

    // A scale tween left from an earlier card would fight the new one. The scale is set to 0
    // before the card is shown, so it grows from nothing.
    Tweens::Kill(*LuckyReward);
    LuckyReward->SetLocalScale({});
    Show({LuckyReward}, true);
    Tweens::NewSequence(this)
        .Append(Tweens::Scale(*LuckyReward, 1, 0.3f).SetEase(Ease::OutSine))
        .InsertCallback(kClaimTime,
                        [this] {
                            // Comes 0.8 seconds into the sequence, well after the card has grown.
                            // Only the first spin sends the event.
                            Show({claimButton}, true);
                            if (!mIsSecondChance) BrulUI2DParent::CallOnEvent("KITEWAVE_LUCKYSPIN_CLAIM");
                        })
        .SetTarget(*LuckyReward);
}

void LuckySpinHandler::SetRewardItem() {
    Show({TopItem}, mForceReward.has_value());
    if (!mForceReward) return;

    const Prize& prize = kPrizes[*mForceReward];
    const bool isItem = prize.IsItem();
    ShowPicture(*mItemTexture, prize.image, isItem ? 160 : 128);
    mItemCountText->SetText(fmt::format("x{}", prize.count));
    // The counter shows an item's own picture but the same gold icon for each coin prize, whatever
    // its amount.
    ShowPicture(*mTopItemTex, isItem ? prize.image : IconGoldUri, isItem ? 82 : 72);
    mTopItemTex->Owner().SetLocalPosition({-74, isItem ? 4 : 0, 0});
    // Announces only the id; the amount goes out with the reward event in CoClaim.
    BrulUI2DParent::CallOnEvent("KITEWAVE_LUCKYSPIN_GAINITEM", {prize.id});
}

Routine LuckySpinHandler::CoClaim(bool close) {
    // Covers both a prize already paid and a round without a draw. Only here does `close` matter:
    // with a prize open, a close press pays it like a claim.
    if (mIsGain || !mForceReward) {
        if (close) BrulUI2DParent::CallOnEvent("KITEWAVE_LUCKYSPIN_CLOSE");
        co_return;
    }
    // Set before the first yield, so a second press during the wait below takes the early exit.
    mIsGain = true;
    const int prize = *mForceReward;
    BrulUI2DParent::CallOnEvent("KITEWAVE_LUCKYSPIN_REWARD", {kPrizes[prize].id, kPrizes[prize].count});
    StartRoutine(FlyPrize(prize));

    // Leaves time for the flight: the last of five coins starts after about 0.4 seconds and flies
    // for 0.52.
    co_yield Seconds(2);
    BrulUI2DParent::CallOnEvent(mIsSecondChance ? "KITEWAVE_LUCKYSPIN_CLOSE" : "KITEWAVE_LUCKYSPIN_ONEMORE");
}

Routine LuckySpinHandler::FlyPrize(int prize) {
    constexpr int kFlyingCoins = 5;
    constexpr float kSwerve = -0.16f;
    constexpr float kFlightSeconds = 0.52f;

    Show({TopItem}, true);
    co_yield kNextFrame;

    const Vec2 origin = mItemTexture->Owner().LocalPosition();
    coinsBoard->SetLocalPosition({origin, -1});
    AudioSourceMgr::PlaySound(kFlightSound);
    // Five coins fly for a gold prize of any amount, and a single shape for an item.
    for (int left = kPrizes[prize].IsItem() ? 1 : kFlyingCoins; left > 0; --left) {
        const Ref<SceneObject> shape = CoinRouteeHandler::CreateShape(coinsBoard.Get(), kPrizes[prize].shape);
        if (!shape) continue;
        shape->SetLocalPosition({origin, 0});
        const Vec3 target = mTopItemTex->Owner().Position();
        // The path bends through the midpoint, moved 0.16 to the left, before it reaches the
        // counter.
        const std::array route{(shape->Position() + target) / 2.f + Vec3(kSwerve, 0, 0), target};
        // The callback holds its own reference to the shape, and gives it back to the pool on
        // arrival.
        Tweens::Path(*shape, route, kFlightSeconds, PathType::CatmullRom)
            .SetEase(Ease::OutSine)
            .OnComplete(shape.Get(), [shape] { PrefabPoolExtensions::GreenRecycle(*shape); });
        co_yield Seconds(0.1f);
    }
}

// The angle is drawn once for each spin; the yoyo loop then swings between 0 and that angle.
void LuckySpinHandler::BeginWobble() {
    probeAni->SetLocalEulerAngles({});
    const float angle = Random::Global().Range(-15.f, -5.f);
    mProbTweener =
        Tweens::LocalRotate(*probeAni, {0, 0, angle}, kWobbleSeconds).SetLoops(kEndlessLoops, LoopType::Yoyo);
}

void LuckySpinHandler::StopWobble() {
    // Spin calls this on each frame of the last 2 degrees. The check relies on a killed loop
    // counting as done, so that only the first call starts the return to 0.
    if (mProbTweener.IsDone()) return;
    Tweens::Kill(*probeAni);
    Tweens::LocalRotate(*probeAni, {}, kWobbleSeconds);
}

void LuckySpinHandler::KillTweens() {
    mLuckySpinTweener.Kill();
    mProbTweener.Kill();
}

void LuckySpinHandler::SetLight(int index, bool lit) {
    SpriteWidget& light = *mItemLightArray[index];
    light.SetSpriteName(lit ? "LIGHT-02" : "LIGHT-01");
    light.MakePixelPerfect();
}

void LuckySpinHandler::ResetLights() {
    for (int i = 0; i < LIGHT_COUNT; ++i) SetLight(i, false);
}

}  // namespace kw
