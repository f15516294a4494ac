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

    // Rows are found by bisection, so one out of order can hide others as well as itself. Both forms of a table say
    // so in these words, once for each row that does not ascend.
    static void LogUnorderedId(std::string_view table, int id, int previousId);
};

}  // namespace kw
