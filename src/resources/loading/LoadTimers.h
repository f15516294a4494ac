#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Time.h"

// Scopes that log how long a load took, while `AssetBundleUri::mIsWarnEnable` is on. Their texts must outlive them.
namespace kw {

// Around a synchronous load.
class ABStackWrap {
public:
    // The step that the load has reached.
    static inline const char* foo = "";

    ABStackWrap(std::string_view abName, const char* label) : mName(abName) { foo = label; }
    ~ABStackWrap();

private:
    std::string_view mName;
    std::int32_t mTick = Time::TickCount();
};

// Around one step of a request.
class Welm3ReqFoo {
public:
    Welm3ReqFoo(std::string_view reqName, std::string_view kind) : mName(reqName), mKind(kind) {}
    ~Welm3ReqFoo();

private:
    std::string_view mName;
    std::string_view mKind;
    std::int32_t mTick = Time::TickCount();
};

}  // namespace kw
