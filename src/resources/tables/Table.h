#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "resources/tables/FieldSet.h"

namespace kw {

// A table whose cells are strings of their own. Rows are those of a RawTable, filled up with empty cells.
class Table {
public:
    using Line = std::vector<std::string>;

    FieldSet Fields;
    std::vector<Line> Lines;
    bool IgnoreTitle = true;

    // Reads `uri` + ".txt". False when there is no such file.
    bool LoadText(std::string_view uri);
    void LoadBytes(std::string_view bytes);

    // Throws when there is no such row.
    const Line& operator[](size_t row) const { return Lines.at(row); }
};

}  // namespace kw
