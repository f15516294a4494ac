/*
 * Covers the two steps from the text of a table to its rows: Parser splits text into cells and
 * line ends, and Table and RawTable collect these into rows. Transcript records the parser's calls
 * as a string, so that the expected splitting can be read off directly. The last test also watches
 * the native memory a RawTable takes and gives back.
 */
#include "resources/tables/RawTable.h"

#include <gmock/gmock.h>

#include "resources/tables/Table.h"

namespace kw {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

// Writes each cell in brackets and each row end as a slash.
struct Transcript : Parser {
    void AppendText(std::string_view cell) override { text += "[" + std::string(cell) + "]"; }
    void AppendLine() override { text += '/'; }

    std::string text;
};

TEST(ParserTest, SplitsCellsAndRows) {
    // A row end is reported once more after a final "\n", but not after a final "\r". A tab at the
    // very end of the text opens no cell, while one before a line break does. Inside quotes a
    // doubled quote stands for one; text after the closing quote is taken literally, and a quote
    // that is not closed stays in the cell. A null character is ordinary in a plain cell but ends
    // the text after a closing quote.
    const std::pair<std::string, std::string> cases[] = {
        {"", "/"},
        {"a\tb", "[a][b]/"},
        {"a\tb\n", "[a][b]//"},
        {"a\t", "[a]/"},
        {"a\t\n", "[a][]//"},
        {"a\r\nb\rc\n\nd\r", "[a]/[b]/[c]/[]/[d]/"},
        {"\"a\t\n\"\"b\"\tc", "[a\t\n\"b][c]/"},
        {"\"a\"b\"c\td\"e", "[ab\"c][d\"e]/"},
        {"\"a\"", "[a]/"},
        {"\"a\"\"b", "[\"a\"b]/"},
        {"a\t\"", "[a][\"]/"},
        {"a\0b\tc"s, "[a\0b][c]/"s},
        {"\"a\"\0b\tc"s, "[a]/"},
    };
    for (const auto& [text, expected] : cases) {
        // An exact buffer, so that the address sanitizer sees any read past its end.
        std::vector<char> buffer(text.begin(), text.end());
        Transcript transcript;
        transcript.Parse(buffer);
        EXPECT_EQ(transcript.text, expected) << testing::PrintToString(text);
    }
}

TEST(TableTest, RowsAreCutToTheTitleAndEveryTextLosesItsFirstLine) {
    Table table;
    table.LoadBytes("x\ty\n1\t2\t3\n\t\n\t\tsurplus\n4\n");
    table.LoadBytes("\n5\t6");
    table.LoadBytes("x\ty\n7\t\xFF\n");

    // The title has two columns, so "3" is cut and "4" is padded. Rows with nothing in those two
    // columns vanish, even if a surplus cell has text. The third text is not valid UTF-8 and adds
    // nothing, not even its 7.
    EXPECT_THAT(table.Lines, ElementsAre(ElementsAre("1", "2"), ElementsAre("4", ""), ElementsAre("5", "6")));
}

TEST(TableTest, RowsStayPutAsTheHeapGrowsAndAllGoesWithTheTable) {
    const NativeMemory::Info before = NativeMemory::Held(NativeMemoryType::ChunkHeap);
    for (const size_t columns : {3, 501}) {
        std::string text;
        // The row number sits in the last column, behind empty cells, so a row that moved or was
        // cut shows up at once.
        for (int row = 0; row < 1000; ++row) text += std::string(columns - 1, '\t') + std::to_string(row) + '\n';
        RawTable table;
        // Otherwise the first row would be dropped as the title and 999 would remain.
        table.IgnoreTitle = false;
        table.LoadBytes(text);

        ASSERT_EQ(table.Lines().size(), 1000u);
        for (int row = 0; const RawLine& line : table.Lines())
            ASSERT_EQ(line.GetText(columns - 1), std::to_string(row++));
        // At least two more blocks than before, which proves that the rows outgrew one chunk.
        EXPECT_GT(NativeMemory::Held(NativeMemoryType::ChunkHeap).count, before.count + 1);
    }
    EXPECT_EQ(NativeMemory::Held(NativeMemoryType::ChunkHeap), before);
}

}  // namespace
}  // namespace kw
