#include "resources/tables/TableCheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Text.h"
#include "resources/tables/Parser.h"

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

// Each kept row of a text, with the bytes from its first cell up to the next row's, or to the end.
class RowFinder final : public Parser {
public:
    struct Row {
        std::size_t begin, end;
        std::vector<std::string_view> cells;
    };

    RowFinder(std::string_view text, int titleRows) : mCopy(text), mTitleRowsLeft(titleRows) {
        Parse(mCopy);
        // The splitting leaves out an empty cell that ends the text, which reads as empty all the same.
        if (mIsLastRowKept && mCopy.ends_with('\t')) mRows.back().cells.emplace_back();
        for (std::size_t i = 0; i < mRows.size(); ++i) {
            mRows[i].end = i + 1 < mRows.size() ? mRows[i + 1].begin : mCopy.size();
        }
        std::erase_if(mRows, [](const Row& row) { return row.cells.empty(); });
    }

    std::vector<Row>& Rows() { return mRows; }

private:
    void AppendText(std::string_view cell) override {
        if (!mIsOpen) mRows.push_back({Offset(cell), 0, {}});
        mIsOpen = true;
        mOpenRow.push_back(cell);
    }

    // As the tables keep rows: after the titles, those with a character. The others stay as bounds.
    void AppendLine() override {
        std::vector<std::string_view> cells = std::exchange(mOpenRow, {});
        mIsLastRowKept = false;
        if (!std::exchange(mIsOpen, false)) return;
        if (mTitleRowsLeft > 0) {
            --mTitleRowsLeft;
            return;
        }
        if (std::ranges::all_of(cells, &std::string_view::empty)) return;
        mRows.back().cells = std::move(cells);
        mIsLastRowKept = true;
    }

    // A quoted cell starts at its quote.
    std::size_t Offset(std::string_view cell) const {
        const auto offset = static_cast<std::size_t>(cell.data() - mCopy.data());
        return offset > 0 && mCopy[offset - 1] == '"' && IsCellStart(offset - 1) ? offset - 1 : offset;
    }

    bool IsCellStart(std::size_t offset) const {
        return offset == 0 || mCopy[offset - 1] == '\n' || mCopy[offset - 1] == '\r' || mCopy[offset - 1] == '\t';
    }

    std::string mCopy;
    int mTitleRowsLeft;
    bool mIsOpen = false;
    bool mIsLastRowKept = false;
    std::vector<std::string_view> mOpenRow;
    std::vector<Row> mRows;
};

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

std::vector<FaultyRow> LeaveOutFaultyRows(const RawConfig& config, std::span<char> text, int titleRows) {
    const std::string_view original(text.data(), text.size());
    std::vector<FaultyRow> faulty;
    RowFinder finder(original, titleRows);
    for (RowFinder::Row& row : finder.Rows()) {
        std::string fault = RowFault(config, row.cells);
        if (fault.empty()) continue;
        const auto line = std::count(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(row.begin), '\n');
        faulty.push_back({static_cast<int>(line) + 1, std::move(fault)});
        // The line ends stay, so that no other row moves; a row made only of tabs is one that no reader keeps.
        const auto rowText = text.subspan(row.begin, row.end - row.begin);
        std::ranges::replace_if(
            rowText, [](char c) { return c != '\n' && c != '\r'; }, '\t');
    }
    return faulty;
}

}  // namespace kw
