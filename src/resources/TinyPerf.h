#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kw {

// A stopwatch that, when enabled, logs its name and the elapsed time at the end of its scope.
class TinyPerf {
public:
    explicit TinyPerf(std::string name, bool enable = true);
    TinyPerf(const TinyPerf&) = delete;
    TinyPerf& operator=(const TinyPerf&) = delete;
    ~TinyPerf();

    // Nanoseconds from an arbitrary origin.
    static std::int64_t GetTick();

private:
    std::optional<std::string> m_name;
    std::int64_t m_tick = GetTick();
};

}  // namespace kw
