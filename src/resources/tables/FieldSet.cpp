/*
 * Maps column names to positions by a linear search that keeps repeated names.
 */
#include "resources/tables/FieldSet.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace kw {

FieldSet FieldSet::FromTitle(std::string_view text) {
    const std::string_view title = text.substr(0, text.find_first_of("\r\n"));
    // Cells are one more than tabs: two tabs give 3 columns, and an empty text gives 1.
    return FieldSet(std::vector<std::string>(static_cast<size_t>(std::ranges::count(title, '\t')) + 1));
}

std::vector<size_t> FieldSet::Find(std::string_view name) const {
    std::vector<size_t> columns;
    // Nameless columns hold an empty name, so without this an empty search would match all of
    // them.
    if (name.empty()) return columns;
    for (size_t i = 0; i < mNames.size(); ++i) {
        if (mNames[i] == name) columns.push_back(i);
    }
    return columns;
}

std::vector<size_t> FieldSet::operator[](std::string_view name) const {
    std::vector<size_t> columns = Find(name);
    if (columns.empty()) throw std::out_of_range(fmt::format("the table has no column named \"{}\"", name));
    return columns;
}

}  // namespace kw
