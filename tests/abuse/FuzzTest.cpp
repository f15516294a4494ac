/*
 * Runs seeded rounds of damaged input against the readers of levels, packages, patches, bundles,
 * templates, tables, saves, bills, messages and debug frames. Fuzz prepares each round: it clears
 * the noted complaints, seeds the random numbers and sets the Watchdog, then calls the test's
 * lambda with a Mutator. The lambda damages a whole sample, feeds it in and checks the outcome, in
 * most tests that refused input was logged. Resigned and ContainerParts renew signatures and
 * checksums, so that damage gets past the outer guards to the parsers behind them.
 */
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "abuse/Mutator.h"
#include "app/debuglink/TcpClient.h"
#include "app/debuglink/TcpStream.h"
#include "app/platform/Bills.h"
#include "app/platform/iap.h"
#include "app/scenes/LocalSave.h"
#include "app/updater/UpdateFiles.h"
#include "board/BlockGameSave.h"
#include "board/Board.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/package/AssetBundle.h"
#include "engine/package/Container.h"
#include "engine/package/LittleEndian.h"
#include "pack/ContainerWriter.h"
#include "resources/PkgBundleMgr.h"
#include "resources/loading/PkgFunctions.h"
#include "resources/tables/MBContext.h"
#include "resources/tables/RawTable.h"
#include "support/LongRun.h"
#include "support/LoopbackServer.h"
#include "support/LoopbackSockets.h"
#include "support/PlayTest.h"
#include "support/TestPackages.h"

namespace kw {
namespace {

// Aborts the run, naming the seed, when a round takes far longer than any should: a hang fails like a crash.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : mLimit(limit), mThread([this](std::stop_token stop) { Watch(stop); }) {}

    // Starts the clock of a round. Each call sets a fresh deadline, so the limit holds for one
    // round and not for the whole run.
    void Begin(int seed) {
        const std::lock_guard lock(mMutex);
        mSeed = seed;
        mDeadline = std::chrono::steady_clock::now() + mLimit;
    }

    // Without a deadline the thread only waits, so time between rounds is not counted.
    void End() {
        const std::lock_guard lock(mMutex);
        mDeadline.reset();
    }

private:
    void Watch(const std::stop_token& stop) {
        std::unique_lock lock(mMutex);
        while (!stop.stop_requested()) {
            if (mDeadline && std::chrono::steady_clock::now() >= *mDeadline) {
                fmt::print(stderr, "the round of KITEWAVE_SEED={} has run for {} s\n", mSeed, mLimit.count());
                // The hung thread cannot be made to return, so a test failure would never be
                // reported; ending the process is what remains.
                std::abort();
            }
            // Waiting releases the mutex, which lets Begin and End in. The predicate is never
            // true, so the wait ends after a second or on a stop request; with a limit of 60 s a
            // hang is noticed about a second late at most.
            mWake.wait_for(lock, stop, std::chrono::seconds(1), [] { return false; });
        }
    }

