#pragma once

#include <string>

namespace kw {

// Random player names, glued together from the syllables of a table that is loaded on first use. Without that table
// names are empty; when it has too few rows, asking for one throws.
class TidyAutoNamed {
public:
    // Two parts, joined by a dot.
    static std::string Get1(bool isBoy);

    // Two or three syllables, by weighted patterns.
    static std::string Get(bool isBoy);

    static bool IsNull();
};

}  // namespace kw
