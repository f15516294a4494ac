/*
 * Runs short Lua snippets inside the game's script engine and compares their results, joined into
 * one text, or the error they raise, with an expected string. What a test needs is put in place
 * first, as override files, Lua globals or hand-built userdata, and the snippets then act on it.
 * Globals and files outlive a snippet within its test, so later cases often build on earlier ones
 * and their order matters. Faults that are logged rather than raised are counted through the log.
 * The last test boots the game twice on one data root instead of using the shared fixture.
 */
#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Files.h"
#include "foundation/AudioSourceMgr.h"
#include "resources/AssetBundleUri.h"
#include "resources/PkgBundleMgr.h"
#include "resources/memory/NativeMemory.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

namespace kw {
namespace {

// Shared by the table, string and general script tests; the two aliases below only give their
// suites separate names. Cases run in list order in one Lua state, so a global or file made by one
// case is there for the next.
class ScriptServicesTest : public GameTest {
protected:
    // Two loops below reuse this pair for other things: an input text with its expected ids, and a
    // header text with its expected fault. Both members are C strings, so a text with a NUL inside
    // has to be built another way.
    struct Case {
        const char* code;
        const char* expected;
    };

    // Several results come back as one text joined by ", ", with nil written as "nil" and an empty
    // string as nothing, so "3, xy, " ends in an empty result. The snippet is printed on failure
    // because one test holds many.
    static void ExpectResults(std::initializer_list<Case> cases) {
        for (const auto& [code, expected] : cases) EXPECT_EQ(Lua(code), expected) << code;
    }

    // An expected text that starts with '~' need only be part of the error.
    static void ExpectErrors(std::initializer_list<Case> cases) {
        for (const auto& [code, expected] : cases) {
            const std::string error = LuaError(code);
            // "~outside" passes if "outside" occurs somewhere in the message; without the mark the
            // whole message has to be equal, down to a trailing space.
            const bool matches = *expected == '~' ? error.find(expected + 1) != std::string::npos : error == expected;
            EXPECT_TRUE(matches) << code << " raised: " << error;
        }
    }