    const std::chrono::seconds mLimit;
    std::mutex mMutex;
    std::condition_variable_any mWake;
    std::optional<std::chrono::steady_clock::time_point> mDeadline;
    int mSeed = 0;
    // Declared last, so that the thread starts when the members it uses exist, and is stopped and
    // joined before they are destroyed.
    std::jthread mThread;
};

// Feeds the running game damaged files and messages. Errors may be logged; a crash, a hang, a sanitizer's report, an
// exception that gets out, input refused without a word, or wrong data taken for right is a failure.
class FuzzTest : public PlayTest {
protected:
    // A few rounds, or as many as fit into KITEWAVE_FUZZ_SECONDS. A round's input depends on its seed alone, which is
    // written to the file KITEWAVE_FUZZ_TRACE, if that is set, before it starts; KITEWAVE_SEED names the first.
    void Fuzz(int usualRounds, const std::function<void(Mutator&)>& round) {
        // A long run would fill the recorder; each round keeps its own warnings and errors instead.
        Log::SetConsole([this](LogLevel level, std::string_view text) {
            // The lock allows lines to come from threads other than the test's.
            const std::lock_guard lock(mComplaintsMutex);
            if (level != LogLevel::Note) mComplaints.emplace_back(text);
        });
        const std::chrono::seconds duration(NumberFromEnvironment("KITEWAVE_FUZZ_SECONDS", 0));
        const auto end = std::chrono::steady_clock::now() + duration;
        const char* trace = std::getenv("KITEWAVE_FUZZ_TRACE");
        Watchdog watchdog(std::chrono::seconds(60));

        int rounds = 0;
        // Stops at the first failure, so the last seed is the one to repeat. Without a duration
        // the end is already reached, and 25 usual rounds from seed 7 run seeds 7 to 31; with one,
        // the usual rounds are still the minimum.
        for (int seed = NumberFromEnvironment("KITEWAVE_SEED", 1); !HasFailure(); ++seed, ++rounds) {
            if (rounds >= usualRounds && std::chrono::steady_clock::now() >= end) break;
            // The temporary stream is closed at the end of the statement, so the seed is in the
            // file even if the round crashes. Each round overwrites the one before.
            if (trace) std::ofstream(trace) << seed << '\n';
            SCOPED_TRACE(fmt::format("KITEWAVE_SEED={}", seed));
            ForgetComplaints();
            // What the game draws by chance, too; the scene that earlier rounds left behind still differs.
            Random::Global() = Random(seed);
            Mutator mutate(seed);
            watchdog.Begin(seed);
            // An exception becomes a failure that carries the seed through the scoped trace, and
            // the loop then ends.
            EXPECT_NO_THROW(round(mutate));
            watchdog.End();
        }
        fmt::print("{} rounds\n", rounds);
    }

    // Whether the round has logged a warning or an error that holds the text.
    bool Complained(std::string_view naming = {}) {
        const std::lock_guard lock(mComplaintsMutex);
        // An empty text is found in any line, so without an argument this asks whether anything at
        // all was logged.
        return std::ranges::any_of(mComplaints,
                                   [&](const std::string& line) { return line.find(naming) != std::string::npos; });
    }

    // Refused input has to say so, and where.
    void ExpectComplaint(std::string_view naming = {}) {
        EXPECT_TRUE(Complained(naming)) << "no warning or error" << (naming.empty() ? "" : " naming ") << naming;
    }

    // Without the flush of Files::Replace, which would take most of the time.
    std::string Put(const std::string& file, std::string_view bytes) const {
        std::filesystem::create_directories((mDataDir / file).parent_path());
        // The stream is a temporary, so the file is written and closed before its path is handed
        // out.
        std::ofstream(mDataDir / file, std::ios::binary) << bytes;
        return mDataDir / file;
    }

    // A server that had the key could sign a damaged file, and that is the only way to reach the readers.
    static std::string Resigned(std::string bytes) {
        constexpr std::size_t kSignatureSize = 64;
        // Bytes too short to hold a signature go on as they are.
        return bytes.size() < kSignatureSize ? bytes : test::SignedForGame(std::move(bytes));
    }

    // One entry is the same in all editions and one differs, which gives a patch between two
    // editions both kept and replaced content.
    static std::string Package(std::string_view edition) {
        return test::SignedForGame(
            test::PackageBytes({{"same", std::string(300, 's')}, {"changed", std::string(edition)}}));
    }

private:
    void ForgetComplaints() {
        const std::lock_guard lock(mComplaintsMutex);
        mComplaints.clear();
    }

