#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/platform/Bills.h"
#include "app/standin/StandIn.h"
#include "board/BlockGameSave.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/JsonText.h"
#include "engine/core/Preferences.h"
#include "engine/core/Text.h"
#include "foundation/BrulUI2DParent.h"
#include "foundation/GameGlobal.h"
#include "support/LongRun.h"
#include "support/SavedPlayerTest.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

// The game's scripts for purchases and videos. A new player has 500 coins and 3 of each item.
class PurchasesTest : public SavedPlayerTest {
protected:
    PurchasesTest() { mSkipsTutorials = false; }

    // Returns the coins, the hammers and what `onEnd` was told.
    std::string Run(std::string_view code) {
        Lua("told = {} function onEnd(value) told[#told + 1] = tostring(value) end");
        Lua(code);
        StepSeconds(0.5);
        return Lua("Profile.Count('coins'), Profile.Count('hammer'), unpack(told)");
    }

    int BillCount() const {
        if (!fs::exists(mDataDir / "bill")) return 0;
        return static_cast<int>(std::ranges::distance(std::filesystem::directory_iterator(mDataDir / "bill")));
    }

    // The orders that the stand-in store has charged, and those that the game has acknowledged.
    static std::vector<std::string> Charged() { return Orders(Preferences::Get("standInPurchases"), true); }
    static std::vector<std::string> Acknowledged() { return Orders(Preferences::Get("standInAcknowledged"), false); }

    static std::vector<std::string> Orders(std::string_view lines, bool isResults) {
        std::vector<std::string> orders;
        for (const std::string_view line : Split(lines, '\n')) {
            if (line.empty()) continue;
            orders.emplace_back(isResults ? Split(line, ' ').at(1) : line);
        }
        return orders;
    }

    // How many of the orders the profile holds as granted.
    static int Granted(const std::vector<std::string>& orders) {
        int granted = 0;
        for (const std::string& order : orders)
            granted += Lua(fmt::format("Profile.Add({{}}, '{}')", order)) == "false";
        return granted;
    }

    // An earlier run of the game, in a process of its own, which `arrange` makes die during a purchase.
    void BuyInARunThatDies(const std::function<void()>& arrange) {
        const auto run = [&] {
            Launch();
            arrange();
            Run("Purchases.Buy(11007)");
        };
        ASSERT_EXIT(run(), testing::ExitedWithCode(kKilled), "");
        ASSERT_EQ(BillCount(), 1);
        Preferences::Open(mDataDir / "preferences.json");
    }

    void ExpectOneGrantAfterARestart() {
        Launch();
        EXPECT_EQ(Run(""), "800, 4");
        EXPECT_EQ(BillCount(), 0);
        EXPECT_EQ(Run("Purchases.Restore(onEnd)"), "800, 4, nil");
        EXPECT_EQ(Run("Purchases.Buy(11007, onEnd)"), "1100, 5, true") << "a new order has a new id";
    }

    static constexpr int kKilled = 9;
};

TEST_F(PurchasesTest, APurchaseKilledBeforeTheGrantIsGrantedOnce) {
    BuyInARunThatDies([this] {
        BrulUI2DParent::EventRaised().Subscribe(Owner(), [](std::string_view name, const ScriptArgs&) {
            if (name == "IAP_RST_OK") std::_Exit(kKilled);
        });
    });
    EXPECT_EQ(SavedProfile().find("800"), std::string::npos);
    ExpectOneGrantAfterARestart();
}

TEST_F(PurchasesTest, APurchaseKilledBeforeItsBillIsDeletedIsGrantedOnce) {
    BuyInARunThatDies([] {
        // Deleting a bill waits for the save of its goods.
        lua_register(LuaToAddonMgr::m_L, "die", [](lua_State*) -> int {
            BlockGameSave::GetInstance().AwaitWrites();
            std::_Exit(kKilled);
        });
        Lua("Tolmen.DeleteBill = die");
    });
    EXPECT_NE(SavedProfile().find("\"coins\":800"), std::string::npos);
    ExpectOneGrantAfterARestart();
}

