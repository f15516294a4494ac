/*
 * Packs numbers into Lua userdata and reads them back as views. A block is a header followed by
 * its numbers side by side. Pushing copies the numbers in; reading checks the block's length
 * against the count in its header and hands out pointers into the block, so a view holds only
 * while the userdata lives. A sparse column puts its row indices before the values, and a lookup
 * searches them to turn a row into a position.
 */
#include "script/tables/MBBlocks.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/lua/Lua.h"

namespace kw::LuaToMB {
namespace {

// The row indices follow, padded to four bytes, and then the values.
struct ColumnHeader {
    // None marks a full column, which stores no row indices because a value's position is its row.
    DataType index;
    DataType value;
    std::int32_t count;
};

struct ArrayHeader {
    std::int32_t mark;
    DataType type;
    std::int32_t count;
};

// Text and array types take no bytes here, so a column of them passes the size checks with its
// header and row indices alone.
std::size_t SizeOf(DataType type, std::size_t count) {
    switch (type) {
        case DataType::Int1: return count;
        case DataType::Int2: return count * 2;
        case DataType::Int4:
        case DataType::Single: return count * 4;
        default: return 0;
    }
}

// Five one-byte row indices take 5 bytes, padded to 8, so the values start 8 bytes after the
// header.
std::size_t ValuesOffset(const ColumnHeader& header) {
    return sizeof header + (SizeOf(header.index, header.count) + 3) / 4 * 4;
}

// `position` counts elements, not bytes. The copy avoids reading through a pointer that may not be
// aligned for T.
template <class T>
T Load(const char* bytes, std::size_t position = 0) {
    T value;
    std::memcpy(&value, bytes + position * sizeof(T), sizeof(T));
    return value;
}

template <class T>
void StoreAs(char* bytes, std::span<const std::int32_t> values) {
    for (const std::int32_t value : values) {
        // Keeps the low bits only. Row 200 is stored as the signed byte -56, which `KeyAt` reads
        // back as 200.
        const auto narrowed = static_cast<T>(value);
        std::memcpy(std::exchange(bytes, bytes + sizeof(T)), &narrowed, sizeof(T));
    }
}

void Store(char* bytes, DataType type, std::span<const std::int32_t> values) {
    // Switching on the width lets Single share the four-byte case, as floats come in as bit
    // patterns.
    switch (SizeOf(type, 1)) {
        case 1: return StoreAs<std::int8_t>(bytes, values);
        case 2: return StoreAs<std::int16_t>(bytes, values);
        case 4: return StoreAs<std::int32_t>(bytes, values);
        default: return;
    }
}

template <class Header>
char* PushBlock(lua_State* L, const Header& header, std::size_t size) {
    auto* block = static_cast<char*>(lua_newuserdata(L, size));
    std::memcpy(block, &header, sizeof header);
    return block;
}

// Empty for anything but a full userdata.
std::span<const char> BlockAt(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA) return {};
    return {static_cast<const char*>(lua_touserdata(L, index)), lua_objlen(L, index)};
}

// With unsigned limits 200 gives Int1, 300 gives Int2 and 70000 gives Int4. A negative value fits
// neither unsigned type and gives Int4.
template <class Byte, class Short>
DataType TypeFor(std::int32_t value) {
    return std::in_range<Byte>(value) ? DataType::Int1 : std::in_range<Short>(value) ? DataType::Int2 : DataType::Int4;
}

void PushColumn(lua_State* L, const ColumnHeader& header, std::span<const std::int32_t> rows,
                std::span<const std::int32_t> values) {
    char* block = PushBlock(L, header, ValuesOffset(header) + SizeOf(header.value, header.count));
    Store(block + sizeof header, header.index, rows);
    Store(block + ValuesOffset(header), header.value, values);
}

}  // namespace

DataType NarrowestType(std::span<const std::int32_t> values) {
    DataType type = DataType::Int1;
    // Relies on the enum listing the integer types from narrow to wide: 1 and 300 together give
    // Int2. No values at all give Int1.
    for (const std::int32_t value : values) type = std::max(type, TypeFor<std::int8_t, std::int16_t>(value));
    return type;
}

