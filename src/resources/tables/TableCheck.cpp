#include "resources/tables/TableCheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Text.h"

namespace kw {
namespace {

constexpr char kListSeparator = '#';

// As the tables read a whole number: one sign at most, then digits and nothing else.
bool IsWhole(std::string_view cell) {
    if (cell.empty()) return true;
    const bool isNegative = cell.starts_with('-');
    if (isNegative || cell.starts_with('+')) cell.remove_prefix(1);
    if (cell.empty() || !std::ranges::all_of(cell, [](char c) { return c >= '0' && c <= '9'; })) return false;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    const std::uint64_t most = std::uint64_t{std::numeric_limits<std::int32_t>::max()} + (isNegative ? 1 : 0);
    return error == std::errc() && value <= most;
}

// As the tables read a decimal number, blanks around it included.
bool IsDecimal(std::string_view cell) {
    cell = Trim(cell);
    if (cell.empty()) return true;
    if (cell.starts_with('+')) cell.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return error == std::errc() && end == cell.data() + cell.size() && std::isfinite(value);
}

// The reason why a cell of that type is no number, if it is none.
std::string CellFault(std::string_view type, std::string_view cell) {
    const bool isList = type.ends_with("[]");
    const std::string_view element = isList ? type.substr(0, type.size() - 2) : type;
    const auto isValid = element == "int" ? IsWhole : element == "float" ? IsDecimal : nullptr;
    if (!isValid) return {};
    const std::vector<std::string_view> items = isList ? Split(cell, kListSeparator) : std::vector{cell};
    if (std::ranges::all_of(items, isValid)) return {};
    return element == "int" ? "which is no whole number from -2147483648 to 2147483647" : "which is no number";
}

}  // namespace

std::string RowFault(const RawConfig& config, std::span<const std::string_view> cells) {
    const bool isTyped = std::ranges::none_of(config.fields, [](const RawField& field) { return field.type.empty(); });
    if (isTyped && cells.size() != config.fields.size()) {
        return fmt::format("the row has {} cells, but the table has {} columns", cells.size(), config.fields.size());
    }
    for (std::size_t column = 0; column < cells.size(); ++column) {
        const RawField& field = config.fields[column];
        if (const std::string fault = CellFault(field.type, cells[column]); !fault.empty()) {
            return fmt::format("\"{}\" is \"{}\", {}", field.name, cells[column], fault);
        }
    }
    return {};
}

}  // namespace kw