// The store has charged, and the game dies before it hears of it.
TEST_F(PurchasesTest, APurchaseKilledBetweenTheChargeAndTheReplyIsGrantedOnceAtTheNextStart) {
    const auto run = [&] {
        Launch();
        Lua("Purchases.Buy(11007)");
        std::_Exit(kKilled);
    };
    ASSERT_EXIT(run(), testing::ExitedWithCode(kKilled), "");
    Preferences::Open(mDataDir / "preferences.json");
    ASSERT_EQ(Charged().size(), 1);
    ASSERT_EQ(Acknowledged().size(), 0);
    ASSERT_EQ(BillCount(), 0) << "the reply never came";

    // Without a Restore.
    Launch();
    EXPECT_EQ(Run(""), "800, 4");
    EXPECT_EQ(BillCount(), 0);
    EXPECT_EQ(Acknowledged(), Charged());
    EXPECT_EQ(Run("Purchases.Buy(11007, onEnd)"), "1100, 5, true") << "a new order has a new id";
    EXPECT_EQ(Run("Purchases.Restore(onEnd)"), "1100, 5, nil");
}

// As a real store does: until the game acknowledges a purchase, it delivers it again each time the game connects.
TEST_F(PurchasesTest, APendingPurchaseIsDeliveredAtEachStartUntilItIsAcknowledged) {
    Preferences::Set("standInPurchases", "11007 elsewhere-1 1700000000 receipt\n");
    StartApart([&] {
        StepSeconds(0.5);
        EXPECT_EQ(Lua("Profile.Count('coins'), Profile.Count('hammer')"), "800, 4");
        EXPECT_EQ(Acknowledged(), std::vector<std::string>{"elsewhere-1"});
    });
    EXPECT_EQ(Acknowledged(), std::vector<std::string>{"elsewhere-1"});
    StartApart([&] {
        StepSeconds(0.5);
        EXPECT_EQ(Lua("Profile.Count('coins'), Profile.Count('hammer')"), "800, 4");
        EXPECT_EQ(Files::ReadText(StandIn::Directory() / "journal.txt").find(R"("ack")"), std::string::npos)
            << "nothing was delivered again";
    });
}

// A purchase whose goods cannot be saved is not thanked; the player is told, and it comes back at the next start.
TEST_F(PurchasesTest, APurchaseWhoseGrantCannotBeSavedComesBack) {
    StartApart([&] {
        const BlockGameSave& files = BlockGameSave::GetInstance();
        for (const std::string& copy : {files.ConfigTmpUri(), files.ConfigUri()}) {
            fs::remove(copy);
            fs::create_directories(fs::path(copy) / "in the way");
        }
        Lua("told = {} Purchases.Buy(11007, function(...) told = { ... } end)");
        StepSeconds(0.5);
        EXPECT_EQ(Lua("unpack(told)"), "false, true");
        EXPECT_GT(mLog.TakeErrors("BlockGameSave error"), 0);
        EXPECT_EQ(BillCount(), 1);
        for (const std::string& copy : {files.ConfigTmpUri(), files.ConfigUri()}) fs::remove_all(copy);
    });
    EXPECT_EQ(Acknowledged().size(), 0);
    StartApart([&] {
        StepSeconds(0.5);
        EXPECT_EQ(Run(""), "800, 4");
        EXPECT_EQ(BillCount(), 0);
        EXPECT_EQ(Run("Purchases.Restore(onEnd)"), "800, 4, nil");
    });
    EXPECT_EQ(Acknowledged(), Charged());
}

// Nor is one whose goods cannot be written into the profile: its bill stays and the store is not told.
TEST_F(PurchasesTest, APurchaseThatTheProfileCannotTakeIsNotThanked) {
    Launch();
    Lua("Json.Encode = function() return nil, 'refused' end");
    Lua("told = {} Purchases.Buy(11007, function(...) told = { ... } end)");
    StepSeconds(0.5);
    EXPECT_EQ(Lua("unpack(told)"), "false, true");
    EXPECT_GT(mLog.TakeErrors("the profile cannot be saved"), 0);
    EXPECT_EQ(BillCount(), 1);
    EXPECT_EQ(Acknowledged().size(), 0);
}

