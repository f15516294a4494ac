/*
 * Gives the blocks their behaviour in scripts and finds the value of a cell. `PushCell` turns a
 * column and a row into a number, an entry of the column's environment or an empty value, and a
 * multi-array reads its elements through it too. The handlers check argument 1 on each call and
 * then work on a view of it. `RegisterValues` must run before values are pushed, as it fills the
 * static references to the metatables and the shared empty arrays.
 */
#include "script/tables/MBValues.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "engine/core/Format.h"
#include "script/binding/LuaRgsHelper.h"
#include "script/binding/ScriptText.h"

namespace kw::LuaToMB {
namespace {

// Empty array cells share these three values instead of getting one each.
LuaRef gEmptyMBArrayInt;
LuaRef gEmptyMBArrayFloat;
LuaRef gEmptyMBArrayString;

// Pushes an entry of the environment table of the userdata at `index`.
void PushFromEnvironment(lua_State* L, int index, int key) {
    // `index` is used before anything is pushed, so a relative one such as -1 works too.
    lua_getfenv(L, index);
    lua_rawgeti(L, -1, key);
    lua_remove(L, -2);
}

void SetMetatable(lua_State* L, const LuaRef& metatable) {
    metatable.Push(L);
    lua_setmetatable(L, -2);
}

// Argument 1 must be a userdata with that metatable.
void CheckSelf(lua_State* L, std::string_view kind, const LuaRef& metatable) {
    // Throws, so the code after each check can rely on what was checked.
    const auto fail = [kind](std::string_view fault) { throw ScriptError(fmt::format("bad {} {}", kind, fault)); };
    if (lua_type(L, 1) != LUA_TUSERDATA) fail("self pointer");
    if (!lua_getmetatable(L, 1)) fail("metatable");
    metatable.Push(L);
    // Compares identity, so a userdata of another kind is refused before its bytes are read as
    // this one.
    if (!lua_rawequal(L, -1, -2)) fail("metatable pointer");
    lua_pop(L, 2);
}

// The two kinds of array, each as a view of argument 1.
class ArrayView {
public:
    static constexpr std::string_view kTitle = "MBArray#{0}#";
    static inline LuaRef metatable;

    explicit ArrayView(lua_State* L) {
        CheckSelf(L, "MBArray", metatable);
        // The view points into argument 1, which stays on the stack for the length of the call.
        const std::optional<PackedNumbers> elements = MBArray::Read(L, 1);
        if (!elements) throw ScriptError("bad MBArray self pointer");
        mElements = *elements;
    }

    int Count() const { return mElements.Count(); }
    void PushElement(lua_State* L, int position) const { Put(L, mElements.NumberAt(position)); }

    std::string ElementText(lua_State*, int position) const {
        const double value = mElements.NumberAt(position);
        const bool isFloat = mElements.Type() == DataType::Single;
        // Converts back to float so that 0.1 is formatted as a float and not as the double
        // 0.10000000149.
        return isFloat ? Format("{0}", static_cast<float>(value)) : Format("{0}", value);
    }

private:
    PackedNumbers mElements;
};

class ArrayMultiView {
public:
    static constexpr std::string_view kTitle = "MBArrayMulti:{0}:";
    static inline LuaRef metatable;

    // Leaves the members' block on the stack, which keeps it alive whatever a script does to the fields meanwhile.
    explicit ArrayMultiView(lua_State* L) {
        CheckSelf(L, "MBArrayMulti", metatable);
        // The size is checked first, as the copy below reads that many bytes.
        if (lua_objlen(L, 1) != sizeof mSelf) throw ScriptError("bad MBArrayMulti self pointer");
        std::memcpy(&mSelf, lua_touserdata(L, 1), sizeof mSelf);
        PushFromEnvironment(L, 1, mSelf.members);
        mFieldNumbers = MBColumn::Read(L, -1).values;
    }

    int Count() const { return mFieldNumbers.Count(); }

    // Goes from position to field number to column to cell: with members {3, 4}, position 1 reads
    // this row's cell in field 4. The column is then removed from below the result.
    void PushElement(lua_State* L, int position) const {
        PushFromEnvironment(L, 1, mFieldNumbers.KeyAt(position));
        PushCell(L, -1, mSelf.index);
        lua_remove(L, -2);
    }

    std::string ElementText(lua_State* L, int position) const {
        PushElement(L, position);
        std::string text = CallToString(L, -1);
        lua_pop(L, 1);
        return text;
    }

private:
    MBArrayMulti mSelf;
    PackedNumbers mFieldNumbers;
};

// The handlers of either kind of array. Elements count from 0.
template <class View>
struct ArrayHandlers : View {
    // `Next` adds 1 to it, so a walk starts at element 0.
    static constexpr int kBeforeFirst = -1;