    std::mutex mComplaintsMutex;
    std::vector<std::string> mComplaints;
};

// Each round damages the text of some packaged level, loads it under the number kLevelNo and, if a
// board comes of it, plays a little.
TEST_F(FuzzTest, Levels) {
    const std::vector<std::string> levels = PkgBundleMgr::GetFiles("zumi-package");
    Fuzz(25, [&](Mutator& mutate) {
        Put(fmt::format("res/zumi-package/zumi_{:04}.json", kLevelNo),
            mutate(*PkgBundleMgr::LoadText(mutate.Pick(levels))));
        LuaError(fmt::format("BlockPuzzle.ClearBoadUi() BlockPuzzle.LoadLevel({})", kLevelNo));
        Step(2);
        // A level may be refused, but not silently.
        if (!LevelManager::CurrentBoard()) ExpectComplaint();
        // The board is asked for again before each tap, since the steps after the last one may
        // have ended it.
        for (int taps = 0; taps < 3 && LevelManager::CurrentBoard(); ++taps) {
            const auto cells = GetBoard().CurrentBlockSpaceGrid.WalkOnAll();
            if (!cells.empty()) GetBoard().UserPerfomedTouchOnCell(mutate.Pick(cells));
            Step(10);
        }
    });
    // After all rounds an ordinary level must still load and play in the same process.
    Load(TestLevel({"BG", "RR"}).Drops("Y"));
    Play(0, 0);
    EXPECT_EQ(Picture(), "YY/BG") << "the game goes on";
}

// Damages a whole package anywhere and signs it again, so that the signature does not hide what
// the other checks do.
TEST_F(FuzzTest, Packages) {
    const std::string good = Package("one");
    Fuzz(200, [&](Mutator& mutate) {
        const std::optional<PackageInfo> package = PkgBundleMgr::OpenPkg(Put("sample", Resigned(mutate(good))));
        if (!package) return ExpectComplaint("sample");
        AssetInfoMap entries;
        PkgBundleMgr::LoadPkg(entries, *package, 0);
        for (const auto& [name, entry] : entries) {
            const RawData data = package->Read(entry.mFileData);
            // An entry may be unreadable, if that was logged, but one that reads as valid must
            // hold the exact original bytes.
            EXPECT_TRUE(!data.valid() || data.bytes() == (name == "same" ? std::string(300, 's') : "one")) << name;
            if (!data.valid()) ExpectComplaint();
        }
        // Closed in each round, so that opened packages do not pile up over a long run.
        PkgFunctions::closePkg(package->handle);
    });
}

// Applies a damaged patch to a whole package, which has to end up either fully patched or
// untouched.
TEST_F(FuzzTest, Patches) {
    const std::string before = Package("one"), after = Package("two");
    const std::string patch = test::PatchBytes(before, after);
    Fuzz(100, [&](Mutator& mutate) {
        // Written anew each round, because a patch that was applied has changed it.
        const std::string package = Put("package", before);
        const bool isApplied = UpdateFiles::ApplyPatch(Put("patch", mutate(patch)), package);
        // Compared inside EXPECT_TRUE, which keeps the binary contents out of a failure message.
        EXPECT_TRUE(Files::ReadText(package) == (isApplied ? after : before));
        EXPECT_FALSE(Files::Exists(package + ".partial"));
        if (!isApplied) ExpectComplaint("patch");
    });
}

// The layout that packages, bundles and patches share, taken apart so that one layer can be damaged and every guard
// around it mended: the checksum of the header and the directory, then the signature.
struct ContainerParts {
    std::string header;
    std::string directory;
    std::string rest;  // the entries and the signature

    // Splits the bytes by the directory size that the header states, a 32-bit number at byte 12.
    // It is meant for whole containers; damage is done to the parts afterwards.
    explicit ContainerParts(std::string_view bytes) {
        constexpr std::size_t kDirectorySizeAt = 12;
        const auto directorySize = LittleEndianReader(bytes.substr(kDirectorySizeAt)).Read<std::uint32_t>();
        header = bytes.substr(0, kContainerHeaderSize);
        directory = bytes.substr(kContainerHeaderSize, directorySize);
        rest = bytes.substr(kContainerHeaderSize + directorySize);
    }