// A store that cannot record a charge refuses it, so that nothing is paid for and not known.
TEST_F(PurchasesTest, AStoreThatCannotRecordTheChargeRefusesIt) {
    Launch();
    fs::remove(mDataDir / "preferences.json");
    fs::create_directories(mDataDir / "preferences.json" / "in the way");
    EXPECT_EQ(Run("Purchases.Buy(11007, onEnd)"), "500, 3, false");
    EXPECT_GT(mLog.TakeErrors("preferences.json"), 0);
    EXPECT_EQ(Charged().size(), 0);
}

// Damage to what the store remembers never makes a new order id equal an old one: a bit flipped in the name of its
// list, in a line break of it, in its counter or in the device's id, or a file that no longer reads.
TEST_F(PurchasesTest, ANewOrderIdNeverEqualsAnOldOne) {
    StartApart([&] {
        for (int purchase = 0; purchase < 3; ++purchase) Run("Purchases.Buy(11001)");
    });
    const std::vector<std::string> first = Charged();
    std::set<std::string> given(first.begin(), first.end());
    ASSERT_EQ(given.size(), 3);
    // Each damages what the one before left.
    const std::function<std::pair<std::string, std::string>()> flips[] = {
        [] { return std::pair<std::string, std::string>("standInPurchases", "standIfPurchases"); },
        [] { return std::pair<std::string, std::string>("standInLastOrder", "standInLastOpder"); },
        [] {
            const std::string last = R"("standInLastOrder":")" + Preferences::Get("standInLastOrder");
            return std::pair(last, last.substr(0, last.size() - 1) + "1");
        },
        [] { return std::pair<std::string, std::string>(R"(\n11001)", R"(\.11001)"); },
        [] {
            const std::string id = Preferences::Get("standInDeviceId");
            return std::pair(id, std::string(id).replace(0, 1, id[0] == '0' ? "1" : "0"));
        },
        [] { return std::pair<std::string, std::string>(R"(\n")", R"(\l")"); },
    };
    for (const auto& flip : flips) {
        const auto [from, to] = flip();
        SCOPED_TRACE(to);
        std::string damaged = Files::ReadText(mDataDir / "preferences.json");
        ASSERT_NE(damaged.find(from), std::string::npos) << damaged;
        damaged.replace(damaged.rfind(from), from.size(), to);
        Files::Replace(mDataDir / "preferences.json", damaged);
        fs::remove(mDataDir / "preferences.json.damaged");
        // As the game, which is started apart, reads them.
        Preferences::Open(mDataDir / "preferences.json");
        mLog.TakeErrors("preferences");
        StartApart([&] {
            mLog.TakeErrors("preferences");
            EXPECT_THAT(Run("Purchases.Buy(11001, onEnd)"), testing::EndsWith(", 3, true")) << "it is granted";
        });
        const std::vector<std::string> now = Charged();
        ASSERT_FALSE(now.empty());
        EXPECT_TRUE(given.insert(now.back()).second) << now.back() << " was given before";
    }
}

// A damaged bill is named and kept aside; the store, which has not been told of its grant, delivers it again.
TEST_F(PurchasesTest, ADamagedBillIsKeptAsideAndItsPurchaseComesBack) {
    StartApart([&] {
        Preferences::Set("standInPurchases", "11007 torn-1 1700000000 receipt\n");
        fs::create_directories(mDataDir / "bill");
        Files::Replace(mDataDir / "bill/torn-1", "scraps");
        Lua("Tolmen.CheckBill()");
        StepSeconds(0.2);
        EXPECT_EQ(mLog.TakeErrors((mDataDir / "bill/torn-1").string() + " is damaged"), 1);
        EXPECT_EQ(Files::ReadText(mDataDir / "bill/torn-1.damaged"), "scraps");
        EXPECT_EQ(Lua("Profile.Count('coins')"), "500");
        Lua("Tolmen.CheckBill()");
        EXPECT_EQ(mLog.Count("torn-1.damaged"), 1) << "what is kept aside is not read again";
    });
    StartApart([&] {
        StepSeconds(0.5);
        EXPECT_EQ(Run(""), "800, 4");
        EXPECT_EQ(Acknowledged(), std::vector<std::string>{"torn-1"});
    });
}

