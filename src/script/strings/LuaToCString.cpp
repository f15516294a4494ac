/*
 * Extends the script library for strings with splitting, searching, trimming, formatting and byte
 * array conversion. Functions with a fixed signature go through Bind, while those with varying
 * arguments or several results work on the Lua stack directly. Two of them form a pair:
 * buffer_append collects pieces in a script table and buffer_concat joins them. Invalid input is
 * mostly reported by exceptions, though some functions answer it with an empty or missing result.
 */
#include "script/strings/LuaToCString.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Text.h"
#include "engine/core/Utf8.h"
#include "script/binding/LuaRgsHelper.h"
#include "script/binding/ScriptText.h"
#include "script/strings/StringMerge.h"
#include "script/strings/StringPack.h"

namespace kw::LuaToCString {
namespace {

constexpr auto npos = std::string_view::npos;

// Each single character of the separators cuts, not their sequence as a whole. The last piece
// keeps the uncut rest: "a,b,c" split at "," with a count of 2 gives "a" and "b,c".
int SplitN(lua_State* L) {
    constexpr int kMostPieces = 10;
    auto text = Get<std::string_view>(L, 1);
    const auto separators = Get<std::string_view>(L, 2);
    if (text.empty()) return 0;
    if (separators.empty()) return Put(L, text);

    const int asked = Get<int>(L, 3);
    if (asked > kMostPieces) throw ScriptError("bad splitn count, must less than 10");
    // A count below 1 means the maximum. Ten results fit into the stack slots that Lua grants a C
    // function, so no room is requested.
    const int most = asked < 1 ? kMostPieces : asked;
    int pieces = 0;
    // Stops one short of the limit, because the rest is pushed as the final piece.
    for (std::size_t cut; pieces < most - 1 && (cut = text.find_first_of(separators)) != npos;) {
        pieces += Put(L, text.substr(0, cut));
        text.remove_prefix(cut + 1);
    }
    return pieces + Put(L, text);
}

std::optional<std::string_view> FileName(std::string_view path) {
    if (path.empty()) return std::nullopt;
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name. A path that ends in a
    // slash gives an empty name.
    return path.substr(path.find_last_of("/\\") + 1);
}

bool HeadOf(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

bool TailOf(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}

bool Bit(std::string_view bytes, int bit) {
    // Bits count from the lowest of the first byte: bit 10 is bit 2 of the second byte, so a 4
    // there gives true. Positions outside the text are false.
    return bit >= 0 && bit / 8 < std::ssize(bytes) && (bytes[bit / 8] >> bit % 8 & 1) != 0;
}

// Its upvalue is the `tostring` of the time of registration.
int BufferAppend(lua_State* L) {
    if (!lua_istable(L, 1)) throw ScriptError("bad table");
    int size = static_cast<int>(lua_objlen(L, 1));
    for (int index = 2; index <= lua_gettop(L); ++index) {
        lua_pushvalue(L, index);
        // Numbers pass as strings and are stored as numbers. Other values are replaced by what
        // tostring returns for them.
        if (!lua_isstring(L, index)) {
            lua_pushvalue(L, lua_upvalueindex(2));
            lua_insert(L, -2);
            lua_call(L, 1, 1);
        }
        // Pops the value, so the stack is level again and lua_gettop in the loop condition still
        // counts just the arguments.
        lua_rawseti(L, 1, ++size);
    }
    return 0;
}

int BufferConcat(lua_State* L) {
    fmt::memory_buffer text;
    const int size = lua_istable(L, 1) ? static_cast<int>(lua_objlen(L, 1)) : 0;
    for (int piece = 1; piece <= size; ++piece) {
        lua_rawgeti(L, 1, piece);
        // The piece is copied before the pop, after which its view could no longer be relied on.
        text.append(Get<std::string_view>(L, -1));
        lua_pop(L, 1);
    }
    return Put(L, std::string_view(text.data(), text.size()));
}

std::string TextArgument(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) throw ScriptError(fmt::format("bad argument #{} (string expected, got nil)", index));
    return DescribeValue(L, index);
}

int Replace(lua_State* L) {
    const std::string text = TextArgument(L, 1);
    const std::string from = TextArgument(L, 2);
    const std::string to = TextArgument(L, 3);
    if (from.empty()) throw std::invalid_argument("the text to replace is empty");
    return Put(L, ReplaceAll(text, from, to));
}

int CSFormat(lua_State* L) {
    const std::string format = TextArgument(L, 1);
    std::vector<std::string> texts;
    for (int index = 2; index <= lua_gettop(L); ++index) texts.push_back(TextArgument(L, index));
    // Made after the last push_back, since growing the vector moves the strings that these values
    // may view.
    const std::vector<FormatArg> values(texts.begin(), texts.end());
    return Put(L, values.empty() ? format : FormatWith(format, values));
}

// These three count in UTF-16 units.

std::string Substring(std::string_view text, int start, std::optional<int> length) {
    const std::u16string units = Utf8::ToUtf16(text);
    // A start equal to the size is allowed and gives an empty text. For "hello" from 1, four units
    // are available, so a length of 3 gives "ell".
    const std::ptrdiff_t available = std::ssize(units) - start;
    if (start < 0 || available < 0 || (length && (*length < 0 || *length > available))) {
        throw std::out_of_range("the range lies outside the text");
    }
    return Utf8::FromUtf16(std::u16string_view(units).substr(start, length.value_or(available)));
}

std::string TrimCharacters(std::string_view text, std::optional<std::string_view> characters) {
    const std::u16string trimmed = Utf8::ToUtf16(characters.value_or(" "));
    std::u16string units = Utf8::ToUtf16(text);
    // If nothing remains, npos + 1 wraps to 0 and this clears the text, so the next erase finds it
    // empty. Trimming "x" from "xxaxbx" leaves "axb".
    units.erase(units.find_last_not_of(trimmed) + 1);
    units.erase(0, units.find_first_not_of(trimmed));
    return Utf8::FromUtf16(units);
}

int Length(std::string_view text) {
    // A character outside the basic plane, such as most emoji, counts as two.
    return static_cast<int>(Utf8::ToUtf16(text).size());
}

Bytes ToByteArray(std::string_view text) {
    return ToBytes(AsBytes(text));
}

std::string ByteArrayToString(const std::shared_ptr<Bytes>& bytes) {
    if (!bytes) throw std::invalid_argument("expected a byte array");
    return std::string(AsText(*bytes));
}

int ByteArrayToTable(lua_State* L) {
    const auto bytes = Get<std::shared_ptr<Bytes>>(L, 1);
    // A missing array gives no result here, whereas ByteArrayToString throws.
    if (!bytes) return 0;
    lua_createtable(L, static_cast<int>(bytes->size()), 0);
    int size = 0;
    for (const std::uint8_t byte : *bytes) {
        Put(L, byte);
        lua_rawseti(L, -2, ++size);
    }
    return 1;
}

}  // namespace

void Register(lua_State* L) {
    const RgsScope scope = RgsM(L, "string");
    scope.Functions({
        {"splitn", SplitN},
        {"filename", Bind<FileName>},
        {"head_of", Bind<HeadOf>},
        {"tail_of", Bind<TailOf>},
        {"bit", Bind<Bit>},
        {"pack", Pack},
        {"unpack", Unpack},
        {"merge", Merge},
        {"buffer_concat", BufferConcat},
        {"replace", Replace},
        {"CSFormat", CSFormat},
        {"Substring", Bind<Substring>},
        {"Trim", Bind<TrimCharacters>},
        {"Length", Bind<Length>},
        {"ToByteArray", Bind<ToByteArray>},
        {"ByteArrayToString", Bind<ByteArrayToString>},
        {"ByteArrayToTable", ByteArrayToTable},
    });
    LuaRaw::GetField(L, LUA_GLOBALSINDEX, "tostring");
    // Takes the tostring just pushed as its one extra value, which BufferAppend reads as upvalue
    // 2; the two must change together.
    SafeCall::Push(L, BufferAppend, 1);
    scope.Constant("buffer_append", LuaFunctionRef(L, -1));
}

}  // namespace kw::LuaToCString