    static int Index(lua_State* L) {
        // Read before the view is made: a multi-array view leaves a block on the stack, which
        // would pass for argument 2 if the script gave only one.
        const int position = Get<int>(L, 2);
        const View array(L);
        if (position < 0 || position >= array.Count()) {
            throw ScriptError(fmt::format("bad QuickArray index {}", position));
        }
        array.PushElement(L, position);
        return 1;
    }

    static int Length(lua_State* L) { return Put(L, View(L).Count()); }

    static int ToString(lua_State* L) {
        // Twelve elements show as ten and ", ...", while the title still gives 12.
        constexpr int kMostShown = 10;
        const View array(L);
        std::string text = Format(View::kTitle, array.Count());
        for (int position = 0; position < std::min(array.Count(), kMostShown); ++position) {
            text.append(position == 0 ? "" : ",").append(array.ElementText(L, position));
        }
        return Put(L, array.Count() > kMostShown ? text + ", ..." : text);
    }

    static int Next(lua_State* L) {
        const int previous = Get<int>(L, 2);
        const View array(L);
        // With three elements, -1, 0 and 1 lead on and 2 ends the walk. In an empty array even -1
        // ends it, as the count less 1 is -1.
        if (previous < kBeforeFirst || previous >= array.Count() - 1) return Put(L, nullptr);
        Put(L, previous + 1);
        array.PushElement(L, previous + 1);
        return 2;
    }

    static void Check(lua_State* L) { const View array(L); }
};

// Maps ids to rows. The column's environment is the row table.
struct IdColumnHandlers {
    // Can stand for the start because 0 is no id here: `Index` finds nothing for it and `Next`
    // skips it.
    static constexpr int kBeforeFirst = 0;
    static inline LuaRef metatable;

    static int Index(lua_State* L) {
        const PackedNumbers ids = Check(L);
        const int id = Get<int>(L, 2);
        // In ids {10, 20, 30}, id 20 is at position 1, so the row is entry 2 of the row table. Ids
        // of 0 or less give nil without a search.
        const std::optional<int> position = id > 0 ? ids.BinaryFind(id) : std::nullopt;
        if (!position) return Put(L, nullptr);
        PushFromEnvironment(L, 1, *position + 1);
        return 1;
    }

    static int Length(lua_State* L) {
        Check(L);
        lua_getfenv(L, 1);
        return Put(L, static_cast<int>(lua_objlen(L, -1)));
    }

    static int ToString(lua_State* L) {
        Check(L);
        return Put(L, "IdColumn");
    }

    // The walk finds its place again from the last id. It stops only at rows that their id leads back to, so it always
    // moves forward, even where ids repeat or are out of order.
    static int Next(lua_State* L) {
        const PackedNumbers ids = Check(L);
        const int previous = Get<int>(L, 2);
        // An id that is not in the column gives no starting point and ends the walk.
        const std::optional<int> from = previous == kBeforeFirst ? -1 : PositionOf(ids, previous);
        if (!from || ids.Type() > DataType::Int4 || ids.Type() == DataType::None) return 0;
        for (int position = *from + 1; position < ids.Count(); ++position) {
            const int id = ids.KeyAt(position);
            // In {5, 5, 7} both fives lead back to position 0, so the walk gives rows 0 and 2.
            // Stopping at the second 5 would make the next step start from position 0 again and
            // never end.
            if (id == kBeforeFirst || PositionOf(ids, id) != position) continue;
            Put(L, id);
            PushFromEnvironment(L, 1, position + 1);
            return 2;
        }
        return 0;
    }