// Random moments of buying: KITEWAVE_KILL_TRIALS trials (2 unless the environment says otherwise), each a game that
// buys again and again until it is killed, then a start that must have granted every charged order exactly once.
TEST_F(PurchasesTest, KilledAtAnyMomentWhileBuyingNothingPaidIsLostOrGrantedTwice) {
    const int trials = NumberFromEnvironment("KITEWAVE_KILL_TRIALS", 2);
    std::mt19937 random(NumberFromEnvironment("KITEWAVE_SEED", 1));
    // Of the purchases that were pending when a game was killed: those that had no answer yet, those whose bill was
    // written, and those whose grant was saved as well.
    int unanswered = 0, billed = 0, saved = 0;
    for (int trial = 0; trial < trials && !HasFailure(); ++trial) {
        SCOPED_TRACE(fmt::format("trial {}", trial));
        const std::size_t chargedBefore = Charged().size();
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t game = ::fork();
        if (game == 0) {
            ::close(ready[0]);
            Launch();
            if (::write(ready[1], "!", 1) == 1) {
                for (;;) {
                    Lua("Purchases.Buy(11007, function() bought = true end) bought = false");
                    for (int frame = 0; frame < 120 && !Eval<bool>("bought"); ++frame) Step();
                }
            }
            std::_Exit(EXIT_FAILURE);
        }
        ::close(ready[1]);
        char signal = 0;
        ASSERT_EQ(::read(ready[0], &signal, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 800000)(random)));
        ::kill(game, SIGKILL);
        int status = 0;
        ::waitpid(game, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        Preferences::Open(mDataDir / "preferences.json");
        const std::vector<std::string> charged = Charged();
        ASSERT_GE(charged.size(), chargedBefore);
        const std::vector<std::string> acknowledged = Acknowledged();
        const std::string progress = SavedProfile();
        for (const std::string& order : charged) {
            if (std::ranges::find(acknowledged, order) != acknowledged.end()) continue;
            if (progress.find(fmt::format(R"("{}")", order)) != std::string::npos) {
                ++saved;
            } else if (fs::exists(mDataDir / "bill" / order)) {
                ++billed;
            } else {
                ++unanswered;
            }
        }
        StartApart([&] {
            StepSeconds(0.5);
            const int count = static_cast<int>(charged.size());
            EXPECT_EQ(Granted(charged), count) << "each charged order is granted";
            EXPECT_EQ(Lua("Profile.Count('coins'), Profile.Count('hammer')"),
                      fmt::format("{}, {}", 500 + 300 * count, 3 + count))
                << "and once";
            EXPECT_EQ(BillCount(), 0);
        });
        EXPECT_EQ(Acknowledged().size(), charged.size());
    }
    fmt::print("{} trials, {} purchases charged; pending at the kill: {} unanswered, {} billed, {} granted and saved\n",
               trials, Charged().size(), unanswered, billed, saved);
}

// A player with stars, coins, boosters and orders (`kProfile`), who bought twice, and whose third purchase the store
// charged before the game died: two orders granted and acknowledged, one pending.
class StoreRecordsTest : public PurchasesTest {
protected:
    StoreRecordsTest() { mSkipsTutorials = true; }

    void Buy(int granted, int pending) {
        const std::size_t charged = Charged().size(), acknowledged = Acknowledged().size();
        StartApart([&] {
            for (int purchase = 0; purchase < granted; ++purchase) Run("Purchases.Buy(11007)");
        });
        for (int purchase = 0; purchase < pending; ++purchase) {
            const auto run = [&] {
                Launch();
                Lua("Purchases.Buy(11007)");
                std::_Exit(kKilled);
            };
            ASSERT_EXIT(run(), testing::ExitedWithCode(kKilled), "");
        }
        Preferences::Open(File());
        ASSERT_EQ(Charged().size(), charged + granted + pending);
        ASSERT_EQ(Acknowledged().size(), acknowledged + granted);
    }

