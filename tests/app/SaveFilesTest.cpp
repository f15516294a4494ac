#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/platform/Bills.h"
#include "app/scenes/LocalSave.h"
#include "board/BlockGameSave.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Files.h"
#include "foundation/Encrypt.h"
#include "support/SavedPlayerTest.h"
#include "support/TestLevel.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

class SaveFilesTest : public SavedPlayerTest {
protected:
    // The progress of the file, as its scrambled record holds it, changed: ':' becomes ';' once.
    static void Damage(const std::string& file) {
        Json data = Json::parse(Encrypt::DecryptString(Files::ReadText(file)));
        std::string progress = data["LevelSave"];
        progress[progress.find(':')] = ';';
        data["LevelSave"] = progress;
        Files::Replace(file, Encrypt::EncryptString(data.dump()));
    }
};

TEST_F(SaveFilesTest, OneDamagedCopyLosesNothingAndIsNamed) {
    const BlockGameSave files;
    for (const std::string& damaged : {files.ConfigTmpUri(), files.ConfigUri()}) {
        SCOPED_TRACE(damaged);
        WriteProfile(kProfile);
        Damage(damaged);
        ASSERT_FALSE(IsReadable(damaged));

        StartApart([&] {
            EXPECT_EQ(Belongings(), "1234, 5, 3, 2, true");
            EXPECT_EQ(mLog.TakeErrors(damaged), 1) << "the error names the damaged file";
            Lua("Profile.Add({ coins = 1 })");
        });
        EXPECT_TRUE(IsReadable(files.ConfigTmpUri()));
        EXPECT_TRUE(IsReadable(files.ConfigUri()));

        StartApart([&] {
            EXPECT_EQ(Belongings(), "1235, 5, 3, 2, true");
            EXPECT_EQ(mLog.Count("holds no progress"), 0);
        });
    }
}

TEST_F(SaveFilesTest, WhenNoCopyCanBeReadTheyAreKeptAsideAndANewPlayerStarts) {
    const BlockGameSave files;
    WriteProfile(kProfile);
    const std::string twin = files.ConfigTmpUri(), main = files.ConfigUri();
    Damage(twin);
    Damage(main);
    const std::string twinBytes = Files::ReadText(twin), mainBytes = Files::ReadText(main);
    Files::Replace(main + ".damaged", "an older one");

    Launch();
    EXPECT_EQ(Lua("Profile.Count('coins'), Profile.Stars(1)"), "500, 0");
    EXPECT_EQ(mLog.TakeErrors("the saved profile cannot be read"), 1);

    // Until the first save they stay as they are.
    EXPECT_EQ(Files::ReadText(twin), twinBytes);
    Lua("Profile.Add({ coins = 1 })");
    BlockGameSave::GetInstance().AwaitWrites();
    EXPECT_EQ(mLog.Count(fmt::format("{} is kept as {}.damaged", twin, twin)), 1);
    EXPECT_EQ(mLog.Count(fmt::format("{} is kept as {}.damaged2", main, main)), 1) << "an older one stays too";
    EXPECT_EQ(Files::ReadText(twin + ".damaged"), twinBytes);
    EXPECT_EQ(Files::ReadText(main + ".damaged2"), mainBytes);
    EXPECT_EQ(Files::ReadText(main + ".damaged"), "an older one");
    EXPECT_TRUE(IsReadable(main));
}

// An empty record holds no progress, and nothing that is worth keeping.
TEST_F(SaveFilesTest, AnEmptySaveIsNotKeptAside) {
    const BlockGameSave files;
    WriteProfile("");
    Launch();
    Lua("Profile.Add({ coins = 1 })");
    BlockGameSave::GetInstance().AwaitWrites();
    EXPECT_FALSE(fs::exists(files.ConfigTmpUri() + ".damaged"));
    EXPECT_FALSE(fs::exists(files.ConfigUri() + ".damaged"));
    EXPECT_TRUE(IsReadable(files.ConfigUri()));
}