    // The sizes in the header are those of the parts, unless the damage was to them, and its checksum is that of
    // what the reader will check.
    std::string Mended(bool keepsSizes) const {
        constexpr std::size_t kSizesAt = 8, kChecksumAt = 16, kDirectorySizeAt = 12;
        // Damage that changed the header's length leaves no fixed places to mend, so the parts are
        // only joined.
        if (header.size() != kContainerHeaderSize) return header + directory + rest;
        std::string mended = header.substr(0, kSizesAt);
        // Kept sizes may contradict the parts: if damage grows a directory from 40 to 43 bytes,
        // the header still says 40. Otherwise the total and the directory size are written anew,
        // here with 43.
        if (keepsSizes) {
            mended += header.substr(kSizesAt, kChecksumAt - kSizesAt);
        } else {
            AppendLittleEndian<std::uint32_t>(mended, kContainerHeaderSize + directory.size() + rest.size());
            AppendLittleEndian<std::uint32_t>(mended, directory.size());
        }
        // Four zero bytes hold the checksum's place, so that the directory starts where the header
        // ends.
        const std::string bytes = mended + std::string(sizeof(std::uint32_t), '\0') + directory + rest;
        // The size is read back from the header and not taken from the directory, because a reader
        // goes by what is stated. If it runs past the end, substr stops at the last byte.
        const auto checkedSize = LittleEndianReader(mended.substr(kDirectorySizeAt)).Read<std::uint32_t>();
        // The checksum of the 16 bytes before it is the starting value for that of the directory,
        // so one number covers both.
        AppendLittleEndian<std::uint32_t>(
            mended, Checksum(std::string_view(bytes).substr(kContainerHeaderSize, checkedSize), Checksum(mended)));
        return mended + directory + rest;
    }
};

// A damaged header or directory whose checksum and signature are right, so that its parser sees the damage.
TEST_F(FuzzTest, Directories) {
    const std::string package = Package("one"), changed = Package("two");
    const std::string bundle = test::SignedForGame(
        test::BundleBytes({test::TemplateMember("Assets/Data/a.prefab", R"({"children": {"b": {}}})"),
                           test::TextMember("Assets/Data/c.txt", "three")}));
    const std::string patch = test::PatchBytes(package, changed);
    const std::string* kinds[] = {&package, &bundle, &patch};
    Fuzz(300, [&](Mutator& mutate) {
        const std::string* kind = mutate.Pick(kinds);
        ContainerParts parts(*kind);
        // One round in four damages the header and the others the directory. Header damage always
        // keeps the sizes; directory damage keeps the old ones in one of four cases. Of 16 rounds,
        // on average 4 damage the header, 3 the directory with old sizes and 9 the directory with
        // fitting ones.
        const bool isHeaderDamaged = mutate.Below(4) == 0;
        if (isHeaderDamaged) {
            parts.header = mutate(parts.header);
        } else {
            parts.directory = mutate(parts.directory);
        }
        const std::string damaged = Resigned(parts.Mended(isHeaderDamaged || mutate.Below(4) == 0));

        // The picked pointer itself tells the kind, since it is one of the three addresses in the
        // list.
        if (kind == &patch) {
            const std::string target = Put("package", package);
            const bool isApplied = UpdateFiles::ApplyPatch(Put("patch", damaged), target);
            EXPECT_TRUE(Files::ReadText(target) == (isApplied ? changed : package));
            if (!isApplied) ExpectComplaint("patch");
        } else if (kind == &package) {
            const std::optional<PackageInfo> opened = PkgBundleMgr::OpenPkg(Put("sample", damaged));
            if (!opened) return ExpectComplaint("sample");
            AssetInfoMap entries;
            PkgBundleMgr::LoadPkg(entries, *opened, 0);
            for (const auto& [name, entry] : entries) {
                // Only readability is checked here: a damaged directory with a right checksum may
                // describe other bytes than the original did.
                if (!opened->Read(entry.mFileData).valid()) ExpectComplaint();
            }
            PkgFunctions::closePkg(opened->handle);
        } else {
            const auto opened = AssetBundle::LoadFromFile(Put("sample", damaged));
            if (!opened) return ExpectComplaint("sample");
            const std::vector<std::shared_ptr<Asset>> assets = opened->LoadAllAssets();
            // An asset that could not be loaded is null in the list and must have been logged.
            if (std::ranges::count(assets, nullptr) > 0) ExpectComplaint();
            opened->Unload(true);
        }
    });
}

// A damaged entry in a package whose signature is right: the entry's checksum has to refuse it.
TEST_F(FuzzTest, Entries) {
    const std::string good = Package("one");
    // Parsed once from the whole package, for the place and stored size of each entry.
    const std::vector<ContainerEntry> stored = ParseContainer(kPackageMagic, good);
    Fuzz(100, [&](Mutator& mutate) {
        const ContainerEntry& victim = mutate.Pick(stored);
        std::string damage = mutate(good.substr(victim.offset, victim.storedSize));
        // Cut or filled to the stored size, so that the directory and the other entries' offsets
        // still hold: 7 bytes for an entry of 10 get three zeros, and 12 lose two.
        damage.resize(victim.storedSize, '\0');
        std::string bytes = good;
        bytes.replace(victim.offset, victim.storedSize, damage);

        const std::optional<PackageInfo> package = PkgBundleMgr::OpenPkg(Put("sample", Resigned(bytes)));
        // The damage lies within an entry, so opening must succeed; a refusal here would be a
        // failure.
        ASSERT_TRUE(package) << "the directory is whole";
        AssetInfoMap entries;
        PkgBundleMgr::LoadPkg(entries, *package, 0);
        for (const auto& [name, entry] : entries) {
            const RawData data = package->Read(entry.mFileData);
            if (!data.valid()) {
                // The complaint has to name the entry and not just the package.
                ExpectComplaint(name);
            } else {
                EXPECT_EQ(data.bytes(), name == "same" ? std::string(300, 's') : "one") << name;
            }
        }
        PkgFunctions::closePkg(package->handle);
    });
}

// Damaged steps in a patch whose checksums are right, as a server that made a bad patch would send them.
TEST_F(FuzzTest, PatchSteps) {
    const std::string before = Package("one"), after = Package("two");
    // Takes the steps out of the patch's first entry, so that each round can damage them unpacked
    // and pack them again with checksums that fit.
    const std::string steps = ReadPackedEntries(kPatchMagic, test::PatchBytes(before, after)).front().Unpacked();
    Fuzz(300, [&](Mutator& mutate) {
        const std::string patch = WriteContainer(kPatchMagic, {PackedEntry::Compact("steps", mutate(steps))});
        const std::string package = Put("package", before);
        const bool isApplied = UpdateFiles::ApplyPatch(Put("patch", patch), package);
        // The container gives no hint of the damage, so a wrong result must be noticed from the
        // steps or the outcome, and the package then kept as it was.
        EXPECT_TRUE(Files::ReadText(package) == (isApplied ? after : before));
        if (!isApplied) ExpectComplaint("patch");
    });
}

TEST_F(FuzzTest, Bundles) {
    Fuzz(200, [&](Mutator& mutate) {
        // The sound's length is given in full, because its bytes contain zeros, at which a plain
        // string literal would end.
        std::vector<test::TestAsset> members{
            test::TemplateMember("Assets/Data/a.prefab", R"({"children": {"b": {"position": [1, 2]}}})"),
            {"Assets/Data/c.png", "SpriteAtlas",
             R"({"size": [4, 4], "sprites": [{"name": "d", "rect": [0, 0, 2, 2]}]})", "\x89PNG"},
            {"Assets/Data/e.wav", "AudioClip", "{}",
             std::string(
                 "RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x44\xAC\0\0\x88\x58\1\0\2\0\x10\0data\4\0\0\0\1\2\3\4",
                 48)}};
        test::TestAsset& victim = members[mutate.Below(members.size())];
        std::string bytes = test::BundleBytes(members);
        // Damages a member's fields, its payload or the finished bundle.
        std::string& target = *mutate.Pick(std::array{&victim.fields, &victim.payload, &bytes});
        target = mutate(target);
        // Damage to a member is done before packing, so the bundle is built again and its index
        // fits the damaged member.
        if (&target != &bytes) bytes = test::BundleBytes(members);

        const auto bundle = AssetBundle::LoadFromFile(Put("sample", Resigned(bytes)));
        if (!bundle) return ExpectComplaint("sample");
        const std::vector<std::shared_ptr<Asset>> assets = bundle->LoadAllAssets();
        // With a whole index, each member that is not there has to be accounted for.
        const bool isIndexWhole = &target != &bytes;
        // Nulls and members are weighed against the assets: with 3 members, 3 assets and no null,
        // 3 is not more than 3 and nothing is due. With one null it is 4 against 3, and with only
        // 2 assets 3 against 2, so a complaint is due.
        if (isIndexWhole && std::ranges::count(assets, nullptr) + members.size() > assets.size()) ExpectComplaint();
        bundle->Unload(true);
    });
}

// Builds objects from damaged templates and lets them live for a few frames, as a value that
// parses may still do harm when it is used.
TEST_F(FuzzTest, Templates) {
    const std::string samples[] = {Files::ReadText(BuildDir() / "tests/Gallery.json"), R"({"components": {
        "SpriteRenderer": {"sprite": "addons/atlas/Effects#Blast", "size": [1, 2], "sortingOrder": 3},
        "ParticleSystem": {"burst": 5, "rate": 20, "duration": 1, "loop": true, "lifetime": [0.1, 0.5], "size": [1, 2],
                           "drag": 2, "sprites": ["addons/atlas/Effects#Blast"], "alphaOverLife": [[0, 1], [1, 0]]},
        "Animator": {"controller": {"states": {"a": {"loop": true, "length": 0.5, "blend": 0.1, "events": [[0.1, "None"]],
                                                     "tracks": {"scale": [[0, 1], [0.2, 2]], "rotation": [[0, 0], [0.3, 90]]}}}}}}})"};
    const AssetResolver findAsset = [](std::string_view name) {
        // The name "font" stands for a packaged font; any other is looked up as it is, damaged or
        // not.
        return PkgBundleMgr::Load(name == "font" ? "font-stable/ROCKOULTRAFLF" : name);
    };
    Fuzz(60, [&](Mutator& mutate) {
        std::shared_ptr<Template> source;
        try {
            // A DataError is the proper refusal and ends the round. Any other exception gets out
            // and fails it.
            source = MakeTemplate(mutate(mutate.Pick(samples)), findAsset);
        } catch (const DataError&) {
            return;
        }
        SceneObject& instance = source->Instantiate();
        // Updates the components with whatever values got through the parser.
        Step(3);
        // Removed at once, so that instances do not gather in the scene from round to round.
        instance.DestroyNow();
    });
}

