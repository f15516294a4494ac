#pragma once

#include <cstdint>

namespace kw {

// How often this process has called operator new.
std::int64_t AllocationCount();

}  // namespace kw
