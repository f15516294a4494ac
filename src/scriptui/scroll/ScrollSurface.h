#pragma once

#include "script/LuaToVariables.h"

namespace kw {

// One slot of a pager. Late in the frame it tells its addon of a new page (`OnScrollChanged`) and of having become the
// slot nearest the centre (`OnScrollNearest`).
class ScrollSurface : public LuaToVariables {
    KW_TYPE(ScrollSurface, LuaToVariables);

public:
    // The page that it shows.
    int gid() const { return index_; }
    void SetGid(int page);

    bool GetIsNearest() const { return mIsNearest; }
    void SetIsNearest(bool nearest);

    // The first has the page reported again; the second drops a report that is pending.
    void ResetItem() { changed = true; }
    void WaitForCompletion() { changed = false; }

protected:
    void OnCreate() override;
    void LateUpdate() override;

private:
    int index_ = 0;
    bool mIsNearest = false;
    bool changed = false;
    bool nearestChanged = false;
};

}  // namespace kw
