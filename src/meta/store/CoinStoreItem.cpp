/*
 * Spawns a store row from the template of its kind and fills it from the store's table. `OnCreate`
 * looks up the widgets that the row's kind has and leaves the other references null, and `SetData`
 * then fills what was found. So the same call serves rows that have neither a picture nor amounts.
 */
#include "meta/store/CoinStoreItem.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/ui/text/Label.h"
#include "foundation/BrulUITools.h"
#include "resources/pools/PrefabPoolExtensions.h"
#include "resources/tables/MBRows.h"
#include "scriptui/widgets/LazyTexture.h"

namespace kw {
namespace {

using BrulUIPrefs::FindCall;

// In the order of `StoreItem`.
constexpr std::array kTemplates{
    "addons/cookies/StoreItem",   "addons/cookies/GoldBuyItem",   "addons/cookies/NoADSItem",
    "addons/cookies/FreeADSItem", "addons/cookies/HeadSpaceItem", "addons/cookies/StoreButtonItem",
};

struct OfferPicture {
    int id;
    std::string_view uri;
};

constexpr OfferPicture kPictures[] = {
    {11001, "addons/textures/STORE-02"},      {11002, "addons/textures/STORE-03"},
    {11003, "addons/textures/STORE-04"},      {11004, "addons/textures/STORE-05"},
    {11005, "addons/textures/STORE-06"},      {11007, "addons/textures/STORE-PACK-01"},
    {11008, "addons/textures/STORE-PACK-02"}, {11009, "addons/textures/STORE-PACK-03"},
    {11010, "addons/textures/STORE-PACK-04"}, {11011, "addons/textures/STORE-PACK-05"},
};

// From slot 1 on.
constexpr std::array BoosterIconUri{
    "png/QRZ-ITEM-YOYO", "png/QRZ-ITEM-HAMMER", "png/QRZ-ITEM-PINATA",   "png/QRZ-ITEM-RAYGUN",
    "png/QRZ-ITEM-BOMB", "png/QRZ-ITEM-ROCKET", "png/QRZ-ITEM-WINDBALL",
};

void ShowAmount(const Ref<Label>& label, int amount) {
    if (label) label->SetText(fmt::format("x{}", amount));
}

}  // namespace

KW_DEFINE_TYPE(CoinStoreItem) {
    type.Field("StoreType", &CoinStoreItem::StoreType);
}

// The kind's number is the index into `kTemplates`: `GoldItem` is 1 and spawns GoldBuyItem. A new
// kind needs its template at the same place, and `at` throws if the list is too short.
CoinStoreItem* CoinStoreItem::Create(StoreItem kind, SceneObject& parent) {
    return PrefabPoolExtensions::Spawn<CoinStoreItem>(&parent, kTemplates.at(static_cast<int>(kind)));
}

std::string_view CoinStoreItem::GetUri(int packId) {
    const OfferPicture* picture = std::ranges::find(kPictures, packId, &OfferPicture::id);
    return picture == std::end(kPictures) ? "" : picture->uri;
}

void CoinStoreItem::OnCreate() {
    // The branch goes by the row's own `StoreType`, not by the kind passed to `Create`, so the
    // template has to carry the right one.
    if (StoreType == StoreItem::GoldItem) {
        mItemNumber = FindCall<Label>(&Owner(), "TEXT");
        mItemGold = FindCall<LazyTexture>(&Owner(), "Buy/SCALE/GOLD");
    } else if (StoreType == StoreItem::PackageItem) {
        mItemGold = FindCall<LazyTexture>(&Owner(), "SCALE/PACK");
        for (int i = 0; i < NUM; ++i) {
            // The slots run from Item-0 to Item-7, and stay hidden until `FillSlots` decides.
            SceneObject* slot = Owner().Find(fmt::format("Item-{}", i));
            mSlots[i] = {slot, FindCall<LazyTexture>(slot, "GOLD"), FindCall<Label>(slot, "TEXT")};
            BrulUITools::SetActiveSelf(slot, false);
        }
    }
}

void CoinStoreItem::SetData(int excelId) {
    const MBDataStoreList* offer = MBDataStoreList::Find(excelId);
    if (!offer) return;
    if (mItemGold) {
        mItemGold->SetFileUri(GetUri(excelId));
        mItemGold->MakePixelPerfect();
    }
    ShowAmount(mItemNumber, offer->addGold);
    FillSlots(offer->addGold, offer->addItem);
}

// Slot 0 is for the coins and keeps the icon it has; slot i takes icon i - 1. With 5000 coins and
// 2 boosters, slot 0 reads x5000 and the seven others x2. With no boosters all slots are hidden,
// the coins too.
void CoinStoreItem::FillSlots(int coins, int boosters) {
    for (int i = 0; i < NUM; ++i) {
        const Slot& slot = mSlots[i];
        if (i > 0 && slot.icon) slot.icon->SetFileUri(BoosterIconUri[i - 1]);
        ShowAmount(slot.count, i == 0 ? coins : boosters);
        BrulUITools::SetActiveSelf(slot.object.Get(), boosters > 0);
    }
}

}  // namespace kw
