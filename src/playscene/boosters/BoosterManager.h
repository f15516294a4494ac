#pragma once

#include <span>

#include "board/BlockSpace.h"
#include "engine/scene/Component.h"
#include "foundation/TaskCoroutine.h"
#include "playscene/boosters/InventoryItemType.h"

namespace kw {

class ParticleSystem;

// The booster bar. A button arms its booster, and the next tap on the board uses it there without costing a move.
// The scripts own the stock: they tell BlockGlobal the counts, and hear of each paid use as "KITEWAVE_USEITEM".
//
// Fields: PositionFixer, the parent of the armed button's glow, and the four buttons, whose children are "Selected",
// "Locked", "COUNT", "RoundPlus" and "UN". An id that is no booster's is ignored everywhere.
class BoosterManager : public Component {
    KW_TYPE(BoosterManager, Component);

public:
    // Each booster is locked until the player reaches its level, and free of charge in that level.
    static bool IsBoosterLocked(InventoryItemType id);
    static bool IsBoosterUnlimit(InventoryItemType id);
    // Free of charge, or owned.
    static bool IsInStock(InventoryItemType id);

    // Disarms, and shows the locks and the counts.
    void ArrangeBoosterBar();
    void CheckAmountOfBoosterButton();
    SceneObject* ButtonOf(InventoryItemType id) const;

    // Disarms the booster if it is armed, and else arms it if the board is at rest. Lock and stock are for the caller
    // to check.
    void BoosterButtonTapped(InventoryItemType id);
    // Uses the armed booster. On a cell that cannot take it, it stays armed.
    void BoosterUsedAtPoint(BlockSpace& cell);

protected:
    void OnDisable() override;

private:
    struct Booster;

    static std::span<const Booster> Boosters();
    static const Booster* Find(InventoryItemType id);

    void EnterBoosterUseState(const Booster& booster);
    void ExitBoosterUseState();
    void TryUseBooster(BlockSpace& cell);
    Routine CoUse(const Booster* booster, CellRef cell, BusyHold tapLock);

    void SetArmed(const Booster* booster);
    void ShowGlow(const SceneObject& button);
    void HideGlow();

    Ref<SceneObject> PositionFixer;
    Ref<SceneObject> HammerBoosterButton;
    Ref<SceneObject> RayGunBoosterButton;
    Ref<SceneObject> PinataBoosterButton;
    Ref<SceneObject> YoyoBoosterButton;

    // Until its sequence begins.
    const Booster* mArmed = nullptr;
    TaskCoroutine mBoosterInBusy;
    Ref<ParticleSystem> mBoosterUseParticle;
};

}  // namespace kw
