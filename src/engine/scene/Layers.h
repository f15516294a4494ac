#pragma once

#include <cstdint>
#include <string_view>

namespace kw {

// Layers group scene objects for cameras and hit tests. They have nothing to do with the drawing order.
namespace Layers {

inline constexpr int kUnknown = -1;
inline constexpr int kDefault = 0;
inline constexpr int kUi = 5;
inline constexpr int kCount = 32;

int FromName(std::string_view name);

// Empty for a layer that does not exist.
constexpr std::uint32_t Mask(int layer) {
    return layer >= 0 && layer < kCount ? 1u << layer : 0;
}

}  // namespace Layers

// The first key of the drawing order, back to front.
enum class SortingLayer : std::uint8_t {
    Background,
    Default,
    BlockShape,
    BlockEffect,
    FrontDecorative,
    Header,
    VeryFront,
    Collecting,
    HighTutorial,
    Dialog,
};

}  // namespace kw
