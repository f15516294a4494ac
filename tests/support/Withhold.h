#pragma once

#include <string_view>

#include <gtest/gtest.h>

#include "resources/PkgBundleMgr.h"
#include "support/LogRecorder.h"

namespace kw {

// Makes an asset that nothing has loaded yet unloadable. A pool that is asked for it logs "failed load asset", once.
inline void Withhold(std::string_view file, LogRecorder& log) {
    PkgBundleMgr::GetAssetInfo(file).Commit(nullptr);
    EXPECT_EQ(log.TakeErrors("Commit null"), 1);
}

}  // namespace kw
