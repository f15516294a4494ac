#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Json.h"

namespace kw {

// A value of a level file, read as forgivingly as the map editor writes: numbers may be quoted, and whatever is
// missing or of the wrong kind reads as nothing or as 0. A view: the parsed file must outlive it.
class TiledValue {
public:
    explicit TiledValue(const Json* json = nullptr) : mJson(json) {}

    explicit operator bool() const { return mJson != nullptr; }
    TiledValue operator[](std::string_view key) const;
    TiledValue At(int index) const;
    std::vector<TiledValue> Elements() const;
    // In the order of the file.
    std::vector<std::pair<std::string_view, TiledValue>> Members() const;

    std::string Text() const;
    // 0 unless the value is a whole number of 32 bits.
    int Integer() const;
    // The value when it is a whole number of 32 bits, as Integer() reads it.
    std::optional<int> Whole() const;
    // A ratio in hundredths, halves rounded to even.
    int Weight() const;

private:
    const Json* mJson;
};

}  // namespace kw
