/*
 * Compares a text with two joined prefixes without building the joined text.
 */
#include "foundation/GCOptimize.h"

#include <iterator>

namespace kw::GCOptimize {

bool StringCompare(std::string_view source, std::string_view target, int count, std::string_view extra,
                   int extraCount) {
    // Added in 64 bits, since two large counts could overflow an int. Once the lengths agree, the
    // prefix and suffix tests cover `source` exactly.
    if (std::int64_t{count} + extraCount != std::ssize(source)) return false;
    if (source.empty()) return true;
    if (count <= 0 || count > std::ssize(target) || extraCount < 0 || extraCount > std::ssize(extra)) return false;
    return source.starts_with(target.substr(0, count)) && source.ends_with(extra.substr(0, extraCount));
}

}  // namespace kw::GCOptimize