    // At the next start: every order ever charged is granted exactly once, and acknowledged.
    void ExpectEachPurchaseGrantedOnce(const std::vector<std::string>& before, int purchases) {
        StartApart([&] {
            StepSeconds(0.5);
            const std::string belongings = fmt::format("{}, {}", 1234 + 300 * purchases, 5 + purchases);
            EXPECT_EQ(Run("Purchases.Restore(onEnd)"), belongings + ", nil");
            EXPECT_EQ(Lua("Profile.Count('bomb'), Profile.Stars(1), Profile.Stars(2), not Profile.Add({}, 'order-7')"),
                      fmt::format("{}, 3, 2, true", 3 + purchases));
            EXPECT_EQ(Granted(before), before.size());
            EXPECT_EQ(Granted(Charged()), Charged().size());
            EXPECT_EQ(BillCount(), 0);
        });
        const std::vector<std::string> charged = Charged();
        const std::vector<std::string> acknowledged = Acknowledged();
        EXPECT_EQ(std::set<std::string>(charged.begin(), charged.end()).size(), charged.size()) << "no id twice";
        for (const std::string& order : charged) {
            EXPECT_NE(std::ranges::find(acknowledged, order), acknowledged.end()) << order << " is pending";
            EXPECT_EQ(order.find_first_of(" /"), std::string::npos) << order;
        }
    }

    // From nothing, as the class's comment says; the orders charged.
    std::vector<std::string> StartAgainWithAPurchasePending() {
        for (const char* folder : {"cfg", "bill", "standin"}) fs::remove_all(mDataDir / folder);
        for (const auto& entry : fs::directory_iterator(mDataDir.Path())) {
            if (entry.path().filename().string().starts_with("preferences.json")) fs::remove(entry.path());
        }
        Preferences::Open(File());
        WriteProfile(kProfile);
        Buy(2, 1);
        return Charged();
    }

    fs::path File() const { return mDataDir / "preferences.json"; }
};

