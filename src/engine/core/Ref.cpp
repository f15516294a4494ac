#include "engine/core/Ref.h"

#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Error.h"

namespace kw {
namespace {

// Taken by one thread at a time: objects are made and destroyed on threads other than the main one too, as when the
// packer checks levels on all of its threads.
struct Counters {
    std::mutex mutex;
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
    const std::lock_guard lock(counters.mutex);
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
    Counters& counters = TheCounters();
    const std::lock_guard lock(counters.mutex);
    counters.unused.push_back(std::exchange(mGeneration, nullptr));
}

}  // namespace kw
