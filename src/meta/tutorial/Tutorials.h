#pragma once

#include <memory>

#include "meta/tutorial/TutorialBase.h"

namespace kw {

// A new tutorial, or null for a level that has none. The level's file and its dialogue graph are made to fit it.
std::shared_ptr<TutorialBase> GetTutorialForLevel(int levelNo);

}  // namespace kw
