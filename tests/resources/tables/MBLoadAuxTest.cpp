/*
 * Follows the loading of tables from the index to the typed rows and the tuning values. Start
 * packs an index, a JSON configuration per table and the data files, then starts the loader and
 * the tables, in that order; FinishTables runs the load to its end. For each index row the
 * configuration is fetched first, then the files it names, and then the rows are built if the mark
 * in the "use" column asks for them. "define" stands last in the index, so a nonzero
 * GameDefine::CoinsInit tells that the tables before it have had their turn.
 */
#include "resources/tables/MBLoadAux.h"

#include <algorithm>

#include <fmt/ranges.h>

#include "engine/tween/Curve.h"
#include "resources/AssetBundleUri.h"
#include "resources/GameDefine.h"
#include "resources/MBLocalization.h"
#include "resources/loading/PkgBundleWorker.h"
#include "resources/tables/MBRows.h"
#include "resources/tables/TidyAutoNamed.h"
#include "support/ResourcesTest.h"

namespace kw {
namespace {

using test::TestEntry;

class MBLoadAuxTest : public LoaderTest {
protected:
    // files goes into the JSON array as it is, so it carries its own quotes and commas; an empty
    // string makes an empty array.
    static TestEntry Config(const std::string& name, const std::string& files, const std::string& column = "value") {
        return {"mb/json/" + name,
                fmt::format(R"({{"files": [{}], "ignoreTitle": 0, "fields": [{{"name": "id"}}, {{"name": "{}"}}]}})",
                            files, column)};
    }

