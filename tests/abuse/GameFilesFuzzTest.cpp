#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "abuse/Mutator.h"
#include "app/platform/Bills.h"
#include "app/scenes/LocalSave.h"
#include "board/BlockGameSave.h"
#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Preferences.h"
#include "engine/core/Text.h"
#include "foundation/Encrypt.h"
#include "support/LongRun.h"
#include "support/SavedPlayerTest.h"
#include "support/TempDir.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

// Damages the save files, the bills or the updater's install list on disk and starts the whole game, scripts and all,
// on them: each round in a process of its own, as each is a start of the game. A crash, a hang, a lost star, coin,
// booster, order or purchase, one granted twice, or damage passed over without a word fails the round.
// KITEWAVE_FUZZ_SECONDS, KITEWAVE_SEED and KITEWAVE_FUZZ_TRACE are as for FuzzTest.
class GameFilesFuzzTest : public SavedPlayerTest {
protected:
    static constexpr unsigned kSecondsARound = 60;

    // Each round: `arrange` damages the files, and each start sees the game start on them, one after the other.
    void Fuzz(int usualRounds, const std::function<void(Mutator&)>& arrange,
              const std::vector<std::function<void()>>& starts) {
        const std::chrono::seconds duration(NumberFromEnvironment("KITEWAVE_FUZZ_SECONDS", 0));
        const auto end = std::chrono::steady_clock::now() + duration;
        const char* trace = std::getenv("KITEWAVE_FUZZ_TRACE");
        int rounds = 0;
        for (int seed = NumberFromEnvironment("KITEWAVE_SEED", 1); !HasFailure(); ++seed, ++rounds) {
            if (rounds >= usualRounds && std::chrono::steady_clock::now() >= end) break;
            if (trace) std::ofstream(trace) << seed << '\n';
            SCOPED_TRACE(fmt::format("KITEWAVE_SEED={}", seed));
            fs::remove_all(mDataDir / "cfg");
            fs::remove_all(mDataDir / "bill");
            fs::remove_all(mDataDir / "standin");
            fs::remove(mDataDir / "preferences.json");
            Preferences::Open(mDataDir / "preferences.json");
            Mutator mutate(seed);
            arrange(mutate);
            // Reading the damage here complains too; the start of the game is what the round tries.
            mLog.TakeErrors("");
            for (const auto& start : starts) StartApart(start, kSecondsARound);
        }
        fmt::print("{} rounds\n", rounds);
    }

    // One bit flipped, or one byte changed, anywhere.
    static std::string Damaged(Mutator& mutate, std::string bytes) {
        const std::size_t at = mutate.Below(bytes.size());
        if (mutate.Below(2) == 0) {
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << mutate.Below(8)));
        } else {
            bytes[at] = static_cast<char>(bytes[at] + 1 + mutate.Below(255));
        }
        return bytes;
    }

    // Whether two progress texts hold the same, whatever their checks.
    static bool IsSameProfile(const std::string& one, const std::string& other) {
        Json profiles[] = {ParseJsonObject(one), ParseJsonObject(other)};
        for (Json& profile : profiles) {
            if (profile.is_object()) profile.erase("check");
        }
        return profiles[0] == profiles[1];
    }

    // Takes the errors that name the damaged file, and fails on any other.
    void TakeErrorsOf(const std::string& file) {
        for (const std::string& error : mLog.UnexpectedErrorTexts()) {
            EXPECT_NE(error.find(file), std::string::npos) << error;
        }
        mLog.TakeErrors("");
    }

    // At the start after a damage: it was named, when the file was read or since, and kept aside as it was.
    void ExpectNamedAndKeptAside(const std::string& file, const std::string& damagedBytes, bool isNamed) {
        EXPECT_TRUE(isNamed || mLog.Count(file) > 0) << "the damage is named";
        EXPECT_EQ(Files::ReadText(file + ".damaged"), damagedBytes) << "it is kept aside";
        TakeErrorsOf(file);
    }

    // From the title: a pack of 300 coins and a hammer, bought from the stand-in store.
    void BuyAPack() {
        Lua("told = {} Purchases.Buy(11007, function(...) told = { ... } end)");
        StepSeconds(0.5);
        EXPECT_EQ(Lua("unpack(told)"), "true, false");
    }

    // At the start after `BuyAPack`: the pack is granted once, with all that was there before, and acknowledged.
    void ExpectThePackOnce() {
        StepSeconds(0.5);
        const std::string purchases = Preferences::Get("standInPurchases");
        const std::vector<std::string_view> purchase = Split(purchases, ' ');
        ASSERT_GE(purchase.size(), 2) << "the purchase was charged";
        const std::string order(purchase[1]);
        EXPECT_EQ(Lua("Profile.Count('coins'), Profile.Count('hammer'), Profile.Count('bomb'), Profile.Stars(1), "
                      "Profile.Stars(2), not Profile.Add({}, 'order-7')"),
                  "1534, 6, 4, 3, 2, true");
        EXPECT_EQ(Lua(fmt::format("not Profile.Add({{}}, '{}')", order)), "true");
        EXPECT_EQ(Preferences::Get("standInAcknowledged"), order + "\n");
        Lua("Purchases.Restore()");
        StepSeconds(0.5);
        EXPECT_EQ(Lua("Profile.Count('coins'), Profile.Count('hammer')"), "1534, 6") << "nothing twice";
    }
};