TEST_F(SaveFilesTest, UnsoundValuesAreLoggedAndMended) {
    WriteProfile(
        R"({"goods":{"coins":"abc","hammer":-4,"yoyo":2.5,"raygun":1e400},"stars":{"1":9,"2":"x"},"orders":[],)"
        R"("lastSpin":"soon"})");
    Launch();
    EXPECT_EQ(Lua("Profile.Count('coins'), Profile.Count('hammer'), Profile.Count('yoyo'), Profile.Count('raygun'), "
                  "Profile.Stars(1), Profile.Stars(2), Profile.LastSpin()"),
              "0, 0, 2, 2147483647, 3, 0, 0");
    for (const std::string_view value : {"goods.coins = abc", "goods.hammer = -4", "goods.yoyo = 2.5",
                                         "goods.raygun = inf", "stars.1 = 9", "stars.2 = x", "lastSpin = soon"}) {
        EXPECT_EQ(mLog.Count(value), 1) << value;
    }
    Lua("Profile.Add({ coins = 1 })");
    EXPECT_NE(SavedProfile().find(R"("coins":1)"), std::string::npos);
}

// A non-finite number in the save, and a purchase that waits in its bill.
TEST_F(SaveFilesTest, AnInfiniteNumberCostsNoPurchase) {
    WriteProfile(R"({"goods":{"coins":1e400},"stars":{"1":3},"orders":{}})");
    Bills::AddBill("11007 order-9 7 receipt");
    StartApart([&] {
        EXPECT_EQ(Lua("Profile.Count('hammer'), Profile.Stars(1)"), "1, 3");
        EXPECT_EQ(mLog.Count("goods.coins = inf"), 1);
    });
    EXPECT_FALSE(fs::exists(mDataDir / "bill/order-9"));

    Launch();
    EXPECT_EQ(Lua("Profile.Count('hammer'), Profile.Stars(1), not Profile.Add({}, 'order-9')"), "1, 3, true");
    EXPECT_EQ(Lua("Profile.Count('coins') > 2e9"), "true");
}

TEST_F(SaveFilesTest, ASaveThatCannotBeEncodedKeepsTheBillAndGrantsNothing) {
    Launch();
    Lua("encode = Json.Encode Json.Encode = function() return nil, 'Cannot serialise number: must not be NaN or Inf' "
        "end");
    Lua("told = {} Purchases.Buy(11007, function(isGranted) told[#told + 1] = isGranted end)");
    StepSeconds(0.5);
    EXPECT_EQ(mLog.TakeErrors("the profile cannot be saved"), 1);
    EXPECT_EQ(Lua("Profile.Count('coins'), Profile.Count('hammer'), unpack(told)"), "500, 3, false");
    ASSERT_EQ(std::ranges::distance(fs::directory_iterator(mDataDir / "bill")), 1) << "the bill stays";

    Lua("Json.Encode = encode Tolmen.CheckBill()");
    StepSeconds(0.5);
    EXPECT_EQ(Lua("Profile.Count('coins'), Profile.Count('hammer')"), "800, 4");
    EXPECT_EQ(std::ranges::distance(fs::directory_iterator(mDataDir / "bill")), 0);
    EXPECT_NE(SavedProfile().find(R"("coins":800)"), std::string::npos);

    // Nor does any other change stay in memory only.
    Lua("Json.Encode = function() return nil, 'no' end Profile.RecordSpin(0 / 0, { coins = 5 }) Json.Encode = encode");
    EXPECT_EQ(mLog.TakeErrors("the profile cannot be saved"), 1);
    EXPECT_EQ(Lua("Profile.Count('coins'), Profile.LastSpin()"), "800, 0");
}

TEST_F(SaveFilesTest, ALevelThatCannotBeReadLeadsBackToTheMap) {
    WriteOverride("zumi-package/zumi_0001.json", "{ not a level");
    Launch();
    OpenStartDialog();
    ClickOn("StartPopup/Body/Play");
    ASSERT_TRUE(StepUntil([] { return IsOpen("PlayScreen"); }));
    AwaitFrame("MapScreen");
    EXPECT_FALSE(IsOpen("PlayScreen"));
    EXPECT_EQ(LevelManager::CurrentBoard(), nullptr);
    EXPECT_GE(mLog.Count("(zumi-package/zumi_0001.json)"), 1) << "the error names the file";
    EXPECT_GE(mLog.TakeErrors("Package Exception, "), 1);
}

}  // namespace
}  // namespace kw
