#pragma once

#include <array>
#include <utility>

#include "board/Board.h"

namespace kw {

// Each busy counter of a board, the tap lock first, with the words that a failure names it by.
inline std::array<std::pair<const char*, int>, 7> BusyCounts(const BusyCounters& busy) {
    return {{
        {"tap lock", busy.mBlockerCountLeft.Count()},
        {"mechanic animations", busy.mMechanicAnimation.Count()},
        {"stats animations", busy.mStatsAnimation.Count()},
        {"falls", busy.mFallCounter.Count()},
        {"gravity pauses", busy.mFallBlockerCounter.Count()},
        {"filling blockers", busy.mFillingBlockerCounter.Count()},
        {"shuffle blockers", busy.mShuffleBlocker.Count()},
    }};
}

}  // namespace kw
