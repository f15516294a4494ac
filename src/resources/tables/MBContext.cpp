/*
 * Reads table cells as numbers, strings and lists. Load looks up the typed table by name and runs
 * its loader on the raw table. A context resolves its column names to positions once, and MoveTo
 * then picks the line that the getters read. How a list is read depends on the number of columns
 * that bear the name: one column holds all items in a single cell, several hold one item each.
 */
#include "resources/tables/MBContext.h"

#include <locale.h>
#include <wctype.h>
#include <algorithm>
#include <optional>

#include "engine/core/Error.h"
#include "engine/core/Text.h"
#include "engine/core/Utf8.h"
#include "foundation/FWDebugUtil.h"
#include "resources/tables/MBInfoMgr.h"

namespace kw {
namespace {

constexpr char kArraySeparator = '#';

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Of any script, whatever the locale of the process.
bool IsLetter(char16_t unit) {
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return (unicode ? iswalpha_l(unit, unicode) : iswalpha(unit)) != 0;
}

std::optional<unsigned> CharacterCode(std::string_view text) {
    constexpr size_t kLength = 4;
    // Four UTF-16 units take at least four bytes, so shorter text is ruled out before the
    // conversion. Text that starts with a digit, such as "1234", is left to the number parser.
    if (text.size() < kLength || IsDigit(text.front())) return std::nullopt;
    const std::u16string units = Utf8::ToUtf16(text);
    if (units.size() != kLength || !IsLetter(units.front())) return std::nullopt;
    unsigned code = 0;
    // "ABCD" gives 0x41424344, or 1094861636. A unit above 255 also reaches into the bits of the
    // one before it.
    for (const char16_t unit : units) code = code << 8 | unit;
    return code;
}

std::vector<std::string_view> SplitList(std::string_view cell) {
    // An empty cell is an empty list, not a list with one empty item.
    return cell.empty() ? std::vector<std::string_view>() : Split(cell, kArraySeparator);
}

std::vector<int> ParseInts(const std::vector<std::string_view>& items) {
    std::vector<int> values(items.size());
    std::ranges::transform(items, values.begin(), MBContext::ParseInt);
    return values;
}

}  // namespace

bool MBContext::Load(std::string_view name, const RawTable& tb) {
    const MBInfo* info = MBInfoMgr::Find(name);
    if (!info) {
        FWDebugUtil::LogError("MB : bad class name {0}", Shorten(name));
        return false;
    }
    try {
        info->load(tb);
    } catch (const std::exception& error) {
        // The error ends here and the result is still true, since false means only that the name
        // is unknown.
        FWDebugUtil::LogError("MB err : {0}", Shorten(ErrorText(error)));
    }
    return true;
}

int MBContext::ParseInt(std::string_view text) {
    const std::optional<unsigned> code = CharacterCode(text);
    return code ? static_cast<int>(*code) : Parser::ParseInt(text);
}

MBContext::MBContext(const FieldSet& fields, std::span<const std::string_view> names) {
    for (const std::string_view name : names) mapping.push_back(fields.Find(name));
}

std::vector<int> MBContext::GetArrayInt32(size_t m) const {
    return ParseInts(GetItems(m));
}

std::vector<std::string> MBContext::GetArrayString(size_t m) const {
    const std::vector<std::string_view> items = GetItems(m);
    return {items.begin(), items.end()};
}

std::vector<std::vector<int>> MBContext::GetMultiArrayInt32(size_t m) const {
    std::vector<std::vector<int>> lists;
    // One column cannot make a list of lists, so it is logged and gives nothing. A name that the
    // table lacks gives an empty result without a log.
    if (mapping[m].size() == 1) {
        FWDebugUtil::LogError("bad field config of multi array");
        return lists;
    }
    lists.reserve(mapping[m].size());
    for (const size_t column : mapping[m]) lists.push_back(ParseInts(SplitList(mRawLine.GetText(column))));
    return lists;
}

std::string_view MBContext::GetData(size_t m) const {
    // A repeated name reads as empty here, just as a missing one does.
    return mapping[m].size() == 1 ? mRawLine.GetText(mapping[m].front()) : "";
}

std::vector<std::string_view> MBContext::GetItems(size_t m) const {
    if (mapping[m].size() == 1) return SplitList(GetData(m));
    std::vector<std::string_view> cells;
    // Cells are taken whole and empty ones are kept: "a", "" and "b#c" make three items.
    for (const size_t column : mapping[m]) cells.push_back(mRawLine.GetText(column));
    return cells;
}

}  // namespace kw
