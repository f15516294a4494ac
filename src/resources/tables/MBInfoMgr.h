#pragma once

#include <functional>
#include <string_view>

namespace kw {

class RawTable;

// Binds the name of a table to its row type.
struct MBInfo {
    std::string_view name;
    std::function<void(const RawTable&)> load;  // fills the row type's view
};

class MBInfoMgr {
public:
    static const MBInfo* Find(std::string_view name);
};

}  // namespace kw
