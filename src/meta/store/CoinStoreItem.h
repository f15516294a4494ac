#pragma once

#include <array>
#include <string_view>

#include "engine/scene/Component.h"

namespace kw {

class Label;
class LazyTexture;

// One row of the coin store. It shows the picture and the amounts of its offer; prices and buttons are the scripts'.
class CoinStoreItem : public Component {
    KW_TYPE(CoinStoreItem, Component);

public:
    enum class StoreItem { PackageItem, GoldItem, NoAdsItem, FreeAdsItem, HeadSpaceItem, ButtonItem };

    // A pooled row at the parent's origin, or null.
    static CoinStoreItem* Create(StoreItem kind, SceneObject& parent);

    // The picture of a coin amount or a pack; empty for any other id.
    static std::string_view GetUri(int packId);

    // Does nothing for an id that the store's table lacks.
    void SetData(int excelId);

protected:
    void OnCreate() override;

private:
    // A pack's coins, then its seven boosters.
    static constexpr int NUM = 8;

    struct Slot {
        Ref<SceneObject> object;
        Ref<LazyTexture> icon;
        Ref<Label> count;
    };

    void FillSlots(int coins, int boosters);

    StoreItem StoreType = StoreItem::GoldItem;
    Ref<LazyTexture> mItemGold;
    Ref<Label> mItemNumber;
    std::array<Slot, NUM> mSlots;
};

}  // namespace kw