double PackedNumbers::NumberAt(int position) const {
    switch (mType) {
        case DataType::Int1: return Load<std::int8_t>(mBytes, position);
        case DataType::Int2: return Load<std::int16_t>(mBytes, position);
        case DataType::Int4: return Load<std::int32_t>(mBytes, position);
        case DataType::Single: return Load<float>(mBytes, position);
        default: return 0;
    }
}

int PackedNumbers::KeyAt(int position) const {
    switch (mType) {
        case DataType::Int1: return Load<std::uint8_t>(mBytes, position);
        case DataType::Int2: return Load<std::uint16_t>(mBytes, position);
        case DataType::Int4: return Load<std::int32_t>(mBytes, position);
        default: return 0;
    }
}

// By hand, as a faulty table's keys need not ascend, and the standard searches demand that they do.
std::optional<int> PackedNumbers::BinaryFind(int key) const {
    if (mType < DataType::Int1 || mType > DataType::Int4) return std::nullopt;
    int first = 0;
    // Narrows down to the first key that is not below the wanted one. For 5 in {3, 5, 5, 9} that
    // is position 1.
    for (int end = mCount; first < end;) {
        const int middle = first + (end - first) / 2;
        if (KeyAt(middle) < key) {
            first = middle + 1;
        } else {
            end = middle;
        }
    }
    // When all keys are smaller, `first` ends at the count, so `Has` must come before the read.
    return Has(first) && KeyAt(first) == key ? std::optional(first) : std::nullopt;
}

void MBColumn::PushFull(lua_State* L, DataType type, std::span<const std::int32_t> values) {
    PushColumn(L, {DataType::None, type, static_cast<std::int32_t>(values.size())}, {}, values);
}

// The rows must ascend: the last one decides the index width for all, and lookups search them by
// halves. `values` may be empty for types that keep their values in the environment table.
void MBColumn::PushSparse(lua_State* L, DataType type, std::span<const std::int32_t> rows,
                          std::span<const std::int32_t> values) {
    const DataType indexType = TypeFor<std::uint8_t, std::uint16_t>(rows.empty() ? 0 : rows.back());
    PushColumn(L, {indexType, type, static_cast<std::int32_t>(rows.size())}, rows, values);
}

MBColumn MBColumn::Read(lua_State* L, int index) {
    const std::span<const char> block = BlockAt(L, index);
    if (block.size() < sizeof(ColumnHeader)) throw ScriptError("bad MBColumn size");
    const auto header = Load<ColumnHeader>(block.data());
    // The sign is tested first, since a negative count would turn into a huge size in the sums
    // after it.
    if (header.count < 0 || block.size() < ValuesOffset(header) + SizeOf(header.value, header.count)) {
        throw ScriptError("bad MBColumn size");
    }

    MBColumn column{std::nullopt, {header.value, block.data() + ValuesOffset(header), header.count}};
    if (header.index != DataType::None) column.rows.emplace(header.index, block.data() + sizeof header, header.count);
    return column;
}

std::optional<int> MBColumn::PositionOf(int row) const {
    if (rows) return rows->BinaryFind(row);
    return values.Has(row) ? std::optional(row) : std::nullopt;
}

void MBArray::Push(lua_State* L, DataType type, std::span<const std::int32_t> values) {
    const ArrayHeader header{kValueMark, type, static_cast<std::int32_t>(values.size())};
    Store(PushBlock(L, header, sizeof header + SizeOf(type, values.size())) + sizeof header, type, values);
}

// Reports a bad block by returning nothing, unlike `MBColumn::Read`, which throws; the caller
// words the error.
std::optional<PackedNumbers> MBArray::Read(lua_State* L, int index) {
    const std::span<const char> block = BlockAt(L, index);
    if (block.size() < sizeof(ArrayHeader)) return std::nullopt;
    const auto header = Load<ArrayHeader>(block.data());
    if (header.count < 0 || block.size() < sizeof header + SizeOf(header.type, header.count)) return std::nullopt;
    return PackedNumbers(header.type, block.data() + sizeof header, header.count);
}

}  // namespace kw::LuaToMB