    // The table "define" comes last in the index; a test may give its own.
    void Start(const std::string& indexRows, std::vector<TestEntry> entries = {}) {
        if (std::ranges::none_of(entries, [](const TestEntry& entry) { return entry.name == "mb/json/define"; })) {
            // One table spread over two files, each with a title line of its own. The values 70
            // and 4 are what the tests expect of an undisturbed "define".
            entries.insert(entries.end(), {Config("define", R"("define1", "define2")"),
                                           {"mb/define1", "1\ttitle\n502\t70"},
                                           {"mb/define2", "title\n540\t4"}});
        }
        // indexRows must be empty or end in a line break, or the row for "define" would run into
        // its last one.
        entries.insert(entries.end(), {{"mb/json/index_list",
                                        R"({"files": ["index"], "fields": [{"name": "use"}, {"name": "file"}]})"},
                                       {"mb/index", "title\n" + indexRows + "c\tdefine"}});
        StartLoaderOn(entries);
        StartTables();
    }
};

TEST_F(MBLoadAuxTest, OnlyTablesMarkedForTheGameGetTypedRows) {
    // The marks "c" and "?x" lead to typed rows and "u" does not. store_list, marked "z", has
    // neither configuration nor data in the package.
    Start("u\tsound_list\n?x\tdialog_list\nz\tstore_list\nc\n", {Config("sound_list", R"("sounds")", "path"),
                                                                 {"mb/sounds", "title\n1\ta"},
                                                                 Config("dialog_list", R"("dialogs")", "DialogGraph"),
                                                                 {"mb/dialogs", "title\n1\tb"}});
    EXPECT_FALSE(MBLoadAux::LoadCheck());
    FinishTables();

    EXPECT_FALSE(MBDataSoundList::Find(1));
    EXPECT_EQ(MBDataDialogList::Find(1)->DialogGraph, "b");
    // The id 1 occurs only in the title line of mb/define1, so finding it would mean the title was
    // read as a row.
    EXPECT_FALSE(MBDataDefine::Find(1)) << "typed rows skip a title whatever the configuration says";
    EXPECT_EQ(GameDefine::CoinsInit, 70);
    EXPECT_EQ(GameDefine::SuggestTimeSpin, 4);
    // The text of a table is let go once its rows are built.
    EXPECT_FALSE(PkgBundleMgr::GetAsset("mb/define1"));

    // A second start finds the work done and is complete at once.
    StartTables();
    EXPECT_TRUE(MBLoadAux::LoadCheck());
}

TEST_F(MBLoadAuxTest, ABrokenTableCostsOnlyItself) {
    // Each row breaks at another stage: no configuration, broken JSON, an array in place of an
    // object, no files, no fields, no row class, a lost second file, and a byte that is not valid
    // UTF-8.
    Start("c\tmissing\nc\tgarbled\nc\tlist\nc\tfileless\nc\tcolumnless\nc\tunknown\nc\tsound_list\nc\tstore_list\n",
          {{"mb/json/garbled", "{"},
           {"mb/json/list", "[]"},
           Config("fileless", ""),
           {"mb/json/columnless", R"({"files": ["a"]})"},
           Config("unknown", R"("b")"),
           Config("sound_list", R"("c", "lost")"),
           Config("store_list", R"("d")"),
           {"mb/a", ""},
           {"mb/b", ""},
           {"mb/c", "title\n1\tx"},
           {"mb/d", "title\n1\t\xFF\n"}});
    FinishTables();

    for (const char* error :
         {"failed load config : mb/json/missing", "bad config file mb/json/garbled", "bad json format : mb/json/list",
          "json empty files : mb/json/fileless", "failed load table : columnless", "bad class name unknown",
          "Commit null mb/lost", "failed commit async file : mb/lost"}) {
        EXPECT_EQ(mLog.TakeErrors(error), 1) << error;
    }
    // Its first file was fine, but a table that lacks one of its files gets no rows.
    EXPECT_FALSE(MBDataSoundList::Find(1));
    EXPECT_FALSE(MBDataStoreList::Find(1));
    // "define" follows the broken tables and is still loaded in full.
    EXPECT_EQ(GameDefine::CoinsInit, 70);
}

// However odd its rows, a table keeps each and reads its cells by the cell rules: a cell to spare is dropped and a
// missing one is empty; a whole number is read up to its first character that is no digit, in 32 bits, and one of
// four letters is their code. The typed rows take one title line from each file, whatever the scripts skip.
TEST_F(MBLoadAuxTest, OddRowsAreKeptAndTheirCellsReadByTheCellRules) {
    // The quoted cell in row 1 contains a line break and stays one cell. Row 5 ends after two of
    // its five cells, and row 6 has one cell more than there are columns.
    Start("c\tstore_list\nc\tlvlpath_list\nc\tsound_list\n",
          {{"mb/json/store_list", R"({"files": ["store"], "fields": [{"name": "id", "type": "int"},
               {"name": "addGold", "type": "int"}, {"name": "addItem", "type": "int"}, {"name": "cost", "type": "string"},
               {"name": "prop", "type": "string"}]})"},
           {"mb/store",
            "id\taddGold\taddItem\tcost\tprop\n"
            "1\t-12\t+7\t\"free,\nfor now\"\tcoins\n"
            "2\t12ab\t 5\tx\tcoins\n"
            "3\tABCD\t-ABC\tx\tcoins\n"
            "4\t99999999999999999999\t-99999999999999999999\tx\tcoins\n"
            "5\t200\r\n"
            "6\t1\t1\tx\tpack\textra\n"
            "7\t2.5e3\t\tlast\t"},
           {"mb/json/lvlpath_list", R"({"files": ["paths"], "fields": [{"name": "id", "type": "int"},
               {"name": "pngaddr", "type": "string"}, {"name": "path", "type": "int[]", "index": 1},
               {"name": "path", "type": "int[]", "index": 2}, {"name": "chest", "type": "int[]"}]})"},
           {"mb/paths", "id\tpngaddr\tpath\tpath\tchest\n1\tline\t1#2\t3#z\t7#\n2\tline2\t5#6\n"},
           {"mb/json/sound_list", R"({"files": ["sounds"], "ignoreTitle": 2,
               "fields": [{"name": "id", "type": "int"}, {"name": "path", "type": "string"}]})"},
           {"mb/sounds", "id\tpath\nint\tstring\n1\tSounds/Pop\n"},
           {"mb/json/define", R"({"files": ["define"], "fields": [{"name": "id", "type": "int"},
               {"name": "value", "type": "string"}, {"name": "note", "type": "string"}]})"},
           {"mb/define", "id\tvalue\tnote\n502\t 40 \n503\t7x\tdaily\n540\t4\tnote\textra\n"}});
    FinishTables();

    const auto store = [](int id) {
        const MBDataStoreList* row = MBDataStoreList::Find(id);
        return row ? fmt::format("{} {} {} {}", row->addGold, row->addItem, row->cost, row->prop) : "none";
    };
    EXPECT_EQ(store(1), "-12 7 free,\nfor now coins");
    EXPECT_EQ(store(2), "12 0 x coins");
    // ABCD is 0x41424344, or 1094861636. With the sign in front, -ABC is not read as a code and
    // gives 0.
    EXPECT_EQ(store(3), "1094861636 0 x coins");
    // Twenty nines are 10^20 - 1, which leaves 1661992959 modulo 2^32; the negative number wraps
    // the same way.
    EXPECT_EQ(store(4), "1661992959 -1661992959 x coins");
    // The missing number reads as 0 and the two missing texts as empty, hence the two blanks at
    // the end. The carriage return belongs to the line end, not to the 200.
    EXPECT_EQ(store(5), "200 0  ");
    EXPECT_EQ(store(6), "1 1 x pack");
    // 2.5e3 is read up to the point; exponents mean nothing to a whole number.
    EXPECT_EQ(store(7), "2 0 last ");

    const auto path = [](int id) {
        const MBDataLvlpathList* row = MBDataLvlpathList::Find(id);
        return row ? fmt::format("{} {} {}", row->pngaddr, row->path, row->chest) : "none";
    };
    // "3#z" gives 3 and 0, since a part without digits still takes its place in the list.
    EXPECT_EQ(path(1), "line [[1, 2], [3, 0]] [7, 0]");
    EXPECT_EQ(path(2), "line2 [[5, 6], []] []");

    // A tuning value is a whole number with blanks around it, or else 0.
    EXPECT_EQ(GameDefine::CoinsInit, 40);
    // "7x" gives 0 here, although an int column would read it as 7: tuning values accept no
    // trailing text.
    EXPECT_EQ(GameDefine::CoinsDaily, 0);
    EXPECT_EQ(GameDefine::SuggestTimeSpin, 4);

    // The configuration skips two lines, but the typed rows drop just the first. The line
    // "int\tstring" thus becomes a row, and its id cell, three letters and no digits, reads as 0.
    ASSERT_TRUE(MBDataSoundList::Find(0)) << "the second title line is a row of the typed rows";
    EXPECT_EQ(MBDataSoundList::Find(0)->path, "string");
    EXPECT_EQ(MBDataSoundList::Find(1)->path, "Sounds/Pop");
}

