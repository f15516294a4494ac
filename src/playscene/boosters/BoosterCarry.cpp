/*
 * Keeps the three entries of the picker: each starts blank, gets its choice and stock through
 * Prepare, and is flipped by Toggle, which redraws through Prepare so that the fields and the
 * visible mark agree.
 */
#include "playscene/boosters/BoosterCarry.h"

#include "engine/ui/text/Label.h"
#include "foundation/BrulUITools.h"
#include "foundation/GCOptimize.h"

namespace kw {
namespace {

// An empty name hides them all.
void ShowMark(const SceneObject* entry, std::string_view shown) {
    for (const std::string_view mark : {"ADD", "Check", "AMOUNT"}) {
        BrulUITools::SetActiveSelf(BrulUIPrefs::GO_FindCall(entry, mark), mark == shown);
    }
}

}  // namespace

KW_DEFINE_TYPE(BoosterCarry) {}

void BoosterCarry::CarryItem::Prepare(bool isChecked, int num) {
    mSelected = isChecked;
    mCountLeft = num;
    // The choice outranks the stock: Prepare(true, 3) shows "Check", Prepare(false, 3) "AMOUNT"
    // and Prepare(false, 0) "ADD".
    ShowMark(g.Get(), isChecked ? "Check" : num > 0 ? "AMOUNT" : "ADD");
    if (auto* amount = BrulUIPrefs::FindCall<Label>(g.Get(), "AMOUNT/TEXT")) {
        amount->SetText(GCOptimize::X_IntToString(num));
    }
}

bool BoosterCarry::CarryItem::Toggle() {
    if (mCountLeft <= 0) return false;
    // Only the choice flips; the count stays, so choosing spends nothing.
    Prepare(!mSelected, mCountLeft);
    return true;
}

void BoosterCarry::OnCreate() {
    mBombItem = PrepareItem("BOMB");
    mRocketItem = PrepareItem("ROCKET");
    mWindlyItem = PrepareItem("WINDBALL");
}

BoosterCarry::CarryItem BoosterCarry::PrepareItem(std::string_view name) const {
    SceneObject* entry = Owner().Find(name);
    ShowMark(entry, {});
    if (auto* amount = BrulUIPrefs::FindCall<Label>(entry, "AMOUNT/TEXT")) amount->SetText("");
    return {.g = entry};
}

}  // namespace kw
