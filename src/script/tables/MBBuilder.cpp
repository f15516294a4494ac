/*
 * Turns table text into what scripts read: a fields table, a table of rows and the row count. The
 * loading functions parse a configuration and its data into a `RawTable`, then `Context::Build`
 * runs a `TableBuilder`, which adds one column per field, then the multi-arrays, then the rows.
 * Array cells go through the context's cache, so that equal texts share one value. A failed build
 * restores the stack and logs its source. `Preload` runs the same steps and files the three
 * results under the table's name.
 */
#include "script/tables/MBBuilder.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Field.h"
#include "engine/core/Text.h"
#include "foundation/FWDebugUtil.h"
#include "resources/PkgBundleMgr.h"
#include "resources/RawAsset.h"
#include "resources/tables/MBInfoMgr.h"
#include "resources/tables/RawConfig.h"
#include "resources/tables/RawTable.h"
#include "script/LuaToAddonMgr.h"
#include "script/binding/Converters.h"
#include "script/tables/MBBlocks.h"
#include "script/tables/MBValues.h"

namespace kw::LuaToMB {
namespace {

using Cells = std::vector<std::string_view>;
using Numbers = std::vector<std::int32_t>;

// "int" stands for all widths until a column's values are known.
constexpr std::pair<std::string_view, DataType> kFieldTypes[] = {
    {"int", DataType::Int4},       {"float", DataType::Single},       {"string", DataType::String},
    {"int[]", DataType::ArrayInt}, {"float[]", DataType::ArrayFloat}, {"string[]", DataType::ArrayString},
};

// Throws instead of returning a configuration without fields, so that this case ends in the
// callers' `catch`, where it is logged with its source.
RawConfig ReadConfig(std::string_view json) {
    std::optional<RawConfig> config = RawConfig::FromJson(json);
    if (!config || config->fields.empty()) throw DataError(R"(expected a configuration with "fields")");
    return std::move(*config);
}

// A '#' ends each item; the last one may do without.
Cells SplitItems(std::string_view cell) {
    // Both "1#2#" and "1#2" give two items. Only one empty item is dropped at the end, so the gap
    // in "1##2" stays an item.
    Cells items = Split(cell, '#');
    if (items.back().empty()) items.pop_back();
    return items;
}

// The rows whose cell is not empty, when they are few enough to be worth storing alone.
template <class Value>
std::optional<Numbers> SparseRows(const std::vector<Value>& column) {
    // Of 100 rows, 24 filled ones make the column sparse (96 < 100), while 25 keep it full. A
    // table without rows gives a full column, as 0 < 0 fails.
    constexpr std::size_t kRowsPerCell = 4;
    Numbers rows;
    for (int row = 0; row < std::ssize(column); ++row) {
        // Empty means 0 for numbers and "" for texts. Floats are compared as bit patterns, so 0.0
        // is empty but -0.0 is kept.
        if (column[row] != Value()) rows.push_back(row);
    }
    return rows.size() * kRowsPerCell < column.size() ? std::optional(std::move(rows)) : std::nullopt;
}

// One build, with the fields and the rows on the stack from its construction on.
class TableBuilder {
public:
    // The two stack indices are worked out before the tables are pushed and are absolute, so they
    // stay right while columns pile up above them. `mRows` is computed from `mFields`, which must
    // therefore be declared first.
    TableBuilder(lua_State* state, const RawTable& table, const LuaTableRef& arrays)
        : L(state), mLines(table.Lines()), mArrays(arrays), mFields(lua_gettop(L) + 1), mRows(mFields + 1) {
        lua_createtable(L, static_cast<int>(table.Fields.Count()), static_cast<int>(table.Fields.Count()));
        lua_createtable(L, RowCount(), 0);
    }

    // Fields take the numbers from 1 on in their declared order, and multi-arrays follow: with
    // five fields, the first multi-array is number 6. On success the stack holds fields, rows and
    // count in that order; on failure it holds leftovers that the caller must drop.
    bool Build(std::span<const RawField> fields) {
        int number = 0;
        for (const RawField& field : fields) {
            if (!AddField(field, ++number)) return false;
        }
        for (const MultiArray& multi : mMultiArrays) {
            if (!AddMultiArray(multi, ++number)) return false;
        }
        // An id column already has this row table as its environment. It sees the rows added now
        // because both refer to the same table.
        for (int row = 0; row < RowCount(); ++row) {
            PushLine(L, mFields, row);
            lua_rawseti(L, mRows, row + 1);
        }
        Put(L, RowCount());
        return true;
    }

private:
    // The name is a view into the configuration's field, so the configuration must outlive the
    // builder.
    struct MultiArray {
        std::string_view name;
        Numbers members;  // the field numbers of those that are not ignored
        int count = 0;    // members declared, ignored ones too
    };