// Damage to what the store keeps, as a disk damages it: it is named with the file, which is kept aside, and costs no
// purchase, grants none twice and never lets one that is paid for go ungranted.
TEST_F(StoreRecordsTest, DamagedRecordsAreNamedKeptAsideAndCostNoPurchase) {
    struct Damage {
        std::string_view what;
        std::string_view key;
        // Damages the value in place and returns what the log names.
        std::function<std::string(std::string&)> apply;
    };
    const auto intoDeviceId = [](std::size_t at, std::optional<char> into) {
        return [=](std::string& id) {
            // Taken out of the hex digits, and never into what would end the JSON text.
            id[at] = into.value_or(static_cast<char>(id[at] ^ (id[at] == 'b' ? 0x10 : 0x40)));
            return id;
        };
    };
    const Damage damages[] = {
        {"device id", "standInDeviceId", intoDeviceId(15, std::nullopt)},
        {"device id", "standInDeviceId", intoDeviceId(14, ' ')},
        {"device id", "standInDeviceId", intoDeviceId(3, '/')},
        // Cut in the line, so that the line still names its file under the logging front end's limit.
        {"device id", "standInDeviceId", [](std::string& id) { return Shorten(id = std::string(12000, 'z')); }},
        {"purchase record", "standInPurchases",
         [](std::string& records) {
             // The second order, which was granted, becomes one that the profile has never seen.
             const std::size_t second = records.find('\n') + 1;
             const std::size_t order = records.find(' ', second) + 1;
             records[order + 7] = 'r';
             // Named without its receipt.
             return records.substr(second, records.find(" unpaid-receipt", second) - second);
         }},
        {"purchase record", "standInPurchases",
         [](std::string& records) {
             // A space lost in the second record: its order and time run into one, which must not pass for a record
             // of four fields without a check, of a new order.
             const std::size_t second = records.find('\n') + 1;
             records.erase(records.find(' ', records.find(' ', second) + 1), 1);
             // Named without its check.
             return records.substr(second, records.rfind(' ', records.find('\n', second)) - second);
         }},
        {"order counter", "standInLastOrder", [](std::string& counter) { return counter = "9223372036854775806"; }},
    };
    for (const Damage& damage : damages) {
        const std::vector<std::string> before = StartAgainWithAPurchasePending();

        std::string value = Preferences::Get(damage.key);
        const std::string from = Json(value).dump();
        const std::string named = damage.apply(value);
        SCOPED_TRACE(named);
        std::string damaged = Files::ReadText(File());
        ASSERT_NE(damaged.find(from), std::string::npos);
        damaged.replace(damaged.find(from), from.size(), Json(value).dump());
        Files::Replace(File(), damaged);
        // As the game, which is started apart, reads them.
        Preferences::Open(File());
        EXPECT_EQ(mLog.TakeErrors(fmt::format("the preferences {} fail their check", File().string())), 1);

        StartApart([&] {
            StepSeconds(0.5);
            EXPECT_EQ(mLog.TakeErrors(fmt::format("the stand-in's {} \"{}\" in the preferences {} is damaged",
                                                  damage.what, named, File().string())),
                      1);
            EXPECT_EQ(Run("Purchases.Buy(11007, onEnd)"), "2434, 9, true") << "the pending one, then a new one";
            EXPECT_EQ(Run("Purchases.Buy(11007, onEnd)"), "2734, 10, true");
        });
        ExpectEachPurchaseGrantedOnce(before, 5);
        EXPECT_EQ(Files::ReadText(File().string() + ".damaged"), damaged) << "it is kept aside";
        EXPECT_FALSE(Files::Exists(File().string() + ".damaged2")) << "mended, so named once";
    }
}

// One damaged, cut or lost file of the two that hold the store's records, while a purchase is pending: the other brings
// back what it lost, the damage is named with its path and kept aside, and every purchase is granted once.
TEST_F(StoreRecordsTest, OneDamagedFileOfTheRecordsCostsNoPendingPurchase) {
    // Of the records in the text of the preferences: the place of the last byte of the pending record's check.
    const auto pendingCheck = [](const std::string& text) {
        return text.find(R"(\n")", text.find(R"("standInPurchases":")")) - 1;
    };
    struct Damage {
        std::string_view what;
        bool isCopy;  // else the preferences
        std::function<std::string(std::string)> apply;
    };
    const Damage damages[] = {
        {"cut", false, [](std::string text) { return text.substr(0, text.size() / 2); }},
        {"lost", false, [](const std::string&) { return std::string(); }},
        {"the records' key renamed", false,
         [](std::string text) {
             return text.replace(text.find(R"("standInPurchases")"), 18, R"("standInPurchasez")");
         }},
        {"the records no text", false,
         [](const std::string& text) {
             Json json = ParseJson(text);
             json["standInPurchases"] = 3;
             return ToJsonText(json);
         }},
        {"the pending record's check", false,
         [&](std::string text) {
             text[pendingCheck(text)] ^= 1;
             return text;
         }},
        // One bit: the second order, acknowledged, becomes the third, which is pending.
        {"an acknowledgement", false,
         [](std::string text) {
             const std::size_t second = text.find(R"(-2\n")", text.find(R"("standInAcknowledged":")"));
             text[second + 1] ^= 1;
             return text;
         }},
        {"cut", true, [](std::string text) { return text.substr(0, text.size() - 3); }},
        {"the pending record's check", true,
         [&](std::string text) {
             text[pendingCheck(text)] ^= 1;
             return text;
         }},
    };
    const fs::path copy = StandIn::Directory() / "records.json";
    for (const Damage& damage : damages) {
        SCOPED_TRACE(fmt::format("{} of the {}", damage.what, damage.isCopy ? "copy" : "preferences"));
        const std::vector<std::string> before = StartAgainWithAPurchasePending();
        ASSERT_EQ(ParseJson(Files::ReadText(copy)).at("standInPurchases"), Preferences::Get("standInPurchases"));

        const fs::path file = damage.isCopy ? copy : File();
        const std::string damaged = damage.apply(Files::ReadText(file));
        if (damaged.empty()) {
            fs::remove(file);
        } else {
            Files::Replace(file, damaged);
        }
        // As the game, which is started apart, reads them.
        Preferences::Open(File());
        mLog.TakeErrors(File().string());

        StartApart([&] {
            StepSeconds(0.5);
            EXPECT_EQ(Run(""), "2134, 8") << "the pending one";
            if (damage.isCopy) {
                EXPECT_EQ(mLog.TakeErrors(fmt::format("the stand-in's records {}", file.string())), 1);
            }
            mLog.TakeErrors(File().string());
        });
        ExpectEachPurchaseGrantedOnce(before, 3);
        if (!damaged.empty()) {
            EXPECT_EQ(Files::ReadText(file.string() + ".damaged"), damaged) << "it is kept aside";
        }
        // Both hold all of it again.
        Json records = ParseJson(Files::ReadText(copy));
        records.erase("check");
        EXPECT_EQ(records, Json({{"standInAcknowledged", Preferences::Get("standInAcknowledged")},
                                 {"standInDeviceId", Preferences::Get("standInDeviceId")},
                                 {"standInLastOrder", Preferences::Get("standInLastOrder")},
                                 {"standInPurchases", Preferences::Get("standInPurchases")}}));
    }
}