// One copy damaged by one bit or byte, the other intact: the game starts, buys, and starts again with all of it.
TEST_F(GameFilesFuzzTest, Saves) {
    const BlockGameSave files;
    const std::string twin = files.ConfigTmpUri(), main = files.ConfigUri();
    // Both copies as the game writes them, with their check.
    WriteCopy(twin, Sealed(kProfile));
    WriteCopy(main, Sealed(kProfile));
    const std::string good = Files::ReadText(main);
    std::string damaged, damagedBytes;
    bool isAlike = false;
    int unchanged = 0;
    Fuzz(10,
         [&](Mutator& mutate) {
             WriteCopy(twin, Sealed(kProfile));
             WriteCopy(main, Sealed(kProfile));
             damaged = mutate.Below(2) == 0 ? twin : main;
             Files::Replace(damaged, good);
             damagedBytes = Damaged(mutate, good);
             Files::Replace(damaged, damagedBytes);
             isAlike = IsSameProfile(ProgressOf(twin), ProgressOf(main));
             unchanged += isAlike ? 1 : 0;
         },
         {[&] {
              EXPECT_EQ(Belongings(), "1234, 5, 3, 2, true");
              // Damage that leaves the text as it was is no damage; any other is named.
              const bool isWhole = IsWhole(damaged);
              EXPECT_TRUE(!isWhole || isAlike) << "damage passed for the progress: " << ProgressOf(damaged)
                                               << " against " << ProgressOf(damaged == twin ? main : twin);
              if (!isWhole) {
                  EXPECT_GT(mLog.Count(damaged), 0) << "the damaged copy is named";
              }
              TakeErrorsOf(damaged);

              BuyAPack();
              EXPECT_TRUE(IsWhole(twin) && IsWhole(main));
              if (!isWhole) {
                  EXPECT_EQ(Files::ReadText(damaged + ".damaged"), damagedBytes) << "it is kept aside";
              }
              TakeErrorsOf(damaged);
          },
          [&] { ExpectThePackOnce(); }});
    fmt::print("of which {} left the progress as it was\n", unchanged);
}

