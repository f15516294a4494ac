/*
 * Turns a cell description into an item from the prefab pool. Create finds the table row whose
 * range holds the type, spawns that row's template, resets its scale and rotation, and lets the
 * row's setter pass on what the item needs from the description. The item leaves here without a
 * cell or a level, which BoardUi supplies. A new kind of item needs a row in kRows, and a setter
 * if it depends on the description.
 */
#include "playscene/views/ItemFactory.h"

#include <algorithm>
#include <string_view>

#include "board/blocks/SolidColorItem.h"
#include "items/multicell/DollToy5Item.h"
#include "items/multicell/JarCameraItem.h"
#include "items/multicell/PuppetToyItem.h"
#include "items/multicell/SandCastleItem.h"
#include "items/obstacles/BalloonItem.h"
#include "items/obstacles/CoconutItem.h"
#include "items/obstacles/ColoredCactusItem.h"
#include "items/obstacles/DriftBottleItem.h"
#include "items/obstacles/DyeingMimicItem.h"
#include "items/obstacles/JapanDollsToyItem.h"
#include "items/obstacles/LawnmowerItem.h"
#include "items/obstacles/PaperPlaneItem.h"
#include "items/obstacles/SnowGlobeItem.h"
#include "items/obstacles/SpreadingItems.h"
#include "items/obstacles/VaseToyItem.h"
#include "items/obstacles/WoodItems.h"
#include "items/powerups/RotorRocketItem.h"
#include "items/powerups/WindBallItem.h"
#include "playscene/views/BoardFooter.h"
#include "resources/pools/PrefabPoolExtensions.h"

