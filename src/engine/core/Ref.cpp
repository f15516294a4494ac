#include "engine/core/Ref.h"

#include <deque>
#include <utility>
#include <vector>

#include "engine/core/Error.h"

namespace kw {
namespace {

struct Counters {
    std::deque<std::uint32_t> all;
    std::vector<std::uint32_t*> unused;
};

// Never freed: static Refs and Tracked objects read their counters during static destruction.
Counters& TheCounters() {
    static Counters& counters = *new Counters;
    return counters;
}

}  // namespace

MissingReference::MissingReference(const std::type_info& pointerType)
    : std::runtime_error("use of a missing or destroyed " + ReadableName(pointerType)) {}

Tracked::Tracked() {
    Counters& counters = TheCounters();
    if (counters.unused.empty()) {
        mGeneration = &counters.all.emplace_back(0);
    } else {
        mGeneration = counters.unused.back();
        counters.unused.pop_back();
    }
}

void Tracked::Expire() {
    if (!mGeneration) return;
    ++*mGeneration;
    TheCounters().unused.push_back(std::exchange(mGeneration, nullptr));
}

}  // namespace kw