TEST_F(MBLoadAuxTest, RequestsRunAtMostFortyTablesAhead) {
    std::string index;
    std::vector<TestEntry> entries;
    // A hundred tables, well above the limit of forty, so that the limit is really reached. Their
    // data files are empty, which leaves little to do but the requests.
    for (int i = 0; i < 100; ++i) {
        index += fmt::format("u\tt{}\n", i);
        entries.insert(entries.end(),
                       {Config(fmt::format("t{}", i), fmt::format(R"("t{}")", i)), {fmt::format("mb/t{}", i), ""}});
    }
    Start(index, entries);
    EXPECT_EQ(PkgBundleWorker::ActiveRequestCount(), 9u);

    size_t most = 0;
    // Samples the active requests before each frame until the last table in the index has set its
    // value.
    ASSERT_TRUE(StepUntil([&] {
        most = std::max(most, PkgBundleWorker::ActiveRequestCount());
        return GameDefine::CoinsInit != 0;
    }));
    // Equality matters: a lower peak would mean that requests are held back more than intended.
    EXPECT_EQ(most, 40u);
}

TEST_F(MBLoadAuxTest, TheLoadEndsWithoutAnIndex) {
    // Start would add an index by itself, so the loader and the tables are started by hand on an
    // empty package.
    StartLoaderOn({});
    StartTables();

    // The load counts as ended even though it failed; whoever waits on LoadCheck would otherwise
    // wait forever.
    EXPECT_TRUE(MBLoadAux::LoadCheck());
    EXPECT_EQ(mLog.TakeErrors("failed load table : mb/json/index_list"), 1);
    EXPECT_EQ(mLog.TakeErrors("[MBLoadAux] failed load index_list"), 1);
}

