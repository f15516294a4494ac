/*
 * Gives the game's own names to object layers, which are looked up by name, and to sorting layers,
 * which are compile-time constants.
 */
#pragma once

#include <cstdint>

#include "engine/scene/Layers.h"

// The layers and sorting layers that the game puts things on.
namespace kw::LayerManager {

inline const int UI = Layers::FromName("UI");
inline const int Player = Layers::FromName("Player");
inline const int Default = Layers::FromName("Default");
// A mask, while the three above are layer numbers; one cannot stand in for the other.
inline const std::uint32_t BlocksMask = Layers::Mask(Layers::FromName("Blocks"));

// The one alias here whose name differs from its enumerator.
inline constexpr SortingLayer Borders = SortingLayer::Background;
inline constexpr SortingLayer BlockShape = SortingLayer::BlockShape;
inline constexpr SortingLayer BlockEffect = SortingLayer::BlockEffect;
inline constexpr SortingLayer FrontDecorative = SortingLayer::FrontDecorative;
inline constexpr SortingLayer Header = SortingLayer::Header;
inline constexpr SortingLayer VeryFront = SortingLayer::VeryFront;
inline constexpr SortingLayer Collecting = SortingLayer::Collecting;
inline constexpr SortingLayer HighTutorial = SortingLayer::HighTutorial;

}  // namespace kw::LayerManager