// A kill between the two writes of a purchase: the preferences hold it, the copy does not yet. It is granted once, and
// the copy holds it again.
TEST_F(StoreRecordsTest, APurchaseThatOnlyThePreferencesHoldIsGrantedOnce) {
    const fs::path copy = StandIn::Directory() / "records.json";
    WriteProfile(kProfile);
    Buy(2, 0);
    const std::string older = Files::ReadText(copy);
    Buy(0, 1);
    Files::Replace(copy, older);
    const std::vector<std::string> before = Charged();
    StartApart([&] {
        StepSeconds(0.5);
        EXPECT_EQ(Run(""), "2134, 8");
    });
    ExpectEachPurchaseGrantedOnce(before, 3);
    EXPECT_EQ(ParseJson(Files::ReadText(copy)).at("standInAcknowledged"), Preferences::Get("standInAcknowledged"));
    EXPECT_FALSE(Files::Exists(copy.string() + ".damaged")) << "an older copy is no damage";
}

// Where the folder of the bills should be, a file: it is named and kept aside, and the pending purchase is granted at
// that start. So is one whose bill cannot be written, whose delivery comes before the scripts listen.
TEST_F(StoreRecordsTest, APurchaseWhoseBillCannotBeWrittenIsGrantedAtThatStart) {
    WriteProfile(kProfile);
    Buy(0, 1);
    fs::remove_all(mDataDir / "bill");
    Files::Replace(mDataDir / "bill", "in the way");
    Preferences::Open(File());
    StartApart([&] {
        StepSeconds(0.5);
        EXPECT_EQ(
            mLog.TakeErrors(fmt::format("the folder of the bills {} is not a folder", (mDataDir / "bill").string())),
            1);
        EXPECT_EQ(Files::ReadText(mDataDir / "bill.damaged"), "in the way");
        EXPECT_EQ(Run(""), "1534, 6");
    });
    ExpectEachPurchaseGrantedOnce(Charged(), 1);

    Buy(0, 1);
    const std::string order = Charged().back();
    fs::create_directories(mDataDir / "bill" / order / "in the way");
    StartApart([&] {
        StepSeconds(0.5);
        EXPECT_EQ(mLog.TakeErrors((mDataDir / "bill" / order).string()), 1);
        EXPECT_EQ(Run(""), "1834, 7");
        EXPECT_EQ(Acknowledged().size(), 1) << "without a bill, the store is not told yet";
    });
    fs::remove_all(mDataDir / "bill" / order);
    ExpectEachPurchaseGrantedOnce(Charged(), 2);
}