TEST_F(MBLoadAuxTest, TheLoadEndsWhenTheIndexLacksAColumn) {
    // A file in the data directory wins over the package entry of the same name, which Start still
    // adds. It has to be written before Start, and it leaves out the "use" column.
    WriteDataFile("res/mb/json/index_list.json", R"({"files": ["index"], "fields": [{"name": "file"}]})");
    Start("");

    EXPECT_TRUE(MBLoadAux::LoadCheck());
    EXPECT_EQ(mLog.TakeErrors("BoostCoroutine MBLoadAux.LoadAll Error"), 1);
}

TEST_F(MBLoadAuxTest, OtherVersionsDirectoriesAreDeleted) {
    // Directories under "vers" are told apart by name: the one of the running version stays and
    // any other goes with all it contains. A plain file directly in "vers" is left alone.
    const std::string current = "vers/" + AssetBundleUri::currentVersion() + "/file";
    for (const std::string& file : {current, std::string("vers/0.9/deep/file"), std::string("vers/file")}) {
        WriteDataFile(file, "");
    }
    Start("");

    EXPECT_TRUE(exists(mDataDir / current));
    EXPECT_TRUE(exists(mDataDir / "vers/file"));
    EXPECT_FALSE(exists(mDataDir / "vers/0.9"));
}

template <class Row>
bool Ascends() {
    // Looks for a row whose id is not below the next one; finding none means strictly ascending
    // ids, which the bisecting Find relies on. An empty table passes as well.
    return std::ranges::adjacent_find(Row::view.Rows(), std::greater_equal(), &Row::id) == Row::view.Rows().end();
}

TEST_F(ResourcesTest, TheShippedTablesAndTextsHoldWhatTheGameNeeds) {
    EXPECT_TRUE(Ascends<MBDataStoreList>() && Ascends<MBDataSoundList>() && Ascends<MBDataDefine>() &&
                Ascends<MBDataMoregameList>() && Ascends<MBDataCurveList>() && Ascends<MBDataDialogList>() &&
                Ascends<MBDataLvlpathList>());
    EXPECT_GT(GameDefine::SuggestTimeSpin, 0);
    // The curve has to end at full value, that is 1 at time 1.
    EXPECT_FLOAT_EQ(MBDataCurveList::Find(100006)->GetCurve().Evaluate(1), 1);
    // Every offer but the removal of ads, which a game that shows none has no business selling.
    for (int id = 11000; id <= 11011; ++id) EXPECT_EQ(MBDataStoreList::Find(id) != nullptr, id != 11006) << id;
    for (const int id : {1, 2}) {
        // Counts the inner lists with exactly two numbers. Unused path columns come out as empty
        // lists and are not counted.
        EXPECT_EQ(std::ranges::count(MBDataLvlpathList::Find(id)->path, 2u, &std::vector<int>::size), 10);
    }
    EXPECT_THAT(TidyAutoNamed::Get(false), testing::MatchesRegex("[A-Z][a-z]+"));

    // Kept as a copy, because loading another language replaces the texts that Find looks in.
    const std::string english = MBLocalization::Find("text_app.SHARE-TITLE");
    MBLocalization::instance->RetryLoad("es_es");
    EXPECT_NE(MBLocalization::Find("text_app.SHARE-TITLE"), english);
}

}  // namespace
}  // namespace kw
