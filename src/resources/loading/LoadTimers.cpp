/*
 * Logs the milliseconds between a scope's construction and its destruction, if warnings are
 * enabled at its end.
 */
#include "resources/loading/LoadTimers.h"

#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"

namespace kw {

ABStackWrap::~ABStackWrap() {
    if (!AssetBundleUri::mIsWarnEnable) return;
    // `foo` is read only here, so the line names the last step that was set.
    FWDebugUtil::Log("Large Asset : {0}ms, {1}, {2}", Time::TicksSince(mTick), foo, mName);
}

Welm3ReqFoo::~Welm3ReqFoo() {
    if (!AssetBundleUri::mIsWarnEnable) return;
    FWDebugUtil::Log("Big Package Request : {0}ms, {1}, {2}", Time::TicksSince(mTick), mKind, mName);
}

}  // namespace kw