    // Sets `F`, `R` and `N` to a table's fields, rows and count. A column is "name type", then further JSON members.
    static void LoadTable(std::initializer_list<std::string_view> columns, const std::string& text) {
        std::vector<std::string> fields;
        for (const std::string_view column : columns) {
            // Only the third word is carried over, so further JSON members are joined by commas
            // without spaces: m int "index":2,"ignore":true works, but a space after the comma
            // would lose the second member.
            const std::vector<std::string_view> words = Split(column, ' ');
            const std::string more = words.size() > 2 ? fmt::format(",{}", words[2]) : "";
            fields.push_back(fmt::format(R"({{"name":"{}","type":"{}"{}}})", words[0], words[1], more));
        }
        // With ignoreTitle at 0 the first line of the text is already row 1.
        SetGlobal("config", fmt::format(R"({{"ignoreTitle":0,"fields":[{}]}})", fmt::join(fields, ",")));
        SetGlobal("text", text);
        // F is nil after a failed load, hence the guard. Setting __index on F is what lets
        // R[1].name find its column through F. The assert in keys turns a pairs walk that goes
        // round in circles into an error instead of a hang.
        Lua(R"(F, R, N = Tolmen.MB.LoadData(config, text)
               if F then F.__index = Tolmen.MB.Index end
               function keys(value)
                   local all = {}
                   for key in pairs(value) do all[#all + 1] = key; assert(#all < 100) end
                   return table.concat(all, " ")
               end)");
    }
};

using DataTableTest = ScriptServicesTest;
using StringLibraryTest = ScriptServicesTest;

// These tables come from the game's own data, so the numbers follow that data. Rows counts by
// position while Find takes an id: the second row of store_list has id 11001. An id without a row,
// such as 499, gives nil.
TEST_F(DataTableTest, PackagedTablesAreReadByRowByIdAndWithPairs) {
    ExpectResults({
        {"Tables.Find('define', 502).value, Tables.Find('define', 499)", "500, nil"},
        {"Tables.Rows('store_list')[2].id, #Tables.Rows('store_list') == Tables.Count('store_list')", "11001, true"},
        {"local n = 0; for id, row in Tables.Each('sound_list') do assert(row.id == id); n = n + 1 end;"
         "return n > 50 and n == Tables.Count('sound_list')",
         "true"},
        {"local page = Tables.Find('lvlpath_list', 1); return #page.path, #page.path[9], #page.chest", "10, 2, 0"},
        {"_PreloadMB.curve_list, Tables.Count('curve_list'), Tolmen.MB.LoadCheck()", "nil, 0, true, true"},
    });
}

TEST_F(DataTableTest, LoadJoinsFilesAndSharesEqualArraysUntilCleared) {
    // Two title lines are dropped from each of the two files, not just from the joined text.
    WriteOverride("mb/json/loot.json",
                  R"({"files":["a","b"],"ignoreTitle":2,"fields":[{"name":"drop","type":"int[]"}]})");
    // The title and the empty line are the two that are skipped. The line with only a tab makes no
    // row, so this file adds one row and the other adds two, which gives the 3 expected below.
    WriteOverride("mb/a.txt", "title\r\n\r\n1#2\r\n\t\r\n");
    // The length of 23 is passed because the NUL would otherwise end the string. The cell stops at
    // the carriage return, so "1#2\rrest" reads as 1#2 and equals the row from the first file.
    WriteOverride("mb/b.txt", std::string("title\nnotes\n1#2\rrest\0\n3", 23));
    Lua("function drops() local f, _, n = Tolmen.MB.Load('mb/json/loot'); return f.drop, n end; first, n = drops()");
    // The == here tests for the same object, not equal contents: a second load hands out the array
    // of the first, but after Clear the same cell text yields a different one.
    ExpectResults({
        {"n, first[1], first[1] == first[2], first[1] == drops()[1]", "3, MBArray#2#1,2, true, true"},
        {"Tolmen.MB.Clear(); return first[1] == drops()[1]", "false"},
    });
}

TEST_F(DataTableTest, CellsOfEveryType) {
    // The quoted cell in row 1 holds a tab, a doubled quote that becomes one, text after the
    // closing quote, and a backslash with n that becomes a line break. Row 2 stops after five
    // cells, so its other columns fall back to empty values. The ids 1, 200 and 70000 need ever
    // wider integers.
    LoadTable({"id int", "n int", "f float", "s string", "is int[]", "fs float[]", "ss string[]",
               R"(skip none "ignore":true)", R"(m int "index":1)", R"(m string "index":2)"},
              "1\t-129\t1.5\t\"a\t\"\"b\"c\\n\t1#2#\t0.1#2\tx##y\t9\t7\tseven\n"
              "200\t12ab\tjunk\t\t#40000\n"
              "70000\t 5\t0x10\tz\t1#2#3#4#5#6#7#8#9#10#11");
    // Numbers are read from the front: 12ab gives 12, junk gives 0, " 5" gives 0 and 0x10 gives 16
    // as a float. In arrays 1#2# has two elements, while #40000 starts with a 0 and x##y keeps its
    // empty middle. Beyond ten elements the text form shows the first ten and the last.
    ExpectResults({
        {"N, #F.id, F.id, keys(F.id), F.id[200].n, F.id[70000] == R[3]", "3, 3, IdColumn, 1 200 70000, 12, true"},
        {"F.id[0], F.id[-1], F.id[2], R[1].skip, F[8], R[1].unknown", "nil, nil, nil, nil, 0, nil"},
        {"R[1].n, R[3].n, R[1].f, R[2].f, R[3].f", "-129, 0, 1.5, 0, 16"},
        {"R[1].s, R[2].s", "a\t\"bc\n, "},
        {"R[1].is, R[2].is, R[1].fs, #R[2].fs", "MBArray#2#1,2, MBArray#2#0,40000, MBArray#2#0.1,2, 0"},
        {"R[3].is, R[3].is[10], keys(R[1].is)", "MBArray#11#1,2,3,4,5,6,7,8,9,10, ..., 11, 0 1"},
        {"table.concat(R[1].ss, '|'), #R[2].ss", "x||y, 0"},
        {"R[1].m, R[2].m, R[1].m[1], keys(R[1].m)", "MBArrayMulti:2:7,seven, MBArrayMulti:2:0,, seven, 0 1"},
        {"Tolmen.MB.GetCell(1, F.n), Tolmen.MB.GetCell(2, F.s), Tolmen.MB.GetCell(3, F.n)", "12, z, 0"},
    });
    // Array indexes start at 0, so an array of two accepts 0 and 1, and 2 is the first one
    // refused.
    ExpectErrors({{"R[1].is[2]", "bad QuickArray index 2"}, {"R[1].m[-1]", "bad QuickArray index -1"}});
}

TEST_F(DataTableTest, SparseColumnsFindTheirRowsAtEveryIndexWidth) {
    // Row numbers up to 200 fit in one byte, 300 and 40000 need two, with 40000 past the signed
    // range, and 70000 needs more than two.
    for (const int last : {200, 300, 40'000, 70'000}) {
        std::string text;
        // Only rows 3 and last, counted from 0, have cells beyond the filler. In Lua, where rows
        // count from 1, these are R[4] and R[N], and R[N - 1] is a row with nothing but defaults.
        for (int row = 0; row <= last; ++row) text += row == 3 || row == last ? "x\t-7\t2.5\thi\t4#5\ta#b\n" : "x\n";
        LoadTable({"filler string", "id int", "f float", "s string", "is int[]", "ss string[]"}, text);
        Lua("function show(r) return r.id, r.f, r.s, r.is, #r.ss end");
        EXPECT_EQ(Lua("type(F.s), type(F.is), type(F.filler)"), "userdata, userdata, table");
        EXPECT_EQ(Lua("show(R[4])"), "-7, 2.5, hi, MBArray#2#4,5, 2");
        EXPECT_EQ(Lua("show(R[N])"), "-7, 2.5, hi, MBArray#2#4,5, 2");
        EXPECT_EQ(Lua("show(R[N - 1])"), "0, 0, , MBArray#0#, 0");
        // A sparse id column still serves R[4].id, but cannot be looked up by id.
        EXPECT_EQ(LuaError("F.id[1]"), "bad MBColumn format");
    }
}

TEST_F(DataTableTest, WalkingFaultyIdsEnds) {
    // Rows without an id are passed over, whether first or in the middle, and repeated ids are
    // given once: 1, 2, 1, 2 walks as "1 2". The x in the second column keeps such a row from
    // being blank.
    for (const auto& [text, ids] : {Case{"\tx\n1\n2", "1 2"},
                                    {"1\n2\n2\n2\n3", "1 2 3"},
                                    {"1\n2\n\tx\n3", "1 2 3"},
                                    {"1\n2\n1\n2", "1 2"},
                                    {"", ""}}) {
        LoadTable({"id int", "s string"}, text);
        EXPECT_EQ(Lua("keys(F.id)"), ids) << text;
    }
}

TEST_F(DataTableTest, ScriptsAddFieldsAndRetargetRows) {
    LoadTable({"n int"}, "5\n6");
    // A name leads to a number in F and that number to the function. Under 11001 the function is
    // called with the row and its result is the field's value, 6 * 2 = 12; under 11000 the
    // function itself is returned, to be called as a method, 6 + 1 = 7; under 10000 the field
    // reads as nil.
    Lua(R"(other = R[2]
           F.twice, F[11001] = 11001, function(row) return row.n * 2 end
           F.Plus, F[11000] = 11000, function(row, more) return row.n + more end
           F.low, F[10000] = 10000, print)");
    // This replaces F, R and N, but other still belongs to the first table and keeps its added
    // fields.
    LoadTable({"n int", "is int[]"}, "1\t2");
    // CopyLine does nothing unless both arguments are rows: the column, the array and the file
    // handle leave R[1] as it was. With two rows, R[1] comes to stand for the row of other, even
    // though that is from another table, and so gains its twice field.
    ExpectResults({
        {"other.twice, other:Plus(1), other.low", "12, 7, nil"},
        {"Tolmen.MB.CopyLine(F.n, other); Tolmen.MB.CopyLine(R[1].is, other); Tolmen.MB.CopyLine(R[1], io.stdout);"
         "return R[1].n, R[1].is",
         "1, MBArray#1#2"},
        {"Tolmen.MB.CopyLine(R[1], other); return R[1].twice", "12"},
    });
}

TEST_F(DataTableTest, ForeignUserdataIsNotReadBeyondItsEnd) {
    LoadTable({"id int", "is int[]"}, "1\t2");
    // A full column of four-byte values that claims to hold a million.
    const std::int32_t header[] = {0x0300, 1'000'000};
    // The new userdata stays on top of the Lua stack, from where lua_setglobal pops it. The block
    // is eight bytes long, far short of the million cells it claims.
    std::memcpy(lua_newuserdata(LuaToAddonMgr::m_L, sizeof header), header, sizeof header);
    lua_setglobal(LuaToAddonMgr::m_L, "forged");
    // A full column of three one-byte values, in a block with room for a fourth: the cell after the last is empty.
    const std::uint8_t dense[] = {0, 1, 0, 0, 3, 0, 0, 0, 5, 6, 7, 9};
    std::memcpy(lua_newuserdata(LuaToAddonMgr::m_L, sizeof dense), dense, sizeof dense);
    lua_setglobal(LuaToAddonMgr::m_L, "dense");
    // Cells count from 0 here. Cell 3 gives 0 and not the 9 stored there, because the column's own
    // count of three ends it before the block does.
    ExpectResults(
        {{"Tolmen.MB.GetCell(0, dense), Tolmen.MB.GetCell(2, dense), Tolmen.MB.GetCell(3, dense)", "5, 7, 0"}});
    // The size check has to hold on each way to a column: GetCell, the id lookup, and a row that
    // reads through whatever F.id has been set to. newproxy() makes a userdata with no bytes at
    // all, the smallest case.
    ExpectErrors({
        {"Tolmen.MB.GetCell(999999, forged)", "bad MBColumn size"},
        {"Tolmen.MB.GetCell(0, newproxy())", "bad MBColumn size"},
        {"Tolmen.MB.IdColumn.__index(forged, 5)", "bad MBColumn size"},
        {"F.id = forged; return R[1].id", "bad MBColumn size"},
        {"Tolmen.MB.Index(R[1].is, 'id')", "bad MBLuaLine size"},
        {"Tolmen.MB.Array.__len(R[1])", "bad MBArray metatable pointer"},
        {"Tolmen.MB.ArrayMulti.__len(forged)", "bad MBArrayMulti metatable"},
    });
}

TEST_F(DataTableTest, AFaultyTableIsLoggedAndGivesNothing) {
    LoadTable({"x double"}, "1");
    EXPECT_EQ(mLog.TakeErrors("bad field type : x.type=double"), 1);
    LoadTable({R"(m int "index":1)", R"(m int "index":3)"}, "1");
    EXPECT_EQ(mLog.TakeErrors("bad field index : m.index=3"), 1);
    // An ignored member still takes its number, and leaves a hole that the array may not have.
    LoadTable({R"(m int "index":1)", R"(m int "index":2,"ignore":true)"}, "1\t2");
    EXPECT_EQ(mLog.TakeErrors("bad multi array index : name=m, index=1, count=2"), 1);
    LoadTable({R"(m int "index":1,"ignore":true)", R"(m int "index":2)"}, "1\t2");
    EXPECT_EQ(mLog.TakeErrors("bad multi array index : name=m, index=1, count=2"), 1);
    // Each of the four loads above adds this general error to its specific one, so the count is
    // taken once for all four.
    EXPECT_EQ(mLog.TakeErrors("failed build table : json="), 4);
    EXPECT_EQ(Lua("F"), "nil");

    WriteOverride("mb/json/lost.json", R"({"files":["lost"],"fields":[{"name":"id","type":"int"}]})");
    // Four expressions give only three nils. Lua cuts the earlier calls to one value each, filling
    // in nil, but keeps the last call's results as they are, and a failed LoadData returns none.
    EXPECT_EQ(Lua("F, Tolmen.MB.Load('mb/json/lost'), Tolmen.MB.Load('none'), Tolmen.MB.LoadData('{', '')"),
              "nil, nil, nil");
    for (const char* error : {"failed load table text : mb/lost", "failed LoadJson : none", "failed LoadConfig : {"}) {
        EXPECT_EQ(mLog.TakeErrors(error), 1) << error;
    }
}

TEST_F(StringLibraryTest, Pieces) {
    // Bits count from the lowest of the first byte: \5 sets bits 0 and 2, \128 sets bit 15, and
    // positions outside the string read false. Length and Substring count UTF-16 units, so the
    // emoji takes two and é😀 has length 3. Trim without an argument removes spaces but leaves the
    // tab.
    ExpectResults({
        {"('a,b;c'):splitn(',;')", "a, b, c"},
        {"('a,b;c'):splitn(',;', 2)", "a, b;c"},
        {"select('#', (','):rep(20):splitn(',', 10)), select('#', (''):splitn(','))", "10, 0"},
        {R"(('a/b\\c.txt'):filename(), ('c'):filename(), ('a/'):filename(), (''):filename())", "c.txt, c, , nil"},
        {"('abc'):head_of('ab'), ('abc'):tail_of('ab'), ('a'):tail_of('aa')", "true, false, false"},
        {R"(local s = '\5\128'; return s:bit(2), s:bit(1), s:bit(15), s:bit(16), s:bit(-1))",
         "true, false, true, false, false"},
        {"local t = {'a'}; string.buffer_append(t, 1, true, nil); t[5] = {}; return type(t[2]), "
         "string.buffer_concat(t)",
         "number, a1truenil"},
        {"('a.b.'):replace('.', 10), ('{1}|{0,3}|{{'):CSFormat(7, true), ('{0'):CSFormat()", "a10b10, true|  7|{, {0"},
        {"('é😀'):Length(), ('é😀xy'):Substring(3), ('é😀xy'):Substring(1, 2), ('ab'):Substring(2)", "3, xy, 😀, "},
        {R"((' \tx '):Trim(), ('é-èé'):Trim('-é'), ('--'):Trim('-'))", "\tx, è, "},
        {"local b = ('é'):ToByteArray(); return #b, string.ByteArrayToTable(b)[2], string.ByteArrayToString(b)",
         "2, 169, é"},
    });
    // A splitn count of 10 is still accepted; 11 is the first refused. Substring raises when start
    // plus length passes the end, 1 + 2 > 2, whereas a start equal to the length gives an empty
    // text.
    ExpectErrors({
        {"('a'):splitn(',', 11)", "bad splitn count, must less than 10"},
        {"string.buffer_append('a')", "bad table"},
        {"('a'):replace('', 'b')", "~[SafeCall]"},
        {"('{0}'):CSFormat(nil)", "~bad argument #2"},
        {"('ab'):Substring(1, 2)", "~outside"},
        {"('ab'):Substring(-1)", "~outside"},
    });
}

TEST_F(StringLibraryTest, Merge) {
    // Integers are formatted as 32-bit values with fractions cut towards zero, so -1 in X is
    // FFFFFFFF and -3.9 is -3. A table as first argument supplies the arguments. A missing
    // argument gives nothing, except that D2 still pads to 00. The index 4294967296 must not wrap
    // to 0, or the result would gain another p.
    ExpectResults({
        {"('{0}-{1:D3}-{2:X4}-{2:x}'):merge('a', 7, 255)", "a-007-00FF-ff"},
        {"('{0:d4} {1:D} {2:X} {3:D}'):merge(-42, -2^31, -1, -3.9)", "-0042 -2147483648 FFFFFFFF -3"},
        {"('{{{0}}}{1:D}{99999999999}'):merge('x')", "{x}"},
        {"('{1}{0}{2}{2:D2}{4294967296}'):merge({'p', 'q'})", "qp00"},
        {"#('{0}{0}{1}'):merge(('x'):rep(4001), {})", "8002"},
    });

    // Long results are put together from pages of 4000 bytes, which are given back after each merge.
    Lua(R"(function digits(count)
               local text = ""
               while #text < count do text = text .. #text .. "," end
               return text:sub(1, count)
           end)");
    // At 3999 the four digits 0007 start on the last byte of the first page and run into the
    // second; at 4000 the first argument fills the page exactly. The later lengths do the same
    // around the second boundary and go on to a fourth page.
    for (const int length : {3999, 4000, 4001, 7999, 8001, 12345}) {
        SetGlobal("length", length);
        EXPECT_EQ(Lua("local a, b = digits(length), digits(17) "
                      "return ('{0}{1:D4}{2}'):merge(a, 7, b) == a .. '0007' .. b"),
                  "true")
            << length;
        // The amount held is the same after a result of two pages and one of four, so what stays
        // behind does not grow with the length.
        EXPECT_EQ(NativeMemory::Held(NativeMemoryType::StringMerge), (NativeMemory::Info{4032, 1})) << length;
    }
    ExpectErrors({
        {"('a}b'):merge()", "string.merge error 2 : bad escape }"},
        {"('{0}{0'):merge(1)", "string.merge error 4 : not match }"},
        {"('{}'):merge()", "string.merge error 1 : bad arg index"},
        {"('{0a}'):merge()", "string.merge error 1 : bad digit char"},
        {"('{0:F}'):merge()", "string.merge error 1 : bad arg format"},
        {"('{0:D2x}'):merge()", "string.merge error 1 : bad digit char of size"},
    });
}

TEST_F(StringLibraryTest, BinaryRecords) {
    // Integers are cut to their width and stored low byte first: 511 as B is 255, and -2 as h is
    // 254, 255. A c field is filled up with zeros or cut to its size, and z adds a closing zero.
    // 9007199254740993 is passed as text because a Lua number, a double, cannot hold it exactly.
    ExpectResults({
        {"('Bhc3c1z'):pack(511, -2, 'a', 'bc', 'd'):byte(1, -1)", "255, 254, 255, 97, 0, 0, 98, 100, 0"},
        {"('bHiIlLzc2'):unpack(('BhiIlLzc2'):pack(255, -2, -3, 4294967295, -1, '9007199254740993', 'z', 'ab'))",
         "-1, 65534, -3, 4294967295, 18446744073709551615, 9007199254740993, z, ab"},
        {R"(('fd'):unpack('\0\0\128\63\0\0\0\0\0\0\4\64'))", "1, 2.5"},
        {"#('c64000'):pack(''), select('#', ('B'):rep(5000):unpack(('x'):rep(5000)))", "64000, 5000"},
    });
    // The letter f can be read but not written. A packed record may have 64000 bytes, so one more
    // overflows. The size 18446744073709551617 is 2^64 + 1 and would pass as 1 if it wrapped
    // around.
    ExpectErrors({
        {"('f'):pack(1)", "bad format char : f"},
        {"('c64000b'):pack('', 1)", "pack buffer overflow"},
        {"('c18446744073709551617'):pack('')", "pack buffer overflow"},
        {"('i'):unpack('abc')", "unpack load overflow"},
        {"('c4'):unpack('abc')", "unpack push_string overflow"},
        {"('z'):unpack('abc')", "bad null ending string"},
        {"('c'):rep(100000):unpack('')", "too many results to unpack"},
    });
}

TEST_F(ScriptServicesTest, HeaderConstants) {
    // B is 3 + 2 - 1 = 4, Y takes that value and Z goes on to 5. The name enumerated checks that a
    // word merely starting with enum is not taken for the keyword, and its value becomes -1 as a
    // signed 32-bit number. The stray comma after X is accepted, and the enum's own name is not
    // stored.
    WriteOverride("good.txt", R"(#define A 3 // three
        #define B (A + 2 - 1L), /* spans
        lines */ #define enumerated 0xFFFFFFFF
        enum E { X,, Y = B, Z, W = 1 << 2 }; enum { N = -A, };)");
    EXPECT_EQ(Lua("t = {kept = 1}; return Tolmen.LoadXCode(t, 'good'), Tolmen.LoadXCode(t, 'none')"), "true, false");
    EXPECT_EQ(Lua("t.kept, t.A, t.B, t.enumerated, t.E, t.X, t.Y, t.Z, t.W, t.N"), "1, 3, 4, -1, nil, 0, 4, 5, 3, -3");

    for (const auto& [text, fault] : {Case{"#include", "bad format."},
                                      {"/* open", "unknown comment format."},
                                      {"enum { A, B }", "missing token."},
                                      {"enum { 1 };", "bad enum value name."},
                                      {"enum { A B };", "bad enum"},
                                      {"enum { A = 1", "bad value token."},
                                      {"#define M 2 * 3", "bad token."},
                                      {"#define M 10UL", "bad token."},
                                      {"#define First 2", "dup name."}}) {
        // A valid constant comes before each fault, so that the check after the loop can tell
        // whether a failed file left anything in t.
        WriteOverride("bad.txt", std::string("#define First 1\n") + text);
        EXPECT_NE(LuaError("Tolmen.LoadXCode(t, 'bad')").find(fault), std::string::npos) << text;
        EXPECT_EQ(mLog.TakeErrors(fault), 1) << text;
    }
    // First was read before each fault, yet it is not in t: a file adds its names only if all of
    // it is read.
    EXPECT_EQ(Lua("t.First"), "nil");
}

TEST_F(ScriptServicesTest, Logging) {
    // Without arguments the text is logged as it stands, braces included. The nested __tostring
    // logs and formats while the outer message is still being put together, and neither may spoil
    // the other.
    Lua(R"(Tolmen.Log("{0} stays")
           local nested = setmetatable({}, {__tostring = function() Tolmen.LogNote("{0}", "inner") return "outer" end})
           Tolmen.LogWarning("{0} {1:F1} {2} {3}", nil, 3, true, nested)
           Tolmen.LogError("broken")
           Tolmen.LogPerf("work", function() error("in work") end))");
    for (const char* line : {"[LUA]{0} stays", "[LUA]inner", "[LUA](nil) 3.0 True outer", "Perf [work] : "}) {
        EXPECT_EQ(mLog.Count(line), 1) << line;
    }
    EXPECT_EQ(mLog.TakeErrors("[LUA]broken"), 1);
    // The error inside the timed function is logged and does not reach the script, and the Perf
    // entry is still written.
    EXPECT_EQ(mLog.TakeErrors("in work"), 1);
}

TEST_F(ScriptServicesTest, SoundAndMusic) {
    Lua("click = Tolmen.Game_PlaySound(501.7)");
    // 501.7 counts as sound 501, so the first call here repeats the sound just started and gets 0.
    EXPECT_EQ(Lua("click > 0, Tolmen.Game_PlaySound(501), Tolmen.Game_PlaySound({})"), "true, 0, 0");
    // The sound need not be playing as soon as its id is returned, so the game is stepped until it
    // is.
    EXPECT_TRUE(StepUntil([] { return Eval<bool>("Tolmen.Game_IsSoundPlaying(click)"); }));
    EXPECT_EQ(Lua("Tolmen.Game_StopSound(click); return Tolmen.Game_IsSoundPlaying(click)"), "false");

    const auto id = Eval<AudioSourceMgr::PlayId>("music = Tolmen.Game_PlayMusic(2, true); return music");
    const AudioSource* music = AudioSourceMgr::GetMusic(id);
    ASSERT_TRUE(music && music->IsLooping());
    // Leaving out the second argument means mute; only an explicit false turns the music back on.
    Lua("Tolmen.Game_SetMuteMusic(music)");
    EXPECT_TRUE(music->IsMuted());
    Lua("Tolmen.Game_SetMuteMusic(music, false)");
    EXPECT_FALSE(music->IsMuted());

    // This comes before music is switched off, so the 0 is due to the unknown id. After the switch
    // even ids that exist give 0.
    EXPECT_EQ(Lua("Tolmen.Game_PlayMusic(99999)"), "0");
    Lua("Tolmen.CONST.SetSwitchMusic(0)");
    EXPECT_EQ(Lua("Tolmen.Game_PlayMusic(1, true), Tolmen.Game_PlayMusic('music-menu', 1, true)"), "0, 0");
}

TEST_F(ScriptServicesTest, Assets) {
    const std::string name = "Sounds/music-play";
    SetGlobal("name", name);
    // Check runs in the same snippet, so the callback must have been called by the time LoadAsset
    // returns. Unloading then makes held invalid although Lua still refers to it.
    EXPECT_EQ(Lua("Tolmen.LoadAsset(name, function(asset) held = asset end); return Tolmen.Check(held)"), "true");
    EXPECT_EQ(Lua("Tolmen.UnloadAsset(name); return Tolmen.Check(held)"), "false");
    EXPECT_EQ(LuaError("Tolmen.LoadAsset(name)"), "invalid arguments to method: LoadAsset");

    // The collection drops Lua's leftover references first, so that the cache alone keeps the
    // asset through UnloadUnused.
    Lua("Tolmen.CacheAsset(name); collectgarbage()");
    AssetStore::UnloadUnused();
    EXPECT_TRUE(PkgBundleMgr::GetAsset(name));
}

TEST_F(ScriptServicesTest, AZonesTextFileStandsAlone) {
    WriteOverride("l10n-stable/en_us/text/shop.txt", "BUY\tBuy {0}\\nnow\nBASE\tbase\nBARE");
    WriteOverride("l10n-stable/en_us/text/help.txt", "A.B\thelp");
    WriteOverride("l10n-stable/es_es/text/shop.txt", "BUY\tCompra {0}");
    // The part before the first dot names the file and the rest is the key, so help.A.B is key A.B
    // in help. Falling back to en_us works by whole file: help has no es_es file and is found
    // there, but BASE, absent from the es_es shop file, gives back its own name.
    ExpectResults({
        {"Texts.Get('shop.BUY', 3), Texts.Get('shop.BARE'), Texts.Get('plain')", "Buy 3\nnow, , plain"},
        {"Texts.SetZone('es_es')", ""},
        {"Texts.Get('shop.BUY', 3), Texts.Get('shop.BASE'), Texts.Get('help.A.B')", "Compra 3, shop.BASE, help"},
        {"Texts.Get('none.A'), Texts.Get('none.B')", "none.A, none.B"},
    });
    // Two lookups in the absent file log one error, so the failed load is not tried again for each
    // text.
    EXPECT_EQ(mLog.TakeErrors("failed load ui lua text file l10n-stable/en_us/text/none"), 1);
}

TEST_F(ScriptServicesTest, FileFunctions) {
    // The cases share their files. Plain saving keeps bytes as they are, while the encrypted form
    // turns the invalid byte 255 into U+FFFD. DeleteFileByType matches case and stays out of
    // subfolders, so d/c.TMP and d/e/a.tmp survive, and it creates the folder if there is none.
    ExpectResults({
        {R"(Tolmen.SaveDataText('d/e/a.tmp', 'a\0\255'), Tolmen.LoadDataText('d/e/a.tmp') == 'a\0\255')", "true, true"},
        {"Tolmen.IsDir('d/e'), Tolmen.IsDir(''), Tolmen.IsFileExists('d/e')", "true, false, false"},
        {"Tolmen.LoadDataText('none'), Tolmen.LoadEncryptDataText('none'), Tolmen.DeleteFile('d')",
         "false, false, false"},
        {"Tolmen.SaveEncryptDataText('s', ''), Tolmen.LoadDataText('s'), Tolmen.LoadEncryptDataText('s')",
         "true, , false"},
        {R"(Tolmen.SaveEncryptDataText('s', 'a\255b'), Tolmen.LoadEncryptDataText('s'))", "true, a\uFFFDb"},
        {"Tolmen.SaveDataText(Tolmen.CONST.dataPath .. 'd/b.tmp', Tolmen.Game_EncryptString('raw'), true)", "true"},
        {"Tolmen.LoadEncryptDataText('d/b.tmp'), Tolmen.SaveDataText('d/c.TMP', 5)", "raw, true"},
        {"Tolmen.DeleteFileByType('d', '.tmp'), Tolmen.IsFileExists('d/b.tmp'), Tolmen.IsFileExists('d/e/a.tmp')",
         "true, false, true"},
        {"Tolmen.DeleteFile('d/c.TMP'), Tolmen.DeleteFileByType('new', 'x'), Tolmen.IsDir('new')", "true, true, true"},
        {"Tolmen.GetPwdMD5('abc')", "900150983cd24fb0d6963f7d28e17f72"},
        {"Tolmen.StringUncompress('eJxLTEoGAAJNASc='), Tolmen.StringUncompress('YWJj')", "abc, "},
    });
    // The message of LoadDataText ends in a space, unlike that of the other functions. Saving to
    // s/below fails because s is a file by now and cannot be a folder.
    ExpectErrors({
        {"Tolmen.SaveDataText('', 'x')", "bad file name"},
        {"Tolmen.LoadDataText()", "bad file name "},
        {"Tolmen.SaveEncryptDataText('s', {})", "param is not a text"},
        {"Tolmen.SaveDataText('s/below', 'x')", "~fail save file /"},
        {"Tolmen.DeleteFileByType('d', '')", "bad file type"},
        {"Tolmen.StringUncompress('ab=c')", "~not Base64"},
    });
}

// A name is relative to the data root and stays in it; a raw one is a full path and goes where it says.
TEST_F(ScriptServicesTest, NamesStayUnderTheDataRootAndRawPathsAreTakenAsTheyStand) {
    // The path in up leads here only if this folder lies beside the data root, under the same
    // parent.
    const TempDir outside;
    const std::string kept = (outside / "kept.tmp").string();
    Files::Replace(kept, "kept");
    // The same file, reached from the data root by "..".
    SetGlobal("up", "../" + outside.Path().filename().string() + "/kept.tmp");
    SetGlobal("kept", kept);
    SetGlobal("outside", outside.Path().string() + "/");
    // For a name that leaves the root, the queries answer false even though the file exists. What
    // counts is where the path ends up, so a/../inside.tmp is accepted. VerifyFileDir creates the
    // folders deep/er but not the last part, x.
    ExpectResults({
        {"Tolmen.IsFileExists(up), Tolmen.IsFileExists(kept), Tolmen.IsDir('..')", "false, false, false"},
        {"Tolmen.SaveDataText('a/../inside.tmp', 'x'), Tolmen.IsFileExists('inside.tmp')", "true, true"},
        {"Tolmen.LoadDataText(kept, true), Tolmen.LoadDataText(outside .. 'none', true)", "kept, false"},
        {"Tolmen.VerifyDir(outside .. 'made'), Tolmen.VerifyFileDir(outside .. 'deep/er/x')", "true, true"},
        {"Tolmen.SaveDataText(outside .. 'made/new.tmp', 'new', true), Tolmen.LoadDataText(outside .. 'made/new.tmp', "
         "true)",
         "true, new"},
        {"Tolmen.SaveDataText(outside .. 'made/s.bin', Tolmen.Game_EncryptString('hid'), true), "
         "Tolmen.LoadEncryptDataText(outside .. 'made/s.bin', true)",
         "true, hid"},
        {"Tolmen.DeleteFile(outside .. 'made/s.bin', true), Tolmen.DeleteFile(outside .. 'made/s.bin', true)",
         "true, false"},
        {"Tolmen.DeleteFileByType(outside .. 'made', '.tmp', true), Tolmen.LoadDataText(outside .. 'made/new.tmp', "
         "true)",
         "true, false"},
    });
    // Unlike the queries, reading, writing and deleting raise an error for such names. A name with
    // a NUL is refused even as a raw path, since the system would end it there and open another
    // file.
    ExpectErrors({
        {"Tolmen.LoadDataText(up)", "bad file name "},
        {"Tolmen.LoadEncryptDataText('a/../' .. up)", "bad file name"},
        {"Tolmen.SaveDataText(up, 'x')", "bad file name"},
        {"Tolmen.SaveEncryptDataText(up, 'x')", "bad file name"},
        {"Tolmen.DeleteFile(up)", "bad file name"},
        {"Tolmen.DeleteFileByType('..', '.tmp')", "bad directory name"},
        {"Tolmen.SaveDataText('in\\0.tmp', 'x')", "bad file name"},
        {"Tolmen.LoadDataText(outside .. 'in\\0.tmp', true)", "bad file name "},
    });
    // The refused save and delete through up were aimed at this file, so its contents show that
    // neither took effect.
    EXPECT_EQ(Files::ReadText(kept), "kept");
    EXPECT_TRUE(std::filesystem::is_directory(outside / "deep/er"));
}

TEST_F(ScriptServicesTest, ScriptsLoadNoFileFromOutsideTheLooseAssets) {
    WriteOverride("inside.txt", "#define A 2");
    // The files outside really exist, so a false below comes from the refusal and not from a file
    // that is absent. The inside file shows that the same call works for a permitted name.
    WriteOverride("../outside.txt", "#define A 1");
    WriteOverride("../outside.bytes", "escaped = true");
    ExpectResults({
        {"t = {}; return Tolmen.LoadXCode(t, '../outside'), Tolmen.LoadXCode(t, 'x/../../outside'), t.A",
         "false, false, nil"},
        {"Tolmen.LoadXCode(t, 'inside'), t.A", "true, 2"},
        {"select('#', Tolmen.PCallLuaFile('../outside')), escaped", "0, nil"},
    });
    EXPECT_EQ(mLog.TakeErrors("PkgBundleMgr.ABLoadRaw : failed open file ../outside"), 1);
}

// The first boot runs in a process of its own, on the same data root.
TEST_F(BootTest, WhatScriptsSaveSurvivesARestart) {
    // This is Lua source, run in both processes, because the global text does not outlive the
    // first one.
    const std::string text = "text = ('coins: 500 €; '):rep(1000); ";
    const auto firstRun = [&] {
        Boot();
        Lua(text + R"(Tolmen.SaveDataText('save/plain', text)
                      Tolmen.SaveEncryptDataText('save/scrambled', text)
                      Tolmen.SaveDataText('save/compressed', Tolmen.StringCompress(text)))");
        // Ends the process without destructors or exit handlers, so the saved files have to be
        // complete when the save calls return.
        std::_Exit(0);
    };
    // The statement runs in a child process, which leaves this one unbooted until the Boot below.
    // The empty pattern accepts whatever the child prints.
    EXPECT_EXIT(firstRun(), testing::ExitedWithCode(0), "");

    Boot();
    EXPECT_EQ(Lua(text + R"(return Tolmen.LoadDataText('save/plain') == text,
                                   Tolmen.LoadEncryptDataText('save/scrambled') == text,
                                   Tolmen.StringUncompress(Tolmen.LoadDataText('save/compressed')) == text)"),
              "true, true, true");
    // The scrambled file must read back through its own loader and yet not show the text when read
    // directly.
    EXPECT_EQ(Files::ReadText(mDataDir / "save/scrambled").find("coins"), std::string::npos);
}

}  // namespace
}  // namespace kw
