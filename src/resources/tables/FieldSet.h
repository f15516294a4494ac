#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

// The columns of a table. One name may be given to several columns; those taken from a title line have none.
class FieldSet {
public:
    FieldSet() = default;
    explicit FieldSet(std::vector<std::string> names) : mNames(std::move(names)) {}

    // As many nameless columns as the first line of the text has cells. Quotes are not considered.
    static FieldSet FromTitle(std::string_view text);

    size_t Count() const { return mNames.size(); }
    // The positions of the columns of that name, in order.
    std::vector<size_t> Find(std::string_view name) const;
    // The same, but throws when there is none.
    std::vector<size_t> operator[](std::string_view name) const;

private:
    std::vector<std::string> mNames;
};

}  // namespace kw
