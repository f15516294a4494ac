#include "playscene/views/ItemFactory.h"

#include <algorithm>
#include <string_view>

#include "board/blocks/SolidColorItem.h"
#include "playscene/views/BoardFooter.h"
#include "resources/pools/PrefabPoolExtensions.h"

namespace kw::ItemFactory {
namespace {

using enum BlockType;
using DataSetter = void (*)(AbstractBlock&, const BlockDescription&);

// Calls `Item::SetData` with the named fields of the description.
template <class Item, auto... Field>
void SetData(AbstractBlock& item, [[maybe_unused]] const BlockDescription& description) {
    dynamic_cast<Item&>(item).SetData(description.*Field...);
}

constexpr auto kType = &BlockDescription::mType;

// What takes the board's zoom: the item's object, or only its ParentContainer.
enum class Zoomed { Object, Picture };

// The types from `first` to `last` share a template.
struct Row {
    BlockType first;
    BlockType last;
    std::string_view file;
    DataSetter setData = nullptr;
    Zoomed zoomed = Zoomed::Object;
};

// clang-format off
constexpr Row kRows[] = {
    {SolidColor1, SolidColor6, "Game/SolidColorItem", SetData<SolidColorItem, kType>},

    // Power-ups and combos.

    // Obstacles.

    // Toys and large items.
};
// clang-format on

}  // namespace

AbstractBlock* Create(const BlockDescription& description, SceneObject& container) {
    const Row* row = std::ranges::find_if(kRows, [&](const Row& each) {
        return BlockTypeExtension::IsBetween(description.mType, each.first, each.last);
    });
    if (row == std::end(kRows)) return nullptr;
    auto* item = PrefabPoolExtensions::Spawn<AbstractBlock>(&container, row->file);
    if (!item) return nullptr;

    SceneObject& zoomed = row->zoomed == Zoomed::Picture ? *item->ParentContainer : item->Owner();
    zoomed.SetLocalScale(Vec3(BoardFooter::zoomTree));
    zoomed.SetRotation({});
    item->AfterPoolInit();
    if (row->setData) row->setData(*item, description);
    return item;
}

}  // namespace kw::ItemFactory
