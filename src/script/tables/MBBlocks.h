#pragma once

#include <cstdint>
#include <optional>
#include <span>

struct lua_State;

// The userdata that a data table is made of in script memory. Scripts can pass any userdata for any of them, so each
// reader checks the block against its size before it trusts it.
namespace kw::LuaToMB {

enum class DataType : std::uint8_t {
    None,
    Int1,
    Int2,
    Int4,
    Single,
    String = 7,
    ArrayInt,
    ArrayFloat,
    ArrayString,
};

// The narrowest integer type that holds all the values.
DataType NarrowestType(std::span<const std::int32_t> values);

// A view of numbers that are stored side by side, each as wide as their type.
class PackedNumbers {
public:
    PackedNumbers() = default;
    PackedNumbers(DataType type, const char* bytes, int count) : mBytes(bytes), mCount(count), mType(type) {}

    DataType Type() const { return mType; }
    int Count() const { return mCount; }
    bool Has(int position) const { return position >= 0 && position < mCount; }

    double NumberAt(int position) const;

    // As a row index or an id, which is unsigned unless it takes four bytes.
    int KeyAt(int position) const;

    // The first position of a key, provided that the keys ascend.
    std::optional<int> BinaryFind(int key) const;

private:
    const char* mBytes = nullptr;
    int mCount = 0;
    DataType mType = DataType::None;
};

// A column block. A sparse one holds only its non-empty cells, with their rows. Values that are no numbers are not in
// the block but in its environment table, at their position + 1.
struct MBColumn {
    std::optional<PackedNumbers> rows;  // of a sparse column
    PackedNumbers values;

    // The `Push` functions take floats as their bit patterns.
    static void PushFull(lua_State* L, DataType type, std::span<const std::int32_t> values);
    static void PushSparse(lua_State* L, DataType type, std::span<const std::int32_t> rows,
                           std::span<const std::int32_t> values);

    // Good while the block is alive.
    static MBColumn Read(lua_State* L, int index);

    // Nothing for an empty cell.
    std::optional<int> PositionOf(int row) const;
};

// The cell of an "int[]" or "float[]" column. It comes without its metatable.
namespace MBArray {

void Push(lua_State* L, DataType type, std::span<const std::int32_t> values);
std::optional<PackedNumbers> Read(lua_State* L, int index);

}  // namespace MBArray

// Rows, arrays and multi-arrays start with this, which no column and no host object does.
inline constexpr std::int32_t kValueMark = -1;

// A row, whose metatable is its table's fields.
struct MBLuaLine {
    std::int32_t mark = kValueMark;
    std::int32_t index = 0;
};

// One row's cells in the columns that share a name. Its environment is its table's fields.
struct MBArrayMulti {
    std::int32_t mark = kValueMark;
    std::int32_t index = 0;
    std::int32_t members = 0;  // where the fields hold the column of its members' field numbers
};

}  // namespace kw::LuaToMB