// Reads each damaged table twice, through the scripts' reader and through the typed one.
TEST_F(FuzzTest, Tables) {
    const std::string names[] = {"store_list", "lvlpath_list", "curve_list", "define"};
    // Touches each field of each row. Every access has its own pcall, so one bad field does not
    // keep the rest from being read.
    Lua(R"(function readAll()
               local fields, rows = Tolmen.MB.LoadData(config, text)
               if not fields then return end
               fields.__index = Tolmen.MB.Index
               for _, row in pairs(rows) do
                   for name in pairs(fields) do pcall(function() return row[name][0] end) end
               end
           end)");
    Fuzz(200, [&](Mutator& mutate) {
        const std::string& name = mutate.Pick(names);
        std::string files[] = {*PkgBundleMgr::LoadText("mb/json/" + name), *PkgBundleMgr::LoadText("mb/" + name)};
        // Either the field description or the rows are damaged, while the other stays whole.
        std::string& victim = files[mutate.Below(2)];
        victim = mutate(victim);
        SetGlobal("config", files[0]);
        SetGlobal("text", files[1]);
        LuaError("readAll()");

        RawTable table;
        table.LoadBytes(files[1]);
        // The typed reader gets only the rows, so damage to the description does not reach it.
        Guarded("typed rows", [&] { MBContext::Load(name, table); });
    });
}

