/*
 * Drives the booster bar from one constant table that ties each id to its level, stock, button,
 * cell test and sequence. A button tap arms a row and switches the screen's touch state; the tap
 * on the board then comes in through BoosterUsedAtPoint and starts CoUse as part of the board's
 * work. CoUse plays the sequence with taps and falls held back, then lets the board settle.
 * Whether it finishes, is aborted by OnDisable or loses its board, ExitBoosterUseState resets the
 * glow, the touch state and the button looks together.
 */
#include "playscene/boosters/BoosterManager.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "board/BlockGlobal.h"
#include "board/blocks/AbstractBlock.h"
#include "board/level/Level.h"
#include "board/managers/FallDownManager.h"
#include "board/managers/LevelManager.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/text/Label.h"
#include "foundation/AudioSourceMgr.h"
#include "foundation/BrulUI2DParent.h"
#include "foundation/BrulUITools.h"
#include "foundation/CoroutineTool.h"
#include "foundation/GCOptimize.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/boosters/BoosterSequences.h"
#include "resources/pools/PrefabPoolExtensions.h"
#include "scriptui/widgets/InteractableComponent.h"
#include "scriptui/widgets/JellyButton.h"

namespace kw {
namespace {

constexpr int kArmSound = 530;

enum class ButtonLook { Ready, Selected, Unusable };

void ShowLook(SceneObject& button, ButtonLook look) {
    if (auto* base = BrulUIPrefs::FindCall<SpriteWidget>(&button, "Selected")) {
        base->SetSpriteName(look == ButtonLook::Selected ? "BottomUi-Option-Selected" : "BottomUi-Option");
    }
    const bool interactable = look != ButtonLook::Unusable;
    InteractableComponent::CheckArg(button).SetInteractable(interactable);
    if (auto* jelly = button.GetComponent<JellyButton>(); jelly && interactable) jelly->SetInteractable(true);
}

void ShowLock(SceneObject& button, bool isLocked, bool isFree) {
    BrulUITools::SetActiveSelf(button.Find("Locked"), isLocked);
    BrulUITools::SetActiveSelf(button.Find("COUNT"), !isLocked);
    BrulUITools::SetActiveSelf(button.Find("RoundPlus"), !isLocked);
    BrulUITools::SetActiveSelf(button.Find("UN"), isFree);
    ShowLook(button, isLocked ? ButtonLook::Unusable : ButtonLook::Ready);
}

// The widgets are switched here but their objects in ShowLock, so a locked button stays without
// count and plus whatever its stock is. Unlocked, a count of 3 shows "3", a count of 0 the plus,
// and a free booster only "UN".
void ShowCount(const SceneObject& button, int count, bool isFree) {
    if (auto* free = BrulUIPrefs::FindCall<SpriteWidget>(&button, "UN")) free->SetEnabled(isFree);
    if (auto* plus = BrulUIPrefs::FindCall<SpriteWidget>(&button, "RoundPlus")) plus->SetEnabled(!isFree && count <= 0);
    if (auto* label = BrulUIPrefs::FindCall<Label>(&button, "COUNT")) {
        label->SetText(!isFree && count > 0 ? GCOptimize::X_IntToString(count) : "");
    }
}

}  // namespace

// One row of the table. The count is a pointer, so each read gives the current stock, and the
// button is a pointer to member, so the row serves whichever bar it is applied to.
struct BoosterManager::Booster {
    bool CanBeUsedAt(const BlockSpace& cell) const { return cell.HasBlock() && (cell.CurrentBlock()->*accepts)(); }

