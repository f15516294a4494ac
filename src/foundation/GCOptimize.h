#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/SceneObject.h"

// Lookups and texts that allocate nothing, for code that runs per frame or per item.
namespace kw::GCOptimize {

// Null for a missing object too.
template <class T>
T* X_GetComponent(const SceneObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

// The value under `key`, or a default-made one when there is none.
template <class Map, class Key>
typename Map::mapped_type X_TryGetValue(const Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

// Every such text fits inside the string object itself.
inline std::string X_IntToString(std::int32_t value) {
    return std::to_string(value);
}

// Keeps only the low 32 bits.
inline std::string X_LongToString(std::int64_t value) {
    return X_IntToString(static_cast<std::int32_t>(value));
}

// Whether `source` is the first `count` characters of `target` followed by the first `extraCount` of `extra`. A
// non-empty source needs a positive `count`, and counts beyond their texts match nothing.
bool StringCompare(std::string_view source, std::string_view target, int count, std::string_view extra, int extraCount);

}  // namespace kw::GCOptimize
