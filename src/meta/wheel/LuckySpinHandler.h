#pragma once

#include <array>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

struct lua_State;

namespace kw {

class Label;
class LazyTexture;
class SpriteWidget;

// The lucky wheel of a popup. It idles until it is stopped, spins to a prize drawn by weight, shows that on a card and
// flies it to a counter. It grants nothing itself: scripts do, on the "KITEWAVE_LUCKYSPIN_" events of each stage.
class LuckySpinHandler : public Component {
    KW_TYPE(LuckySpinHandler, Component);

public:
    static constexpr int MAX_COUNT = 8;
    static constexpr int LIGHT_COUNT = 17;

    // The script module "LuckySpinPopup". Each of its functions does nothing without a wheel.
    static void Register(lua_State* L);

    // An index of the prizes. Prize i is under the pointer when the wheel has turned by i eighths.
    static int GetRandomElement();

    // Shows the prizes and readies the first spin.
    void OnEnterPopup();

    // Back to the idle turn, with no prize drawn.
    void SetLuckySpinState(bool isSecondChance);

    void StartRound();

    // Pays out a prize that is still unclaimed. Only without one does `close` ask the scripts to close the popup.
    void Claim(bool close);

    // Offers the second spin.
    void SetSpinOneMore();

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    Routine Spin(float targetAngle);
    Routine Marquee();
    Routine CoClaim(bool close);
    Routine FlyPrize(int prize);

    void FinishAnimation();
    void SetRewardItem();
    void BeginWobble();
    void StopWobble();
    void KillTweens();
    void SetLight(int index, bool lit);
    void ResetLights();

    Ref<SceneObject> wheel;
    Ref<SceneObject> wheelCircle;  // holds the slots "coinItem-1" to "coinItem-8"
    Ref<SceneObject> wheelLight;   // holds the lights "t1" to "t17"
    Ref<SceneObject> probeAni;     // the pointer
    Ref<SceneObject> LuckyReward;  // the prize card
    Ref<SceneObject> TopItem;      // the counter that the prize flies to
    Ref<SceneObject> coinsBoard;   // the parent of what flies
    Ref<SceneObject> claimButton;
    Ref<SceneObject> stopButton;
    Ref<SceneObject> closeButton;
    Ref<SceneObject> watchButton;

    std::array<Ref<SpriteWidget>, LIGHT_COUNT> mItemLightArray;
    Ref<LazyTexture> mItemTexture;
    Ref<Label> mItemCountText;
    Ref<LazyTexture> mTopItemTex;

    std::optional<int> mForceReward;  // the prize of this spin
    bool mIsGain = false;             // it has been claimed
    bool mIsSecondChance = false;
    Tween mLuckySpinTweener;
    Tween mProbTweener;
};

}  // namespace kw
