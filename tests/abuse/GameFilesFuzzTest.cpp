#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "abuse/Mutator.h"
#include "app/platform/Bills.h"
#include "app/scenes/LocalSave.h"
#include "board/BlockGameSave.h"
#include "engine/core/Files.h"
#include "foundation/Encrypt.h"
#include "support/LongRun.h"
#include "support/SavedPlayerTest.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

// Damages the save files or the bills on disk and starts the whole game, scripts and all, on them: each round in a
// process of its own, as each is a start of the game. A crash, a hang, a lost star, coin, order or purchase, or damage
// passed over without a word fails the round. KITEWAVE_FUZZ_SECONDS, KITEWAVE_SEED and KITEWAVE_FUZZ_TRACE are as for
// FuzzTest.
class GameFilesFuzzTest : public SavedPlayerTest {
protected:
    static constexpr unsigned kSecondsARound = 60;

    void Fuzz(int usualRounds, const std::function<void(Mutator&)>& arrange, const std::function<void()>& check) {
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
            WriteProfile(kProfile);
            Mutator mutate(seed);
            arrange(mutate);
            // Reading the damage here complains too; the start of the game is what the round tries.
            mLog.TakeErrors("");
            StartApart(check, kSecondsARound);
        }
        fmt::print("{} rounds\n", rounds);
    }

    // Either the scrambled bytes or the text inside them.
    static std::string Damaged(Mutator& mutate, const std::string& bytes) {
        if (mutate.Below(2) == 0) return mutate(bytes);
        return Encrypt::EncryptString(mutate(Encrypt::DecryptString(bytes)));
    }
};

TEST_F(GameFilesFuzzTest, Saves) {
    const BlockGameSave files;
    const std::string twin = files.ConfigTmpUri(), main = files.ConfigUri();
    std::string twinBytes, mainBytes;
    bool isTwinGood = true, isMainGood = true, isTwinReadable = true, isMainReadable = true;
    // Reading the damage here names the files too; the game has to name them again.
    int twinNamed = 0, mainNamed = 0;
    Fuzz(
        10,
        [&](Mutator& mutate) {
            const std::string good = Files::ReadText(main);
            const std::size_t damage = mutate.Below(3);
            twinBytes = damage != 1 ? Damaged(mutate, good) : good;
            mainBytes = damage != 0 ? Damaged(mutate, good) : good;
            Files::Replace(twin, twinBytes);
            Files::Replace(main, mainBytes);
            isTwinGood = twinBytes == good, isMainGood = mainBytes == good;
            isTwinReadable = IsReadable(twin), isMainReadable = IsReadable(main);
            twinNamed = mLog.Count(twin), mainNamed = mLog.Count(main);
        },
        [&] {
            // The twin is read first. Damage that keeps its text readable passes for progress, as the format has no
            // checksum; other damage to one copy costs nothing, and is named.
            if (isTwinGood || (isMainGood && !isTwinReadable)) {
                EXPECT_EQ(Belongings(), "1234, 5, 3, 2, true");
            }
            if (!isTwinReadable && isMainReadable) {
                EXPECT_GT(mLog.Count(twin), twinNamed);
            }
            if (!isMainReadable && isTwinReadable) {
                EXPECT_GT(mLog.Count(main), mainNamed);
            }

            // After a save both files hold a profile, and copies that neither could be read are kept aside.
            Lua("Profile.Add({ coins = 1 })");
            BlockGameSave::GetInstance().AwaitWrites();
            EXPECT_TRUE(IsReadable(twin) && IsReadable(main));
            if (!isTwinReadable && !isMainReadable) {
                EXPECT_EQ(Files::ReadText(twin + ".damaged"), twinBytes);
                EXPECT_EQ(Files::ReadText(main + ".damaged"), mainBytes);
            }
        });
}

TEST_F(GameFilesFuzzTest, Bills) {
    Fuzz(
        10,
        [&](Mutator& mutate) {
            Bills::AddBill("11007 order-9 7 receipt");
            const std::string name = Bills::AddBill("11001 order-8 7 receipt");
            const fs::path bill = mDataDir / "bill" / name;
            Files::Replace(bill, mutate(Files::ReadText(bill)));
        },
        [&] {
            // The good bill is granted once, and the damaged one is granted, kept or complained of.
            EXPECT_EQ(Lua("not Profile.Add({}, 'order-9'), Profile.Stars(1)"), "true, 3");
            EXPECT_GE(Eval<int>("Profile.Count('hammer')"), 6);
            EXPECT_FALSE(fs::exists(mDataDir / "bill/order-9"));
            const bool isDamagedGranted = Lua("not Profile.Add({}, 'order-8')") == "true";
            if (!isDamagedGranted && !fs::exists(mDataDir / "bill/order-8")) {
                // Every bill's name is logged as it is read, so the deletion itself must be.
                EXPECT_GT(mLog.Count("damaged bill order-8"), 0);
            }

            // Announcing them again grants nothing.
            const std::string belongings = Belongings();
            Lua("Tolmen.CheckBill()");
            StepSeconds(0.2);
            EXPECT_EQ(Belongings(), belongings);
            EXPECT_NE(SavedProfile().find(R"("order-9":true)"), std::string::npos);
        });
}

}  // namespace
}  // namespace kw
