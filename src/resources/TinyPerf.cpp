/*
 * Measures a scope's duration, logging it on destruction if a name was kept.
 */
#include "resources/TinyPerf.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "foundation/FWDebugUtil.h"

namespace kw {

TinyPerf::TinyPerf(std::string name, bool enable) {
    if (enable) m_name = std::move(name);
}

TinyPerf::~TinyPerf() {
    if (!m_name) return;
    const std::int64_t ns = GetTick() - m_tick;
    // One duration in three units, each rounded down: 2,500,000 ns logs "2ms(2500us,2500000ns)".
    FWDebugUtil::Log(fmt::format("Perf [{}] : {}ms({}us,{}ns)", *m_name, ns / 1'000'000, ns / 1000, ns));
}

std::int64_t TinyPerf::GetTick() {
    return Time::Nanoseconds();
}

}  // namespace kw
