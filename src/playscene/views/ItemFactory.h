#pragma once

#include "board/level/BlockDescription.h"

namespace kw {

class AbstractBlock;
class SceneObject;

namespace ItemFactory {

// A pooled item at the container's origin, sized for the board and given its data. It has neither a cell nor a level.
// Null for a type that has no item of its own, and when the pool cannot supply it.
AbstractBlock* Create(const BlockDescription& description, SceneObject& container);

}  // namespace ItemFactory
}  // namespace kw