// The list of moves that a kill left in the updater's folder, damaged by one bit or byte, the saves intact: the start
// installs the update or names the list, and loses nothing; nothing outside the data folder changes, though the game
// works in a folder beside a decoy.
TEST_F(GameFilesFuzzTest, InstallList) {
    const TempDir outside;
    fs::create_directories(outside / "work");
    fs::create_directories(outside / "decoy");
    Files::Replace(outside / "decoy/more.welm3", "decoy");
    fs::current_path(outside / "work");
    const BlockGameSave files;
    const std::string list = (mDataDir / "vers/install.json").string();
    const std::string package = test::SignedForGame(test::PackageBytes({{"more", "more"}}));
    const std::map<std::string, std::string> untouched = Tree(outside.Path());
    const fs::path more = mDataDir / "update/more.welm3";
    std::string damaged;
    // Of the rounds before: each start runs apart.
    int installed = 0;
    const auto countInstalled = [&] { installed += Files::Exists(more) && Files::ReadText(more) == package ? 1 : 0; };
    Fuzz(10,
         [&](Mutator& mutate) {
             countInstalled();
             fs::remove_all(mDataDir / "vers");
             fs::remove_all(mDataDir / "update");
             UpdateFirstWithoutServer();
             WriteCopy(files.ConfigTmpUri(), Sealed(kProfile));
             WriteCopy(files.ConfigUri(), Sealed(kProfile));
             damaged = Damaged(mutate, WriteInstall("9.0.0.0", "more.welm3", package));
             Files::Replace(list, damaged);
         },
         {[&] {
              EXPECT_EQ(Belongings(), "1234, 5, 3, 2, true");
              EXPECT_FALSE(Files::Exists(list)) << "it is finished, dropped or kept aside";
              if (!Files::Exists(more) || Files::ReadText(more) != package) {
                  EXPECT_GT(mLog.Count(list), 0) << "a list that is not carried out is named: " << damaged;
              }
              if (mLog.Count(list + " is kept as ") > 0) {
                  EXPECT_EQ(Files::ReadText(list + ".damaged"), damaged) << "it is kept aside";
              }
              TakeErrorsOf(list);
              BuyAPack();
              EXPECT_EQ(Tree(outside.Path()), untouched);
          },
          [&] {
              ExpectThePackOnce();
              EXPECT_EQ(mLog.Count("[updater]"), 0) << "nothing is told twice";
              EXPECT_EQ(Tree(outside.Path()), untouched);
          }});
    countInstalled();
    fmt::print("of which {} were installed\n", installed);
}

// What the stand-in store keeps, in the preferences, damaged anywhere: the damage is named and kept aside, and no
// purchase is lost, granted twice or left ungranted, before and after a new one.
TEST_F(GameFilesFuzzTest, Preferences) {
    const fs::path file = mDataDir / "preferences.json";
    // Two purchases, granted and acknowledged, as this game records them.
    WriteProfile(kProfile);
    StartApart([&] {
        for (int purchase = 0; purchase < 2; ++purchase) {
            Lua("Purchases.Buy(11007)");
            StepSeconds(0.5);
        }
    });
    const BlockGameSave files;
    const std::string twin = Files::ReadText(files.ConfigTmpUri()), main = Files::ReadText(files.ConfigUri());
    const std::string good = Files::ReadText(file);
    const std::string acknowledged = Preferences::Get("standInAcknowledged");
    const std::vector<std::string_view> bought = Split(acknowledged, '\n');
    ASSERT_EQ(bought.size(), 3);
    const std::vector<std::string> orders = {"order-7", std::string(bought[0]), std::string(bought[1])};
    const auto belongings = [&](int purchases) {
        std::string granted;
        for (const std::string& order : orders) granted += Lua(fmt::format("not Profile.Add({{}}, '{}')", order));
        EXPECT_EQ(granted, "truetruetrue");
        return Lua("Profile.Count('coins'), Profile.Count('hammer'), Profile.Count('bomb'), Profile.Stars(1), "
                   "Profile.Stars(2)") ==
               fmt::format("{}, {}, {}, 3, 2", 1234 + 300 * purchases, 5 + purchases, 3 + purchases);
    };
    std::string damagedBytes;
    bool isNamed = false;
    Fuzz(10,
         [&](Mutator& mutate) {
             for (const auto& entry : fs::directory_iterator(mDataDir.Path())) {
                 if (Files::IsKeptAside(entry.path())) fs::remove(entry.path());
             }
             fs::create_directories(fs::path(files.ConfigUri()).parent_path());
             Files::Replace(files.ConfigTmpUri(), twin);
             Files::Replace(files.ConfigUri(), main);
             damagedBytes = Damaged(mutate, good);
             Files::Replace(file, damagedBytes);
             // As the game reads them at its start.
             Preferences::Open(file);
             isNamed = mLog.Count(file.string()) > 0;
         },
         {[&] {
              StepSeconds(0.5);
              EXPECT_TRUE(belongings(2)) << "nothing is lost or granted twice";
              ExpectNamedAndKeptAside(file.string(), damagedBytes, isNamed);
              BuyAPack();
              EXPECT_TRUE(belongings(3));
              TakeErrorsOf(file.string());
          },
          [&] {
              StepSeconds(0.5);
              Lua("Purchases.Restore()");
              StepSeconds(0.5);
              EXPECT_TRUE(belongings(3)) << "nothing twice";
              const std::string acknowledged = Preferences::Get("standInAcknowledged");
              const std::string purchases = Preferences::Get("standInPurchases");
              for (const std::string_view record : Split(purchases, '\n')) {
                  if (record.empty()) continue;
                  const std::string order(Split(record, ' ').at(1));
                  EXPECT_EQ(Lua(fmt::format("not Profile.Add({{}}, '{}')", order)), "true") << order;
                  EXPECT_NE(acknowledged.find(order + '\n'), std::string::npos) << order << " is pending";
              }
          }});
}

