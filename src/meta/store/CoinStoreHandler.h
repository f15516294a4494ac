#pragma once

#include <string>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "meta/store/CoinStoreItem.h"

struct lua_State;

namespace kw {

// Sits beside the list of the store's scroll view. At the end of its first frame it makes a row for each offer of the
// table "store_list", and shows the short list.
class CoinStoreHandler : public Component {
    KW_TYPE(CoinStoreHandler, Component);

public:
    // The script module "CookyStore".
    static void Register(lua_State* L);

    // The row of that id in the store that started last; null when there is none, or none any more.
    static SceneObject* GetStoreItem(int id);

    // Four chosen offers, or all of them. Both scroll back to the top, and do nothing before the rows exist.
    void ShowLess();
    void ShowMore();

protected:
    void Start() override;

private:
    Routine Build();
    void AddRow(CoinStoreItem::StoreItem kind, int id, std::string name);
    void AddOffer(CoinStoreItem::StoreItem kind, int id);
    void ScrollToTop();

    static inline std::unordered_map<int, Ref<CoinStoreItem>> mItemsDic;
};

}  // namespace kw
