/*
 * Checks the random player names, which TidyAutoNamed puts together from rows of the player_name
 * table. The table comes either from the package or, with priority, from a built-in text.
 */
#include "resources/tables/TidyAutoNamed.h"

#include <set>

#include "support/ResourcesTest.h"

namespace kw {
namespace {

using testing::ElementsAre;
using testing::Pair;

using TidyAutoNamedTest = LoaderTest;

TEST_F(TidyAutoNamedTest, NamesFollowTheirPatternsAndWeights) {
    // Each row holds its own number, so a name tells where its parts came from: "0.2" is row 0,
    // then row 2.
    StartLoaderOn({{"mb/en/player_name", "title\n0\n1\n2\n3\n4\n5\n6"}});
    EXPECT_EQ(TidyAutoNamed::Get1(true), "0.2");
    EXPECT_EQ(TidyAutoNamed::Get1(false), "1.2");

    std::map<std::string, double> percent;
    std::set<std::string> girls;
    for (int i = 0; i < 2000; ++i) {
        Step();
        // 2000 draws at 0.05 each add up to 100, which makes the sums percentages.
        percent[TidyAutoNamed::Get(true)] += 0.05;
        girls.insert(TidyAutoNamed::Get(false));
    }
    const auto about = [](double share) { return testing::DoubleNear(share, 4); };
    EXPECT_THAT(percent, ElementsAre(Pair("012", about(40)), Pair("02", about(15)), Pair("022", about(40)),
                                     Pair("03", about(5))));
    EXPECT_THAT(girls, ElementsAre("045", "05", "055", "06"));
}

TEST_F(TidyAutoNamedTest, ABuiltInTableComesFirstAndItsEmptyCellsAreDrawn) {
    StartLoaderOn({{"mb/en/player_name", "title\nx\nx\nx"}}, {test::TextMember("en/player_name", "1\t2\nA\tA\nB\nc")});

    std::set<std::string> names;
    for (int i = 0; i < 50; ++i, Step()) names.insert(TidyAutoNamed::Get1(true));
    // The last row has one cell for two columns, so its second part is sometimes "c" and sometimes
    // empty.
    EXPECT_THAT(names, ElementsAre("A.", "A.c"));
    // This pattern needs rows beyond the three there are.
    EXPECT_THROW(TidyAutoNamed::Get(false), std::out_of_range);
}

TEST_F(TidyAutoNamedTest, APackageFileOutsideTheTablesFolderIsIgnored) {
    StartLoaderOn({{"en/player_name", "title\na\nb\nc"}});

    EXPECT_TRUE(TidyAutoNamed::IsNull());
    EXPECT_EQ(TidyAutoNamed::Get1(true) + TidyAutoNamed::Get(true), "");
}

}  // namespace
}  // namespace kw