// Damages one or both copies of a save and checks which progress is read, against a plain account
// of the rule worked out here from the same files.
TEST_F(FuzzTest, Saves) {
    BlockGameSave good;
    good.mBlockGameSave = R"({"coins": 120, "stars": {"1": 3}})";
    good.Flush();
    // The file is read next, so its writing has to be over.
    good.AwaitWrites();
    const std::string file = Files::ReadText(good.ConfigUri());
    Fuzz(300, [&](Mutator& mutate) {
        // The twin, the main file or both.
        const std::size_t damage = mutate.Below(3);
        // 0 damages only the twin, 1 only the main file and 2 both.
        const std::string twin = damage != 1 ? mutate(file) : file, main = damage != 0 ? mutate(file) : file;
        Put("cfg/BlockGameSaveTmp.db", twin);
        Put("cfg/BlockGameSave.db", main);
        BlockGameSave loaded;
        loaded.Read();

        // Reading repairs nothing and spoils nothing.
        EXPECT_EQ(Files::ReadText(good.ConfigTmpUri()), twin);
        EXPECT_EQ(Files::ReadText(good.ConfigUri()), main);

        // The first file that holds progress that proves whole is taken, or else one of the texts. A damaged file that
        // is passed over, when progress was found, is complained of.
        const bool hasComplained = Complained();
        // The complaints were looked up before this point, because reading the files again below
        // may log some of its own.
        std::optional<std::string> whole;
        std::vector<std::string> texts;
        // The twin comes first, as it has precedence: if both are whole its text is expected, and
        // the main file's only if the twin is not.
        for (const std::string& path : {good.ConfigTmpUri(), good.ConfigUri()}) {
            const Json data = LocalSave::ReadJson(path);
            const auto value = data.find("LevelSave");
            if (value == data.end() || !value->is_string()) continue;
            texts.push_back(value->get<std::string>());
            if (!whole && BlockGameSave::IsWhole(data)) whole = texts.back();
        }
        if (whole) {
            // With no whole file, loading nothing is allowed, but text that was loaded must come
            // from one of the two and not be made up.
            EXPECT_EQ(loaded.mBlockGameSave, *whole);
        } else if (!loaded.mBlockGameSave.empty()) {
            EXPECT_THAT(texts, testing::Contains(loaded.mBlockGameSave));
        }
        bool isDamagePassedOver = false;
        for (const auto& [path, bytes] : {std::pair{good.ConfigTmpUri(), twin}, {good.ConfigUri(), main}}) {
            // A mutation may leave the bytes as they were, and such a file is not damaged.
            if (bytes == file) continue;
            const Json data = LocalSave::ReadJson(path);
            const auto value = data.find("LevelSave");
            // A file counts as passed over if it has no progress or holds another text than the
            // one loaded.
            isDamagePassedOver = isDamagePassedOver || value == data.end() || *value != loaded.mBlockGameSave;
        }
        isDamagePassedOver =
            isDamagePassedOver && BlockGameSave::IsReadable(Json{{"LevelSave", loaded.mBlockGameSave}});
        EXPECT_TRUE(hasComplained || !isDamagePassedOver) << "a damaged file was passed over without a word";
    });
}