// A purchase pending, as the store left it in a run that died between the charge and the reply (the files in
// pending-purchase/, made so by the store and the game, after two purchases granted), and one of the store's two files
// damaged: in the preferences a bit or byte of the pending record or of the rest, the file cut short, or a letter of a
// key of the records; or else the copy of the records, anywhere. The damage is named and kept aside, the pending
// purchase is granted at the start, and nothing is lost or granted twice, before and after a new one.
TEST_F(GameFilesFuzzTest, PendingPurchase) {
    const fs::path fixture = fs::path(KITEWAVE_SOURCE_DIR) / "tests/abuse/pending-purchase";
    const fs::path preferences = mDataDir / "preferences.json", copy = mDataDir / "standin/records.json";
    const std::string good = Files::ReadText(fixture / "preferences.json");
    const std::string goodCopy = Files::ReadText(fixture / "records.json");
    const BlockGameSave files;
    // The bytes of the pending record, the last, in the text of the preferences.
    const std::size_t pendingEnd = good.find(R"(\n")", good.find(R"("standInPurchases":")"));
    const std::size_t pendingBegin = good.rfind(R"(\n)", pendingEnd - 1) + 2;
    constexpr std::string_view kKeys[] = {"standInAcknowledged", "standInDeviceId", "standInLastOrder",
                                          "standInPurchases"};
    constexpr std::string_view kKinds[] = {"the pending record", "the rest", "cut", "a key", "the copy"};
    int counts[std::size(kKinds)] = {};
    const auto damagedAt = [](Mutator& mutate, std::string bytes, std::size_t at) {
        if (mutate.Below(2) == 0) {
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << mutate.Below(8)));
        } else {
            bytes[at] = static_cast<char>(bytes[at] + 1 + mutate.Below(255));
        }
        return bytes;
    };

    fs::path damaged;
    std::string damagedBytes;
    bool isNamed = false;
    // Coins, hammers and bombs, the stars, and each order granted once: order-7 of the profile and those charged.
    const auto belongings = [&](int purchases) {
        EXPECT_EQ(Lua("Profile.Count('coins'), Profile.Count('hammer'), Profile.Count('bomb'), Profile.Stars(1), "
                      "Profile.Stars(2), not Profile.Add({}, 'order-7')"),
                  fmt::format("{}, {}, {}, 3, 2, true", 1234 + 300 * purchases, 5 + purchases, 3 + purchases))
            << "nothing is lost or granted twice";
        const std::string charged = Preferences::Get("standInPurchases");
        const std::string acknowledged = Preferences::Get("standInAcknowledged");
        std::set<std::string> orders;
        for (const std::string_view record : Split(charged, '\n')) {
            if (record.empty()) continue;
            const std::string order(Split(record, ' ').at(1));
            EXPECT_TRUE(orders.insert(order).second) << order << " is charged twice";
            EXPECT_EQ(Lua(fmt::format("not Profile.Add({{}}, '{}')", order)), "true") << order << " is granted";
            EXPECT_NE(acknowledged.find(order + '\n'), std::string::npos) << order << " is pending";
        }
        EXPECT_EQ(orders.size(), purchases);
    };
    Fuzz(20,
         [&](Mutator& mutate) {
             fs::create_directories(fs::path(files.ConfigUri()).parent_path());
             fs::create_directories(copy.parent_path());
             for (const fs::path& folder : {mDataDir.Path(), copy.parent_path()}) {
                 for (const auto& entry : fs::directory_iterator(folder)) {
                     if (Files::IsKeptAside(entry.path())) fs::remove(entry.path());
                 }
             }
             fs::copy_file(fixture / "BlockGameSave.db", files.ConfigUri(), fs::copy_options::overwrite_existing);
             fs::copy_file(fixture / "BlockGameSaveTmp.db", files.ConfigTmpUri(), fs::copy_options::overwrite_existing);
             Files::Replace(preferences, good);
             Files::Replace(copy, goodCopy);

             const std::size_t kind = mutate.Below(std::size(kKinds));
             ++counts[kind];
             damaged = kind == 4 ? copy : preferences;
             const std::string& bytes = kind == 4 ? goodCopy : good;
             if (kind == 0) {
                 damagedBytes = damagedAt(mutate, good, pendingBegin + mutate.Below(pendingEnd - pendingBegin));
             } else if (kind == 1) {
                 std::size_t at = mutate.Below(good.size() - (pendingEnd - pendingBegin));
                 if (at >= pendingBegin) at += pendingEnd - pendingBegin;
                 damagedBytes = damagedAt(mutate, good, at);
             } else if (kind == 2) {
                 damagedBytes = good.substr(0, mutate.Below(good.size()));
             } else if (kind == 3) {
                 const std::string_view key = mutate.Pick(kKeys);
                 const std::size_t at = good.find(fmt::format(R"("{}")", key)) + 1 + mutate.Below(key.size());
                 constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
                 damagedBytes = good;
                 while (damagedBytes[at] == good[at]) damagedBytes[at] = mutate.Pick(kLetters);
             } else {
                 damagedBytes = mutate.Below(4) == 0 ? bytes.substr(0, mutate.Below(bytes.size()))
                                                     : damagedAt(mutate, bytes, mutate.Below(bytes.size()));
             }
             Files::Replace(damaged, damagedBytes);
             // As the game reads them at its start.
             Preferences::Open(preferences);
             isNamed = mLog.Count(damaged.string()) > 0;
         },
         {[&] {
              StepSeconds(0.5);
              belongings(3);
              ExpectNamedAndKeptAside(damaged.string(), damagedBytes, isNamed);
              BuyAPack();
              belongings(4);
              TakeErrorsOf(damaged.string());
          },
          [&] {
              StepSeconds(0.5);
              Lua("Purchases.Restore()");
              StepSeconds(0.5);
              belongings(4);
              Json records = ParseJson(Files::ReadText(copy));
              records.erase("check");
              for (const std::string_view key : kKeys) {
                  EXPECT_EQ(records.at(key), Preferences::Get(key)) << "both copies hold all of it again";
              }
          }});
    for (std::size_t kind = 0; kind < std::size(kKinds); ++kind) fmt::print("{}: {}\n", kKinds[kind], counts[kind]);
}