    int RowCount() const { return static_cast<int>(mLines.size()); }

    bool AddField(const RawField& field, int number) {
        if (field.ignore) {
            // Fills the ignored field's number so that later numbers still match their text
            // columns. The field gets no entry under its name.
            Put(L, 0);
            // An ignored member still counts. Otherwise the next member's index would look wrong
            // here, instead of the hole being reported by `AddMultiArray`.
            if (field.index > 0 && !CountMember(field)) return false;
        } else if (!PushColumn(field, number) || !NameColumn(field, number)) {
            return false;
        }
        // Each path above leaves exactly one value on the stack, which this takes off.
        lua_rawseti(L, mFields, number);
        return true;
    }

    bool PushColumn(const RawField& field, int number) const {
        const auto known = std::ranges::find(kFieldTypes, field.type, [](const auto& entry) { return entry.first; });
        if (known == std::end(kFieldTypes)) {
            FWDebugUtil::LogError("bad field type : {0}.type={1}", Shorten(field.name), Shorten(field.type));
            return false;
        }
        Cells cells;
        cells.reserve(mLines.size());
        // Field numbers start at 1 but a line's texts at 0.
        for (const RawLine& line : mLines) cells.push_back(line.GetText(number - 1));

        const DataType type = known->second;
        // Relies on the enum placing the number types up to Single and the others after it.
        type <= DataType::Single ? PushNumberColumn(cells, type) : PushValueColumn(cells, type);
        // The test uses the declared type, as the stored one may be narrower. The column's
        // environment is free for the row table because number columns keep no values in it.
        if (type == DataType::Int4 && field.name == "id") MakeIdColumn(L, mRows);
        return true;
    }

    // Enters the column on the stack top under its name, or as the next member of the multi-array of that name.
    bool NameColumn(const RawField& field, int number) {
        if (field.index <= 0) {
            // Setting the name takes a value off the stack, so it gets a copy and the column stays
            // for `AddField` to store by number.
            lua_pushvalue(L, -1);
            LuaRaw::SetField(L, mFields, field.name);
            return true;
        }
        // Must run before the search below, as it creates the entry that the search then uses
        // without a check.
        if (!CountMember(field)) return false;
        std::ranges::find(mMultiArrays, field.name, &MultiArray::name)->members.push_back(number);
        return true;
    }

    // Members are numbered from 1 without gaps, in field order.
    bool CountMember(const RawField& field) {
        auto multi = std::ranges::find(mMultiArrays, field.name, &MultiArray::name);
        // Inserting can move the vector's elements, so the iterator is taken from the result.
        if (multi == mMultiArrays.end()) multi = mMultiArrays.insert(multi, {field.name, {}});
        // The count starts at 0 and is raised before the comparison, so indices 1, 2, 3 pass,
        // while 1, 3 fails at the second member because 2 was expected.
        if (field.index == ++multi->count) return true;
        FWDebugUtil::LogError("bad field index : {0}.index={1}", Shorten(field.name), field.index);
        return false;
    }

    // An ignored member leaves a hole that the array cannot have.
    bool AddMultiArray(const MultiArray& multi, int number) const {
        // Three declared members of which one is ignored give 2 against 3, and the whole build
        // fails.
        if (std::ssize(multi.members) != multi.count) {
            FWDebugUtil::LogError("bad multi array index : name={0}, index={1}, count={2}", Shorten(multi.name),
                                  multi.members.size(), multi.count);
            return false;
        }
        // Under the multi-array's number go its members' field numbers; under its name goes one
        // small userdata per row that knows the row and this number. Reading an element later goes
        // through both to reach the member's own column.
        MBColumn::PushFull(L, DataType::Int4, multi.members);
        lua_rawseti(L, mFields, number);
        PushSequence(RowCount(), [&](int row) { PushArrayMulti(L, mFields, row, number); });
        LuaRaw::SetField(L, mFields, multi.name);
        return true;
    }

    void PushNumberColumn(const Cells& cells, DataType declared) const {
        auto [type, values] = ParseNumbers(cells, declared == DataType::Single);
        const std::optional<Numbers> rows = SparseRows(values);
        if (!rows) return MBColumn::PushFull(L, type, values);
        // Leaves the values in step with the rows. For nine cells with only a 7 at row 5, rows are
        // {5} and values {7}. The type chosen before still fits, since dropping zeros widens
        // nothing.
        std::erase(values, 0);
        MBColumn::PushSparse(L, type, *rows, values);
    }