    InventoryItemType id;
    std::string_view eventName;
    int firstLevel;
    const int* count;
    UserTouchState touchState;
    Ref<SceneObject> BoosterManager::*button;
    bool (AbstractBlock::*accepts)() const;
    Routine (*sequence)(BoosterUse);
};

KW_DEFINE_TYPE(BoosterManager) {
    type.Field("PositionFixer", &BoosterManager::PositionFixer);
    type.Field("HammerBoosterButton", &BoosterManager::HammerBoosterButton);
    type.Field("RayGunBoosterButton", &BoosterManager::RayGunBoosterButton);
    type.Field("PinataBoosterButton", &BoosterManager::PinataBoosterButton);
    type.Field("YoyoBoosterButton", &BoosterManager::YoyoBoosterButton);
}

std::span<const BoosterManager::Booster> BoosterManager::Boosters() {
    using enum InventoryItemType;
    static constexpr Booster kBoosters[] = {
        {Hammer, "HAMMER", 11, &BlockGlobal::HammerItemCount, UserTouchState::Hammer2DBooster,
         &BoosterManager::HammerBoosterButton, &AbstractBlock::BoosterHammerCanBeUsed, BoosterSequences::UseHammer},
        {RayGun, "RAYGUN", 13, &BlockGlobal::RayGunItemCount, UserTouchState::RotorBooster,
         &BoosterManager::RayGunBoosterButton, &AbstractBlock::BoosterRayGunCanBeUsed, BoosterSequences::UseRayGun},
        {Pinata, "PINATA", 16, &BlockGlobal::PinataItemCount, UserTouchState::PinataBooster,
         &BoosterManager::PinataBoosterButton, &AbstractBlock::BoosterPinataCanBeUsed, BoosterSequences::UsePinataYoyo},
        {YoyoBall, "YOYO", 19, &BlockGlobal::YoyoItemCount, UserTouchState::YoyoBooster,
         &BoosterManager::YoyoBoosterButton, &AbstractBlock::BoosterAnvilCanBeUsed, BoosterSequences::UseYoyoAnvil},
    };
    return kBoosters;
}

const BoosterManager::Booster* BoosterManager::Find(InventoryItemType id) {
    const auto found = std::ranges::find(Boosters(), id, &Booster::id);
    return found == Boosters().end() ? nullptr : &*found;
}

// With a first level of 11, the hammer is locked in level 10, free in level 11 and paid for from
// level 12 on. An unknown id is neither locked nor free nor in stock.
bool BoosterManager::IsBoosterLocked(InventoryItemType id) {
    const Booster* booster = Find(id);
    return booster && BlockGlobal::CurrentLevelNo < booster->firstLevel;
}

bool BoosterManager::IsBoosterUnlimit(InventoryItemType id) {
    const Booster* booster = Find(id);
    return booster && BlockGlobal::CurrentLevelNo == booster->firstLevel;
}

bool BoosterManager::IsInStock(InventoryItemType id) {
    const Booster* booster = Find(id);
    return booster && (IsBoosterUnlimit(id) || *booster->count > 0);
}

void BoosterManager::ArrangeBoosterBar() {
    // This must come first: disarming gives every button the ready look, and ShowLock then takes
    // it back from the locked ones.
    ExitBoosterUseState();
    for (const Booster& booster : Boosters()) {
        ShowLock(*(this->*booster.button), IsBoosterLocked(booster.id), IsBoosterUnlimit(booster.id));
    }
    CheckAmountOfBoosterButton();
}

void BoosterManager::CheckAmountOfBoosterButton() {
    for (const Booster& booster : Boosters()) {
        ShowCount(*(this->*booster.button), *booster.count, IsBoosterUnlimit(booster.id));
    }
}

SceneObject* BoosterManager::ButtonOf(InventoryItemType id) const {
    const Booster* booster = Find(id);
    return booster ? (this->*booster->button).Get() : nullptr;
}

void BoosterManager::BoosterButtonTapped(InventoryItemType id) {
    const Booster* booster = Find(id);
    Board* board = LevelManager::CurrentBoard();
    if (!booster || !board) return;

    board->mCurrentLevel.ResetTurnDataForBlockGroups();
    // The touch state decides, since mArmed is already null while a sequence runs. Tapping another
    // booster's button at rest moves the arming over to it without a disarm in between.
    if (BoardUiPuzzle::main && BoardUiPuzzle::main->CurrentTouchState() == booster->touchState) {
        ExitBoosterUseState();
    } else if (!board->AreThereActiveAnimations() && board->mTapIsUserInteractionEnabled()) {
        EnterBoosterUseState(*booster);
        AudioSourceMgr::PlaySound(kArmSound);
    }
}

void BoosterManager::BoosterUsedAtPoint(BlockSpace& cell) {
    if (cell.HasBlock() && !cell.CurrentBlock()->IsSpecialItem()) TryUseBooster(cell);
}

void BoosterManager::OnDisable() {
    // A booster that is armed but not yet used stays armed. A running one is aborted and never
    // gets to its own reset, so that is done here.
    if (mBoosterInBusy.IsDone()) return;
    mBoosterInBusy.Abort();
    ExitBoosterUseState();
}

void BoosterManager::EnterBoosterUseState(const Booster& booster) {
    ShowGlow(*(this->*booster.button));
    SetArmed(&booster);
}

void BoosterManager::ExitBoosterUseState() {
    HideGlow();
    SetArmed(nullptr);
}

void BoosterManager::TryUseBooster(BlockSpace& cell) {
    if (mArmed && !mArmed->CanBeUsedAt(cell)) return;
    mBoosterInBusy.Abort();
    if (!mArmed) return ExitBoosterUseState();

    // The table row is static, so this reference and the pointer given to CoUse hold after mArmed
    // is cleared.
    const Booster& booster = *mArmed;
    HideGlow();
    ShowLook(*(this->*booster.button), ButtonLook::Unusable);

    Board& board = cell.CurrentBoard();
    mBoosterInBusy = board.Work().Start(
        CoroutineTool::BoostCoroutine("booster", CoUse(&booster, cell, board.IncreaseBlockerCount())));
    // A sequence that goes down with its board never reaches its last steps.
    board.OnRetired.Subscribe(this, [this] { ExitBoosterUseState(); });
    // Sent once the use has been started, without waiting for its result; in the booster's free
    // level no event goes out.
    if (!IsBoosterUnlimit(booster.id)) BrulUI2DParent::CallOnEvent("KITEWAVE_USEITEM", {booster.eventName});
}

// The tap lock is never read: as a parameter it lives in the coroutine's frame, and so it is held
// until the routine ends or is destroyed.
Routine BoosterManager::CoUse(const Booster* booster, CellRef cell, [[maybe_unused]] BusyHold tapLock) {
    mArmed = nullptr;
    // Tested again because the cell may have changed since the tap. If it no longer fits, nothing
    // is hit and the bar is just reset.
    if (booster->CanBeUsedAt(*cell)) {
        Board& board = cell->CurrentBoard();
        // Held to the end of this block, so it is still up when StartRunning is called and goes
        // right after.
        const BusyHold gravityPause = board.IncreaseWaitFallBlocker();
        const BoosterUse use{cell, Owner(), (this->*booster->button)->Position()};
        Routine sequence = booster->sequence(use);
        co_yield std::move(sequence);

        board.IceSpreadAnimationController.ResetExplodeCounter();
        board.ExplodeEnded();
        FallDownManager::StartRunning(board);
    }
    ExitBoosterUseState();
    // The tap lock outlasts the reset by this one frame.
    co_yield kNextFrame;
}

void BoosterManager::SetArmed(const Booster* booster) {
    mArmed = booster;
    if (BoardUiPuzzle::main) BoardUiPuzzle::main->SwitchBooster(booster ? booster->touchState : UserTouchState::Normal);
    // With null no row matches and all buttons become ready, including the one that TryUseBooster
    // made unusable.
    for (const Booster& each : Boosters()) {
        ShowLook(*(this->*each.button), &each == booster ? ButtonLook::Selected : ButtonLook::Ready);
    }
}

void BoosterManager::ShowGlow(const SceneObject& button) {
    // One glow is spawned on first need and then reused. If the pool gives none, arming goes on
    // without it.
    if (!mBoosterUseParticle) {
        mBoosterUseParticle =
            PrefabPoolExtensions::Spawn<ParticleSystem>(PositionFixer.Get(), "Game/BoosterUseParticle");
    }
    if (!mBoosterUseParticle) return;
    mBoosterUseParticle->Owner().SetActive(true);
    mBoosterUseParticle->Owner().SetPosition(button.Position());
    mBoosterUseParticle->Play();
}

void BoosterManager::HideGlow() {
    if (!mBoosterUseParticle) return;
    mBoosterUseParticle->Stop();
    mBoosterUseParticle->Owner().SetActive(false);
}

}  // namespace kw