// The last order number that a script's number holds exactly is given, once; past it the store refuses, and its counter
// is not damage.
TEST_F(PurchasesTest, TheStoreGivesItsLastOrderNumberAndThenRefuses) {
    Preferences::Set("standInLastOrder", std::to_string((std::int64_t{1} << 53) - 2));
    Launch();
    EXPECT_EQ(Run("Purchases.Buy(11007, onEnd)"), "800, 4, true");
    EXPECT_THAT(Charged(), testing::ElementsAre(testing::EndsWith("-9007199254740991")));
    EXPECT_EQ(Run("Purchases.Buy(11007, onEnd)"), "800, 4, false");
    EXPECT_EQ(mLog.Count("is damaged"), 0);
    EXPECT_EQ(Charged().size(), 1);
    EXPECT_EQ(Preferences::Get("standInLastOrder"), "9007199254740991");
}

// With the records and the counter both lost, the acknowledgements still hold the numbers given: a new order does not
// take the id of one that the game has granted, and so would never grant.
TEST_F(PurchasesTest, AnAcknowledgedOrderKeepsItsNumber) {
    const std::string id = "0123456789abcdef";
    WriteProfile(R"({"goods":{"coins":500,"hammer":3},"orders":{")" + id + R"(-1":true},"lastSpin":0})");
    Preferences::Set("standInDeviceId", id);
    Preferences::Set("standInAcknowledged", id + "-1\n");
    Launch();
    EXPECT_EQ(Run("Purchases.Buy(11007, onEnd)"), "800, 4, true");
    EXPECT_EQ(Charged(), std::vector<std::string>{id + "-2"});
}

TEST_F(PurchasesTest, OnlyAnAnsweredPurchaseOfAKnownOfferGrants) {
    Launch();
    EXPECT_EQ(Run("Purchases.Buy(11007, onEnd)"), "800, 4, true");
    // The game shows no ads and sells no removal of them any more.
    for (const char* offer : {"99", "11006"}) EXPECT_EQ(Run(fmt::format("Purchases.Buy({}, onEnd)", offer)), "800, 4");
    EXPECT_EQ(BillCount(), 2);
    EXPECT_EQ(mLog.Count(fmt::format("of the bill {}/", (mDataDir / "bill").string())), 2) << "each is named";

    StandIn::Get().settings.purchase = StandInSettings::Purchase::Refuse;
    EXPECT_EQ(Run("Purchases.Buy(11001, onEnd)"), "800, 4, false");
    StandIn::Get().settings.purchase = StandInSettings::Purchase::Silence;
    EXPECT_EQ(Run("Purchases.Buy(11001, onEnd)"), "800, 4");

    StandIn::Get().activity.Reply("buy_rst 11001 no/bill 7 receipt");
    EXPECT_EQ(Run(""), "1000, 4, true");
    EXPECT_EQ(mLog.TakeErrors("bad bill name"), 1);
}

TEST_F(PurchasesTest, AWatchedVideoPaysOnceAndASkippedOneNothing) {
    Launch();
    EXPECT_EQ(Run("assert(Videos.ShowForCoins(onEnd) and not Videos.ShowForCoins(onEnd))"), "525, 3, true");
    StandIn::Get().activity.Reply("admob_reward onRewardedVideoAdClosed");
    EXPECT_EQ(Run(""), "525, 3");

    StandIn::Get().settings.skipVideos = true;
    StandIn::Get().settings.adsLoad = false;
    EXPECT_EQ(Run("assert(Videos.ShowForCoins(onEnd))"), "525, 3, false");
    EXPECT_EQ(Lua("Videos.IsReady()"), "false");

    StandIn::Get().settings.adsLoad = true;
    Lua("Flow.GoHome()");
    EXPECT_TRUE(StepUntil([] { return Eval<bool>("Videos.IsReady()"); }));
}

}  // namespace
}  // namespace kw
