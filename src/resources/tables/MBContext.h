#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resources/tables/RawTable.h"

namespace kw {

// Turns the lines of a table into typed rows. An instance reads the cells of one line; `m` is a position in the list of
// column names that it was made with. A column that the table lacks reads as empty.
class MBContext {
public:
    // Replaces the rows of the typed table of that name. False when there is no such table.
    static bool Load(std::string_view name, const RawTable& tb);

    // As `Parser::ParseInt`, except that four characters of which the first is a letter are a character code, with the
    // first in the highest byte.
    static int ParseInt(std::string_view text);

    MBContext(const FieldSet& fields, std::span<const std::string_view> names);

    void MoveTo(RawLine line) { mRawLine = line; }

    int GetInt32(size_t m) const { return ParseInt(GetData(m)); }
    std::string GetString(size_t m) const { return Parser::MakeNewline(GetData(m)); }

    // The pieces of one cell, which '#' separates, or the whole cells of all columns of a repeated name.
    std::vector<int> GetArrayInt32(size_t m) const;
    std::vector<std::string> GetArrayString(size_t m) const;

    // One list for each column of a repeated name.
    std::vector<std::vector<int>> GetMultiArrayInt32(size_t m) const;

private:
    std::string_view GetData(size_t m) const;
    std::vector<std::string_view> GetItems(size_t m) const;

    std::vector<std::vector<size_t>> mapping;  // the columns that bear each name
    RawLine mRawLine;
};

}  // namespace kw