// Checks a damaged bill beside a good one, which must be neither lost nor held back by its
// neighbour.
TEST_F(FuzzTest, Bills) {
    // AddBill returns the name of the file it wrote, which gives the undamaged text to start from.
    const std::string file =
        Files::ReadText(mDataDir / "bill" / Bills::AddBill("unknown-item damaged 1700000000 receipt"));
    Bills::AddBill("unknown-item good 1700000000 receipt");
    Fuzz(200, [&](Mutator& mutate) {
        const std::string damaged = mutate(file);
        // Written again each round, whatever the last check did with it.
        Put("bill/damaged", damaged);
        Bills::CheckBill();
        EXPECT_TRUE(Files::Exists(mDataDir / "bill/good"));
        EXPECT_EQ(std::ranges::count_if(mEvents,
                                        [](const NamedEvent& event) {
                                            return event.name == "IAP_RST_RESTORE" &&
                                                   event.args.at(0) == ScriptArg("good");
                                        }),
                  1)
            << "the good bill is announced once";

        // A bill that is kept is either announced or complained of, and one that is deleted is complained of.
        const bool isAnnounced = std::ranges::any_of(mEvents, [](const NamedEvent& event) {
            return event.name == "IAP_RST_RESTORE" && event.args.at(0) == ScriptArg("damaged");
        });
        if (!isAnnounced && damaged != file) ExpectComplaint("damaged");
        // Events are counted per round, so those of this one must not be carried into the next.
        mEvents.clear();
    });
}