// A bill damaged anywhere: its purchase, which the store still has pending, is granted all the same, and once.
TEST_F(GameFilesFuzzTest, Bills) {
    Fuzz(10,
         [&](Mutator& mutate) {
             WriteProfile(kProfile);
             Preferences::Set("standInPurchases", "11007 order-9 7 receipt\n11001 order-8 7 receipt\n");
             Bills::AddBill("11007 order-9 7 receipt");
             const std::string name = Bills::AddBill("11001 order-8 7 receipt");
             const fs::path bill = mDataDir / "bill" / name;
             Files::Replace(bill, mutate(Files::ReadText(bill)));
         },
         {[&] {
              StepSeconds(0.5);
              EXPECT_EQ(Lua("not Profile.Add({}, 'order-9'), not Profile.Add({}, 'order-8'), Profile.Stars(1)"),
                        "true, true, 3");
              EXPECT_EQ(Lua("Profile.Count('coins'), Profile.Count('hammer')"), "1734, 6");
              EXPECT_THAT(Preferences::Get("standInAcknowledged"),
                          testing::AnyOf("order-9\norder-8\n", "order-8\norder-9\n"));
              mLog.TakeErrors("bill");

              // Announcing them again grants nothing.
              Lua("Tolmen.CheckBill() Purchases.Restore()");
              StepSeconds(0.5);
              EXPECT_EQ(Lua("Profile.Count('coins'), Profile.Count('hammer')"), "1734, 6");
              EXPECT_NE(SavedProfile().find(R"("order-9":true)"), std::string::npos);
          },
          [&] { EXPECT_EQ(Lua("Profile.Count('coins'), Profile.Count('hammer')"), "1734, 6"); }});
}

}  // namespace
}  // namespace kw