namespace kw::ItemFactory {
namespace {

using enum BlockType;
using DataSetter = void (*)(AbstractBlock&, const BlockDescription&);

// Calls `Item::SetData` with the named fields of the description.
template <class Item, auto... Field>
void SetData(AbstractBlock& item, [[maybe_unused]] const BlockDescription& description) {
    // The pack becomes the argument list: with kType and kLayers this calls
    // SetData(description.mType, description.mLayerCount), and with no fields it calls SetData().
    // The cast is to a reference, so a template whose component is of another class throws
    // std::bad_cast.
    dynamic_cast<Item&>(item).SetData(description.*Field...);
}

void SetRocketDirection(AbstractBlock& item, const BlockDescription& description) {
    // True for Rotor, the row rocket, and false for RotorVertical, in line with
    // BoardUi::CreateRotorRocket.
    dynamic_cast<RotorRocketItem&>(item).SetRocketDirection(description.mType == Rotor);
}

// Pointers to members, short enough to name a setter's fields within a table row.
constexpr auto kType = &BlockDescription::mType;
constexpr auto kDegree = &BlockDescription::mDegree;
constexpr auto kLayers = &BlockDescription::mLayerCount;

// What takes the board's zoom: the item's object, or only its ParentContainer.
enum class Zoomed { Object, Picture };

// The types from `first` to `last` share a template.
struct Row {
    // Both ends belong to the range, so a single type stands in both places. A range relies on the
    // order of BlockType: Toy5 has a template of its own, which is why Toy1 to Toy4 and Toy6 to
    // Toy7 are separate rows.
    BlockType first;
    BlockType last;
    std::string_view file;
    // Null where the description adds nothing, as for the bomb and the combos. WindBallAndRocket
    // gets its colour later, in BoardUi::CreateComboItem.
    DataSetter setData = nullptr;
    // With Picture the item's own object keeps its scale and rotation, and the template must have
    // a ParentContainer.
    Zoomed zoomed = Zoomed::Object;
};

// clang-format off
constexpr Row kRows[] = {
    {SolidColor1, SolidColor6, "Game/SolidColorItem", SetData<SolidColorItem, kType>},

    // Power-ups and combos.
    {Rotor, RotorVertical, "Game/RotorRocketItem", SetRocketDirection},
    {Bomb, Bomb, "Game/BombItem"},
    {WindBall1, WindBall6, "Game/WindBallItem", SetData<WindBallItem, kType>},
    {WindBallAndRocket, WindBallAndRocket, "Game/WindBallAndRocketItem"},
    {WindBallAndBomb, WindBallAndBomb, "Game/WindBallAndBombItem"},
    {DoubleWindBall, DoubleWindBall, "Game/DoubleWindBallItem"},
    {DoubleBomb, DoubleBomb, "Game/DoubleBombItem"},
    {DoubleRocket, DoubleRocket, "Game/DoubleRocketItem"},
    {RocketAndBomb, RocketAndBomb, "Game/RocketAndBombItem"},

    // Obstacles.
    {LegoBlock, LegoBlock, "Game/WoodLegoItem", SetData<WoodLegoItem>},
    {WoodStrip, WoodStrip, "Game/WoodStripItem", SetData<WoodStripItem>},
    {Vase, Vase, "Game/VaseToyItem", SetData<VaseToyItem>},
    {Coconut, Coconut, "Game/CoconutItem", SetData<CoconutItem>},
    {SnowGlobe, SnowGlobe, "Game/SnowGlobeItem", SetData<SnowGlobeItem>},
    {DriftBottle, DriftBottle, "Game/DriftBottleItem", SetData<DriftBottleItem>},
    {JapanDollsToy, JapanDollsToy, "Game/JapanDollsToyItem", SetData<JapanDollsToyItem>},
    {Balloon, Balloon, "Game/BalloonItem", SetData<BalloonItem>},
    {YellowBalloon, OrangeBalloon, "Game/ColoredBalloonItem", SetData<ColoredBalloonItem, kType>},
    {YellowCactus, OrangeCactus, "Game/ColoredCactusItem", SetData<ColoredCactusItem, kType, kLayers>},
    {Ice, Ice, "Game/IceCubeItem", SetData<IceBlockItem>},
    {SuperIce, SuperIce, "Game/PenguinItem", SetData<PenguinItem>},
    {MimicToy, MimicToy, "Game/MimicToyItem", SetData<DyeingMimicItem>, Zoomed::Picture},
    {PaperPlane, PaperPlane, "Game/PaperPlaneItem", SetData<PaperPlaneItem>},
    {ColoredLawnmower, OrangeLawnmower, "Game/LawnmowerItem", SetData<LawnmowerItem, kType, kDegree>},

    // Toys and large items.
    {Toy1, Toy4, "Game/PuppetToyItem", SetData<PuppetToyItem, kType>},
    {Toy5, Toy5, "Game/BigDollToy5Item", SetData<DollToy5Item>},
    {Toy6, Toy7, "Game/PuppetToyItem", SetData<PuppetToyItem, kType>},
    {JarInbox, JarInbox, "Game/Jar2InboxItem"},
    {JarCameraBlock, JarCameraBlock, "Game/Jar2CameraItem", SetData<JarCameraItem>},
    {SandCastleBlock, SandCastleBlock, "Game/SandCastleItem", SetData<SandCastleItem>},
    {Magent1x1, Magent1x1, "Game/MagnetToyItem"},
    {EasterEgg, EasterEgg, "Game/EasterEggItem"},
    {DuckGenerator, DuckGenerator, "Game/DuckPatItem"},
};
// clang-format on

}  // namespace

AbstractBlock* Create(const BlockDescription& description, SceneObject& container) {
    // The first matching row wins, so ranges should not overlap.
    const Row* row = std::ranges::find_if(kRows, [&](const Row& each) {
        return BlockTypeExtension::IsBetween(description.mType, each.first, each.last);
    });
    // A type without a row, such as Empty, makes no item, and callers have to expect the null.
    if (row == std::end(kRows)) return nullptr;
    auto* item = PrefabPoolExtensions::Spawn<AbstractBlock>(&container, row->file);
    if (!item) return nullptr;

    SceneObject& zoomed = row->zoomed == Zoomed::Picture ? *item->ParentContainer : item->Owner();
    // A pooled item can come back with the scale and rotation of its last use, so both are set at
    // each spawn.
    zoomed.SetLocalScale(Vec3(BoardFooter::zoomTree));
    zoomed.SetRotation({});
    item->AfterPoolInit();
    // The setter runs after AfterPoolInit, so that the description has the last word on the item's
    // state.
    if (row->setData) row->setData(*item, description);
    return item;
}

}  // namespace kw::ItemFactory