    // A full column is a plain Lua table with one value per row. A sparse one is a block of row
    // numbers whose environment table holds the values. With ten rows filled at 3 and 8, row 8 has
    // position 1 and its value is entry 2 of the environment.
    void PushValueColumn(const Cells& cells, DataType type) const {
        const std::optional<Numbers> rows = SparseRows(cells);
        if (!rows) return PushSequence(RowCount(), [&](int row) { PushValue(cells[row], type); });
        MBColumn::PushSparse(L, type, *rows, {});
        PushSequence(static_cast<int>(rows->size()), [&](int position) { PushValue(cells[(*rows)[position]], type); });
        lua_setfenv(L, -2);
    }

    void PushValue(std::string_view cell, DataType type) const {
        if (cell.empty()) return PushEmpty(L, type);
        if (type == DataType::String) return PushString(cell);

        // The cache is looked up by type and then by the cell's exact text, so "1#2" and "1#2#"
        // are separate values with the same items. String arrays are plain tables, so a write to
        // one shows in each cell that shares it.
        mArrays.Push(L);
        lua_rawgeti(L, -1, static_cast<int>(type));
        LuaRaw::GetField(L, -1, cell);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            PushNewArray(SplitItems(cell), type);
            lua_pushvalue(L, -1);
            // The stack is now cache, tables of this type, new value, copy. Two below the top is
            // the table by text, which takes the copy.
            LuaRaw::SetField(L, lua_gettop(L) - 2, cell);
        }
        // Moves the value down over the cache, and the pop drops the table by text, so that only
        // the value remains.
        lua_replace(L, -3);
        lua_pop(L, 1);
    }

    void PushNewArray(const Cells& items, DataType type) const {
        if (type == DataType::ArrayString) {
            return PushSequence(static_cast<int>(items.size()), [&](int item) { PushString(items[item]); });
        }
        const auto [elementType, values] = ParseNumbers(items, type == DataType::ArrayFloat);
        PushArray(L, elementType, values);
    }

    void PushString(std::string_view cell) const { Put(L, Parser::MakeNewline(cell)); }

    // A new table of what `push` pushes for 0 to `count` - 1.
    template <class Push>
    void PushSequence(int count, Push push) const {
        lua_createtable(L, count, 0);
        for (int position = 0; position < count; ++position) {
            push(position);
            lua_rawseti(L, -2, position + 1);
        }
    }

    std::pair<DataType, Numbers> ParseNumbers(const Cells& texts, bool areFloats) const {
        Numbers values(texts.size());
        std::ranges::transform(texts, values.begin(), [&](std::string_view text) {
            // Floats travel as bit patterns, 1.0 as 1065353216, so that one vector type serves
            // both kinds.
            return areFloats ? std::bit_cast<std::int32_t>(ParseFloat(text)) : Parser::ParseInt(text);
        });
        // Floats must not go through the narrowing, which would judge their bit patterns as
        // integers.
        const DataType type = areFloats ? DataType::Single : NarrowestType(values);
        return {type, std::move(values)};
    }

    // By the scripts' own rules for numbers.
    float ParseFloat(std::string_view text) const {
        const GuardStack guard(L);
        Put(L, text);
        return Get<float>(L, -1);
    }

    lua_State* L;
    std::span<const RawLine> mLines;
    const LuaTableRef& mArrays;
    int mFields;
    int mRows;
    // In the order of first appearance, which decides their numbers in the fields table.
    std::vector<MultiArray> mMultiArrays;
};

// As the scripts' lookups read the ids. A sparse id column fails every lookup anyway.
void LogUnorderedIds(lua_State* L, int fields, std::string_view table) {
    const GuardStack guard(L);
    LuaRaw::GetField(L, fields, "id");
    if (lua_type(L, -1) != LUA_TUSERDATA) return;
    const MBColumn column = MBColumn::Read(L, -1);
    if (column.rows) return;
    for (int position = 1; position < column.values.Count(); ++position) {
        const int id = column.values.KeyAt(position);
        const int previousId = column.values.KeyAt(position - 1);
        // Compares neighbours only, and equal ids count as unordered: 1, 2, 2, 5, 4 logs the
        // second 2 and the 4.
        if (id <= previousId) MBInfoMgr::LogUnorderedId(table, id, previousId);
    }
}

}  // namespace

