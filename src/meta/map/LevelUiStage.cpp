/*
 * Spawns the ten nodes of a map page once, then lays the same nodes out again for whichever page
 * is asked for. `OnCreate` fills `radio` by index and leaves a null where a spawn failed, so the
 * other nodes keep their numbers. `SetLinePosition` takes the picture and the node positions from
 * one table row, so the two belong together.
 */
#include "meta/map/LevelUiStage.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/ui/SpriteWidget.h"
#include "foundation/BrulUITools.h"
#include "playscene/views/CameraSizer.h"
#include "resources/pools/PrefabPoolExtensions.h"
#include "resources/tables/MBRows.h"
#include "scriptui/widgets/LazyTexture.h"

namespace kw {
namespace {

constexpr int kStarsPerNode = 3;
constexpr int kCloudWidth = 900;

// The screen must hold this much of a page, which reaches a little beyond it so that no seam shows.
constexpr Vec2 kLeastShown{720, 420};
constexpr float kOverlap = 4;

}  // namespace

KW_DEFINE_TYPE(LevelUiStage) {
    type.Field("Container", &LevelUiStage::Container);
    type.Field("TexCloud", &LevelUiStage::TexCloud);
}

KW_DEFINE_TYPE(PathMarkGate) {
    type.Field("pointsList", &PathMarkGate::pointsList);
}

void LevelUiStage::OnCreate() {
    for (int i = 0; i < COUNT; ++i) {
        radio[i] = PrefabPoolExtensions::SpawnSceneObject(Container.Get(), "addons/cookies/RADIO");
        if (radio[i]) radio[i]->SetName(fmt::format("RADIO-{}", i + 1));
    }
    mTexLine1 = BrulUIPrefs::FindCall<LazyTexture>(&Owner(), "BOX-1");
    SetComeSoon(false);
}

void LevelUiStage::SetLinePosition(int index) {
    // All nodes are hidden first, so those beyond the end of a short path stay hidden, as do all
    // ten when the row is missing.
    for (const Ref<SceneObject>& node : radio) BrulUITools::SetActiveSelf(node.Get(), false);
    // Page 4 takes row 1, and page 7 takes row 2.
    const MBDataLvlpathList* row = MBDataLvlpathList::Find(index % 2 + 1);
    if (!row) return;

    if (mTexLine1) mTexLine1->SetFileUri(row->pngaddr);
    for (std::size_t i = 0; i < std::min(radio.size(), row->path.size()); ++i) {
        if (!radio[i]) continue;
        radio[i]->SetLocalPosition(Vec3(row->path[i].at(0), row->path[i].at(1), 0));
        radio[i]->SetActive(true);
    }

    if (!CameraSizer::main) return;
    // The smaller factor makes the least shown area fit in both directions. A design size of 716
    // by 1256 gives 720 / 720 = 1 and 1260 / 420 = 3, so the scale is 1.
    const Vec2 fit = (Vec2(CameraSizer::main->mDesignWidth, CameraSizer::main->mDesignHeight) + kOverlap) / kLeastShown;
    Owner().SetLocalScale(Vec3(std::min(fit.x, fit.y)));
}

void LevelUiStage::SetItemGainStar(int node, int stars) {
    if (node < 0 || node >= COUNT) throw std::out_of_range(fmt::format("a map page has no node {}", node));
    for (int star = 1; star <= kStarsPerNode; ++star) {
        // With `stars` at 2, the first two sprites get BIGSTAR-01 and the third BIGSTAR-02.
        auto* sprite = BrulUIPrefs::FindCall<SpriteWidget>(radio[node].Get(), fmt::format("STAR-3/{}", star));
        if (sprite) sprite->SetSpriteName(stars >= star ? "BIGSTAR-01" : "BIGSTAR-02");
    }
}

void LevelUiStage::SetComeSoon(bool show) {
    if (!TexCloud) return;
    TexCloud->SetActive(show);
    if (auto* cloud = TexCloud->GetComponent<LazyTexture>()) {
        cloud->SetFileUri("png/COME-SOON");
        cloud->SetWidth(kCloudWidth);
    }
}

}  // namespace kw
