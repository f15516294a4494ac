#pragma once

#include <cstdlib>

#include "engine/core/Text.h"

namespace kw {

// Random tests are short and the same every time, unless the environment asks for more or for another seed.
inline int NumberFromEnvironment(const char* name, int usual) {
    const char* text = std::getenv(name);
    return text ? ParseNumber<int>(text).value_or(usual) : usual;
}

}  // namespace kw