// The sample mixes comments, a number suffix, an expression and an enum. Undamaged it means B = 3
// + 2 - 1 = 4, so Y is 4, Z is 127 and W is -3. Damaged, no values are checked, only that the
// reader gets through.
TEST_F(FuzzTest, HeaderConstants) {
    Fuzz(300, [&](Mutator& mutate) {
        Put("res/sample.txt",
            mutate("#define A 3 // three\n#define B (A + 2 - 1L) /* c */\nenum E { X, Y = B, Z = 0x7F, W = -A };"));
        LuaError("Tolmen.LoadXCode({}, 'sample')");
    });
}

// Sends damaged messages of the platform side into the running game, one for each frame.
TEST_F(FuzzTest, ActivityReplies) {
    const std::string replies[] = {"buy_rst 11001 order-1 1700000000 receipt",
                                   "buy_err 7",
                                   "buy_restore",
                                   "eea 1",
                                   "share_rst 2",
                                   "uuid 42",
                                   "head 1",
                                   "prompt 3",
                                   "lang 1",
                                   "debug 1",
                                   "admob_banner onAdFailedToLoad 3",
                                   "admob_inters onAdClosed",
                                   "admob_reward onRewarded coins 5"};
    Fuzz(200, [&](Mutator& mutate) {
        const std::string reply = mutate(mutate.Pick(replies));
        iap::instance->MsgIn(reply);
        // The frame is run before the events are counted, so that the message has taken effect.
        Step();
        // However damaged, a purchase is told to the scripts, who may still make sense of it.
        if (reply.starts_with("buy_rst ")) {
            EXPECT_EQ(EventCount("IAP_RST_OK"), 1) << reply;
        }
        mEvents.clear();
    });
}

// Plays the tool's end of the debug connection and sends damaged frames to the game's stream,
// which must come to an end by itself.
TEST_F(FuzzTest, DebugFrames) {
    std::string frames;
    for (const std::string_view text : {"{}", R"({"event": "hello"})"}) {
        // A frame is the text's size, the attachment's size, the text and the attachment. The
        // first takes 4 + 4 + 2 + 3 = 13 bytes and the second, with 18 bytes of text, 29.
        AppendLittleEndian<std::uint32_t>(frames, text.size());
        AppendLittleEndian<std::uint32_t>(frames, 3);
        frames.append(text).append("abc");
    }
    Fuzz(100, [&](Mutator& mutate) {
        // Listens anew in each round, so a connection spoilt by one round is not met by the next.
        std::optional<TcpListener> tool(TcpClient::port);
        TcpSocket socket = TcpSocket::Connect(TcpListener::OwnAddress(), TcpClient::port);
        ASSERT_TRUE(PollUntil([&] { return !socket.IsConnecting(); }));
        TcpStream stream(std::move(socket));
        tool->Received();
        tool->Send(mutate(frames));
        // Closing the tool's end marks the end of the data; without it a stream waiting for the
        // rest of a cut frame would stay connected.
        tool.reset();
        try {
            // The comma runs Peek for its effect on the stream and gives the connection's state as
            // the result.
            EXPECT_TRUE(PollUntil([&] { return stream.Peek(), !stream.Connected(); }));
        } catch (const std::length_error&) {
            // A size that is refused may be thrown, but the connection must then be closed
            // already.
            EXPECT_FALSE(stream.Connected());
        }
    });
}

}  // namespace
}  // namespace kw