    static PackedNumbers Check(lua_State* L) {
        if (lua_type(L, 1) != LUA_TUSERDATA) throw ScriptError("bad MBColumn pointer");
        const MBColumn column = MBColumn::Read(L, 1);
        // A position in a sparse column is not a row number, so the handlers could not find the
        // row by it.
        if (column.rows) throw ScriptError("bad MBColumn format");
        return column.values;
    }

private:
    // The scan is for ids out of order: in {1, 9, 4} halving misses the 4, and the scan finds it
    // at position 2. It also runs in full for an id that is missing.
    static std::optional<int> PositionOf(const PackedNumbers& ids, int id) {
        if (const std::optional<int> position = ids.BinaryFind(id)) return position;
        for (int position = 0; position < ids.Count(); ++position) {
            if (ids.KeyAt(position) == id) return position;
        }
        return std::nullopt;
    }
};

// Its upvalue is the matching `Next`.
template <class Handlers>
int Pairs(lua_State* L) {
    // Makes a bad argument fail here and not at the first step of the loop. What the check may
    // leave on the stack lies below the three results and is not returned.
    Handlers::Check(L);
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_pushvalue(L, 1);
    return 2 + Put(L, Handlers::kBeforeFirst);
}

template <class Handlers>
void RegisterMetatable(lua_State* L, std::string_view name) {
    const RgsScope scope = RgsM(L, name);
    Handlers::metatable = LuaRef(L, -1);
    scope.Functions({{"__index", Handlers::Index}, {"__len", Handlers::Length}, {"__tostring", Handlers::ToString}});
    // `Next` must be pushed first, as `Pairs` takes it from the stack as its upvalue.
    SafeCall::Push(L, Handlers::Next);
    SafeCall::Push(L, Pairs<Handlers>, 1);
    const LuaFunctionRef pairs(L, -1);
    scope.Constant("__pairs", pairs);
    scope.Constant("__ipairs", pairs);
}

}  // namespace

void RegisterValues(lua_State* L) {
    RegisterMetatable<IdColumnHandlers>(L, "Tolmen.MB.IdColumn");
    RegisterMetatable<ArrayHandlers<ArrayView>>(L, "Tolmen.MB.Array");
    RegisterMetatable<ArrayHandlers<ArrayMultiView>>(L, "Tolmen.MB.ArrayMulti");

    const GuardStack guard(L);
    // The metatable of arrays must be registered by now, because `PushArray` attaches it.
    PushArray(L, DataType::Int1, {});
    gEmptyMBArrayInt = LuaRef(L, -1);
    PushArray(L, DataType::Single, {});
    gEmptyMBArrayFloat = LuaRef(L, -1);
    lua_newtable(L);
    gEmptyMBArrayString = LuaRef(L, -1);
}

void PushCell(lua_State* L, int column, int row) {
    // The highest int is kept out because adding 1 to it would overflow; it gets nil from the next
    // line.
    if (lua_istable(L, column) && row < std::numeric_limits<int>::max()) return lua_rawgeti(L, column, row + 1);
    if (lua_type(L, column) != LUA_TUSERDATA) return lua_pushnil(L);

    const MBColumn block = MBColumn::Read(L, column);
    const DataType type = block.values.Type();
    const std::optional<int> position = block.PositionOf(row);
    // The two tests cover the number types and the types kept in the environment; other type
    // values fall through to the empty value.
    if (position && type >= DataType::Int1 && type <= DataType::Single) {
        Put(L, block.values.NumberAt(*position));
    } else if (position && type >= DataType::String && type <= DataType::ArrayString) {
        PushFromEnvironment(L, column, *position + 1);
    } else {
        // Reached for blank cells of sparse columns and for rows out of range, so a block answers
        // with 0 or "" where a plain table gives nil.
        PushEmpty(L, type);
    }
}

void PushEmpty(lua_State* L, DataType type) {
    switch (type) {
        case DataType::Int1:
        case DataType::Int2:
        case DataType::Int4:
        case DataType::Single: return lua_pushnumber(L, 0);
        case DataType::String: return lua_pushliteral(L, "");
        case DataType::ArrayInt: return gEmptyMBArrayInt.Push(L);
        case DataType::ArrayFloat: return gEmptyMBArrayFloat.Push(L);
        case DataType::ArrayString: return gEmptyMBArrayString.Push(L);
        default: return lua_pushnil(L);
    }
}

// Values of type Single are expected as bit patterns.
void PushArray(lua_State* L, DataType type, std::span<const std::int32_t> values) {
    MBArray::Push(L, type, values);
    SetMetatable(L, ArrayView::metatable);
}

void PushLine(lua_State* L, int fields, int row) {
    // Constructing in place sets the mark that tells rows from other userdata. `fields` must be an
    // absolute index, since the new userdata is pushed before it is used.
    new (lua_newuserdata(L, sizeof(MBLuaLine))) MBLuaLine{.index = row};
    lua_pushvalue(L, fields);
    lua_setmetatable(L, -2);
}

void PushArrayMulti(lua_State* L, int fields, int row, int members) {
    // The environment gives the elements access to the columns, and `members` is the field number
    // under which the list of member fields is stored.
    new (lua_newuserdata(L, sizeof(MBArrayMulti))) MBArrayMulti{.index = row, .members = members};
    lua_pushvalue(L, fields);
    lua_setfenv(L, -2);
    SetMetatable(L, ArrayMultiView::metatable);
}

// Expects the column on the stack top. The row table is attached by reference and may still be
// empty at this point.
void MakeIdColumn(lua_State* L, int rows) {
    lua_pushvalue(L, rows);
    lua_setfenv(L, -2);
    SetMetatable(L, IdColumnHandlers::metatable);
}

}  // namespace kw::LuaToMB