Context::Context(lua_State* L) {
    const GuardStack guard(L);
    lua_newtable(L);
    // `PushValue` indexes the cache by these same types without a check, so a new array type needs
    // its table here.
    for (const DataType type : {DataType::ArrayInt, DataType::ArrayFloat, DataType::ArrayString}) {
        lua_newtable(L);
        lua_rawseti(L, -2, static_cast<int>(type));
    }
    mArrays = LuaTableRef(L, -1);
}

bool Context::LoadConfig(lua_State* L, std::string_view uri) const {
    RawConfig config;
    // Declared outside the `try` so that the file data is still there when the table is built.
    std::vector<RawData> files;
    RawTable table;
    try {
        config = ReadConfig(PkgBundleMgr::ABLoadText(uri, ".json").value_or(""));
        for (const std::string& name : config.files) {
            const RawData& file = files.emplace_back(PkgBundleMgr::ABLoadRaw("mb/" + name, ".txt"));
            if (!file.valid()) {
                FWDebugUtil::LogError("LuaToMB failed load table text : {0}", "mb/" + name);
                return false;
            }
            table.LoadInPlace(config, file.span());
        }
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("LuaToMB.RawTable failed LoadJson : {0}\n{1}", uri, Shorten(ErrorText(error)));
        return false;
    }
    // Stands after the `catch`, so what a build throws reaches the caller instead of being logged
    // as a loading error.
    return Build(L, config, table, fmt::format("config={}", uri));
}

bool Context::LoadConfig(lua_State* L, std::string_view uri, const RawConfig& config,
                         std::span<const std::shared_ptr<RawAsset>> files) const {
    if (config.fields.empty()) {
        FWDebugUtil::LogError("LuaToMB.RawTable failed load table : {0}\n{1}", uri, R"(it has no "fields")");
        return false;
    }
    RawTable table;
    for (const auto& file : files) {
        if (!file->bytep()) {
            FWDebugUtil::LogError("LuaToMB file data is null, may be multiple used : {0}", file->Name());
            return false;
        }
        table.LoadInPlace(config, file->span());
    }
    return Build(L, config, table, fmt::format("config={}", uri));
}

// The text is taken by value because loading in place works on its bytes, and this copy lasts
// until the build is over.
bool Context::LoadData(lua_State* L, std::string_view json, std::string text) const {
    RawConfig config;
    try {
        config = ReadConfig(json);
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("LuaToMB.RawTable failed LoadConfig : {0}\n{1}", Shorten(json),
                              Shorten(ErrorText(error)));
        return false;
    }
    RawTable table;
    table.LoadInPlace(config, text);
    return Build(L, config, table, fmt::format("json={}", json));
}

bool Context::Build(lua_State* L, const RawConfig& config, const RawTable& table, std::string_view source) const {
    // Must be read before the builder exists, as its constructor already pushes two tables.
    const int top = lua_gettop(L);
    if (TableBuilder(L, table, mArrays).Build(config.fields)) return true;
    lua_settop(L, top);
    FWDebugUtil::LogError("failed build table : {0}", source);
    return false;
}

Preload::Preload() {
    lua_State* L = LuaToAddonMgr::m_L;
    if (!L) return;
    lua_newtable(L);
    // The reference is taken while the table is on the stack, because setting the global removes
    // it. Both then name the same table.
    mTables = LuaTableRef(L, -1);
    LuaRaw::SetField(L, LUA_GLOBALSINDEX, "_PreloadMB");
    mContext = std::make_unique<Context>(L);
}

void Preload::Add(std::string_view name, std::string_view uri, const RawConfig& config,
                  std::span<const std::shared_ptr<RawAsset>> files, bool hasTypedRows) const {
    if (!mTables) return;
    lua_State* L = LuaToAddonMgr::m_L;
    const GuardStack guard(L);
    mTables.Push(L);
    lua_createtable(L, Context::kResults, 0);
    const int entry = lua_gettop(L);
    // A failed load leaves no entry under the name, since the entry is filed only at the end.
    if (!mContext->LoadConfig(L, uri, config, files)) return;
    if (!hasTypedRows) LogUnorderedIds(L, entry + 1, name);
    // Fields, rows and count lie above the entry in that order, and each store takes the top one,
    // so the slots are filled from 3 down to 1.
    for (int slot = Context::kResults; slot > 0; --slot) lua_rawseti(L, entry, slot);
    LuaRaw::SetField(L, entry - 1, name);
}

}  // namespace kw::LuaToMB
