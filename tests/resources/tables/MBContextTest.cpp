/*
 * Checks how the text of a table becomes typed rows, and how tuning values are read from the
 * "define" table. The local Load builds a RawTable from column names and text and passes it to
 * MBContext under the table's name; the tests then look rows up by id through the row classes.
 * Those rows are shared by the whole program, and loading a table again replaces them.
 */
#include "resources/tables/MBContext.h"

#include "engine/tween/Curve.h"
#include "resources/GameDefine.h"
#include "resources/tables/MBRows.h"
#include "support/EngineTest.h"

namespace kw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using MBContextTest = EngineTest;

// Column names come from the argument, not from the text, whose first line is dropped; hence the
// "title" line in front. Returns false if no row class has that name.
bool Load(std::string_view name, std::vector<std::string> columns, const std::string& rows) {
    RawTable table;
    table.Fields = FieldSet(std::move(columns));
    table.LoadBytes("title\n" + rows);
    return MBContext::Load(name, table);
}

TEST_F(MBContextTest, IntegerCells) {
    // Reading stops at the first character that is no digit, and a leading blank already stops it.
    // Exactly four characters that are no number pack into one code, 'A' being 0x41. Characters
    // count, not bytes: "ß" is two bytes in UTF-8 but one character, 0xDF, while "€" does not fit
    // into eight bits and gives 0. Large numbers wrap: 4294967299 is 2^32 + 3, so 3.
    const std::pair<const char*, int> cases[] = {{"", 0},
                                                 {"-12", -12},
                                                 {"+7", 7},
                                                 {"12ab", 12},
                                                 {" 5", 0},
                                                 {"-ABC", 0},
                                                 {"ABC", 0},
                                                 {"ABCD", 0x41424344},
                                                 {"ß123", 0xDF313233},
                                                 {"€123", 0},
                                                 {"4294967299", 3},
                                                 {"-2147483648", INT32_MIN}};
    for (const auto& [cell, value] : cases) EXPECT_EQ(MBContext::ParseInt(cell), value) << cell;
}

TEST_F(MBContextTest, FieldsAreFilledByColumnName) {
    // The order of columns is free, and "path" appears twice to fill a list of lists, one inner
    // list per column.
    Load("lvlpath_list", {"path", "chest", "unused", "id", "pngaddr", "path"}, "1#2\t7#\tx\t1\ta\\nb\\\t-3#4\n\t\t\t2");

    const MBDataLvlpathList& full = *MBDataLvlpathList::Find(1);
    EXPECT_THAT(full.path, ElementsAre(ElementsAre(1, 2), ElementsAre(-3, 4)));
    // The empty part after "#" counts as 0, whereas a wholly empty cell, as in row 2, gives an
    // empty list.
    EXPECT_THAT(full.chest, ElementsAre(7, 0));
    EXPECT_EQ(full.pngaddr, "a\nb\\");
    EXPECT_EQ(full.pngaddr2, "");
    EXPECT_THAT(MBDataLvlpathList::Find(2)->path, ElementsAre(IsEmpty(), IsEmpty()));
    EXPECT_THAT(MBDataLvlpathList::Find(2)->chest, IsEmpty());
}

TEST_F(MBContextTest, ARepeatedNameIsAListOfWholeCells) {
    Load("lvlpath_list", {"id", "chest", "chest", "pngaddr", "pngaddr", "path"}, "1\t3#4\t5\ta\tb\t1#2");

    // With the column repeated, each cell gives one number, so "3#4" is read up to the "#".
    EXPECT_THAT(MBDataLvlpathList::Find(1)->chest, ElementsAre(3, 5));
    EXPECT_EQ(MBDataLvlpathList::Find(1)->pngaddr, "");
    EXPECT_THAT(MBDataLvlpathList::Find(1)->path, IsEmpty());
    EXPECT_EQ(mLog.TakeErrors("bad field config of multi array"), 1);
}

TEST_F(MBContextTest, RowsAreBisectedButNeverSorted) {
    EXPECT_FALSE(MBDataSoundList::Find(1));
    Load("sound_list", {"id"}, "1\n3\n5\n8");
    for (int id = 0; id < 10; ++id)
        EXPECT_EQ(MBDataSoundList::Find(id) != nullptr, id % 2 == 1 ? id < 7 : id == 8) << id;

    Load("sound_list", {"id"}, "5\n2\n9\n9");
    // The search lands on 2, takes it that larger ids lie behind it and so misses the 5 in front.
    // Order is the table's duty; equal neighbours such as 9 and 9 are reported too.
    EXPECT_FALSE(MBDataSoundList::Find(5));
    EXPECT_EQ(mLog.TakeErrors("表格[sound_list] id:2\n error:comes after id 5, but ids must ascend"), 1);
    EXPECT_EQ(mLog.TakeErrors("表格[sound_list] id:9\n error:comes after id 9, but ids must ascend"), 1);
    EXPECT_FALSE(Load("no_such_list", {"id"}, "1"));
    EXPECT_EQ(mLog.TakeErrors("MB : bad class name no_such_list"), 1);
}

TEST_F(MBContextTest, ACurveIsBuiltOnceFromItsSoundKeys) {
    Load("curve_list", {"id", "Values"}, "1\t0,0,0,2#0.5,9#0.6,x,0,0#1,1,0,0");

    const Curve& curve = MBDataCurveList::Find(1)->GetCurve();
    // The second and third keys are malformed and skipped. From (0, 0) leaving with slope 2 to (1,
    // 1) arriving with slope 0, the cubic gives 0.125 * 2 + 0.5 * 1 = 0.75 halfway.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.75f);
    EXPECT_EQ(&MBDataCurveList::Find(1)->GetCurve(), &curve);
    EXPECT_EQ(mLog.TakeErrors("bad key"), 2);
}

TEST_F(MBContextTest, TuningValuesAreParsedStrictly) {
    Load("define", {"id", "value"}, "501\t1.5**2\n502\t 40 \n503\t12.5\n504\t4\n505\t5\n506\t6\n528\t28\n529\t3");
    // No row 540 is given, so this value must fall back to 0 and not survive from before.
    GameDefine::SuggestTimeSpin = 9;
    GameDefine::OnGameStart();

    EXPECT_THAT(GameDefine::clickSize, ElementsAre(1.5f, 0, 2));
    using D = GameDefine;
    // "12.5" is no whole number and gives 0, blanks around 40 are ignored, and the 3 of row 529 is
    // multiplied by 1000.
    EXPECT_THAT((std::array{D::CoinsInit, D::CoinsDaily, D::CoinsAds, D::tapOffset, D::dragForce, D::LuckySpin,
                            D::radishSpin, D::SuggestTimeSpin}),
                ElementsAre(40, 0, 4, 5, 6, 28, 3000, 0));
    EXPECT_THAT(GameDefine::GetFloatArray(1), IsEmpty());
}

}  // namespace
}  // namespace kw
