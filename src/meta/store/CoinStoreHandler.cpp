#include "meta/store/CoinStoreHandler.h"

#include <array>
#include <utility>

#include "foundation/BrulUITools.h"
#include "resources/tables/MBRows.h"
#include "scriptui/scroll/KeshUIScrollObjects.h"

namespace kw {
namespace {

using enum CoinStoreItem::StoreItem;

constexpr int HeadFill = 91000;
constexpr int ButtonFill = 92000;
constexpr int FreeADS = 11000;
constexpr int NoADS = 11006;
constexpr std::array PackIDArray{11007, 11008, 11009, 11010, 11011};
constexpr std::array GoldIDArray{11001, 11002, 11003, 11004, 11005};
constexpr std::array GoodIDArray{FreeADS, 11009, 11001, 11004};

// From the middle of one row to that of the next.
constexpr float kHeaderStep = 70;
constexpr float kFreeStep = 162;
constexpr float kPackStep = 220;
constexpr float kAfterPacksStep = 192;
constexpr float kGoldStep = 132;
constexpr float kFooterStep = 128;
constexpr std::array<float, GoodIDArray.size()> kShortListSteps{kFreeStep, kAfterPacksStep, kGoldStep, 122};

// Shows rows from the top down. One that is missing takes no place.
struct Column {
    float y = 0;

    // Whether the row is there.
    bool Place(int id, float stepBefore, float stepAfter) {
        SceneObject* row = CoinStoreHandler::GetStoreItem(id);
        if (!row) return false;
        row->SetLocalScale(Vec3(1));
        row->SetLocalPosition({0, y - stepBefore, 0});
        row->SetActive(true);
        y -= stepBefore + stepAfter;
        return true;
    }
};

}  // namespace

KW_DEFINE_TYPE(CoinStoreHandler) {}

SceneObject* CoinStoreHandler::GetStoreItem(int id) {
    const auto found = mItemsDic.find(id);
    return found != mItemsDic.end() && found->second ? &found->second->Owner() : nullptr;
}

void CoinStoreHandler::Start() {
    mItemsDic.clear();
    StartRoutine(Build());
}

Routine CoinStoreHandler::Build() {
    co_yield kEndOfFrame;
    AddRow(HeadSpaceItem, HeadFill, "cost-pack-0");
    AddRow(ButtonItem, ButtonFill, "cost-pack-92000");
    AddRow(FreeAdsItem, FreeADS, "cost-pack-11000");
    for (const int id : PackIDArray) AddOffer(PackageItem, id);
    AddOffer(NoAdsItem, NoADS);
    for (const int id : GoldIDArray) AddOffer(GoldItem, id);
    ShowLess();
}

void CoinStoreHandler::AddRow(CoinStoreItem::StoreItem kind, int id, std::string name) {
    CoinStoreItem* row = CoinStoreItem::Create(kind, Owner());
    if (!row) return;
    row->Owner().SetName(std::move(name));
    row->Owner().SetLocalScale(Vec3(1));
    row->SetData(id);
    mItemsDic.try_emplace(id, row);
}

void CoinStoreHandler::AddOffer(CoinStoreItem::StoreItem kind, int id) {
    if (const MBDataStoreList* offer = MBDataStoreList::Find(id)) AddRow(kind, id, offer->cost);
}

void CoinStoreHandler::ShowLess() {
    if (mItemsDic.empty()) return;
    for (const auto& [id, row] : mItemsDic) BrulUITools::SetActiveSelf(GetStoreItem(id), false);

    Column column;
    column.Place(HeadFill, 0, kHeaderStep);
    for (std::size_t i = 0; i < GoodIDArray.size(); ++i) column.Place(GoodIDArray[i], 0, kShortListSteps[i]);
    column.Place(ButtonFill, 0, 0);
    ScrollToTop();
}

void CoinStoreHandler::ShowMore() {
    if (mItemsDic.empty()) return;
    Column column;
    column.Place(HeadFill, 0, kHeaderStep);
    column.Place(FreeADS, 0, kFreeStep);
    for (const int id : PackIDArray) column.Place(id, 0, kPackStep);

    // From here on each row is measured from the one above. The first after the packs clears the last pack, also when
    // the no-ads offer is missing and a coin row comes first: at a coin row's own step it would cover half the pack.
    column.y += kPackStep;
    float step = kAfterPacksStep;
    if (column.Place(NoADS, step, 0)) step = kGoldStep;
    for (const int id : GoldIDArray) {
        if (column.Place(id, step, 0)) step = kGoldStep;
    }
    column.Place(ButtonFill, kFooterStep, 0);
    ScrollToTop();
}

void CoinStoreHandler::ScrollToTop() {
    if (auto* list = Owner().GetComponent<KeshUIScrollObjects>()) list->ResetPosition(true);
}

}  // namespace kw
