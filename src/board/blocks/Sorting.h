#pragma once

#include <string_view>

#include "engine/scene/Layers.h"

namespace kw {

class Renderer;
class SceneObject;

// A place in the drawing order.
struct Sorting {
    static Sorting Of(const Renderer& renderer);
    void ApplyTo(Renderer& renderer) const;
    // To the renderer at that path, if there is one.
    void ApplyTo(const SceneObject& parent, std::string_view path) const;

    // That much further to the front, in the same layer.
    constexpr Sorting operator+(int orders) const { return {LayerId, Order + orders}; }
    bool operator==(const Sorting&) const = default;

    SortingLayer LayerId = SortingLayer::Default;
    int Order = 0;
};

namespace DefinedSorting {

inline constexpr Sorting WindBallExplode{SortingLayer::VeryFront, 1650};
inline constexpr Sorting ToySorting{SortingLayer::VeryFront, 2650};
inline constexpr Sorting Collecting{SortingLayer::Collecting, 50};
inline constexpr Sorting SpecialCombo{SortingLayer::FrontDecorative, 2200};
inline constexpr Sorting IceSpread{SortingLayer::FrontDecorative, 500};
inline constexpr Sorting BlockShape{SortingLayer::BlockShape, 2200};
inline constexpr Sorting Borders{SortingLayer::Background, 20};
inline constexpr Sorting GoalTutorial{SortingLayer::Header, 100};

// Of an item at rest: each row draws over the one below.
constexpr Sorting GetBlockSorting(int row) {
    return {SortingLayer::BlockShape, 200 * row + 400};
}
// Of an item that a tutorial highlights.
constexpr Sorting GetTutorialSorting(int row) {
    return {SortingLayer::Header, GetBlockSorting(row).Order};
}

}  // namespace DefinedSorting
}  // namespace kw
