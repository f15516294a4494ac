/*
 * Drives the package library through the function pointers that getPkgFunction hands out, so the
 * tests see what a caller of that interface sees: integer handles, raw buffers and error values.
 * The fixture packs entries into a container, puts it into an archive or a loose file, and starts
 * the library on that archive. The archive also supplies the key by which loose files are
 * verified, so it must be installed before one is opened. The tests then damage containers,
 * patches and sizes in turn and check that a fault costs an entry or the whole package but never
 * yields wrong bytes.
 */
#include "engine/package/PackageLibrary.h"

#include <atomic>
#include <optional>
#include <random>
#include <thread>

#include "engine/core/Files.h"
#include "engine/package/AppArchive.h"
#include "engine/package/Container.h"
#include "engine/package/LittleEndian.h"
#include "engine/package/Patch.h"
#include "pack/ContainerWriter.h"
#include "support/EngineTest.h"
#include "support/TestPackages.h"

namespace kw {
namespace {

using namespace std::string_literals;
using namespace test;

// The cast takes the caller's word for the signature. A pairing of the wrong type with an
// operation compiles and is undefined when called, so both names on a line below must agree.
template <class Signature>
Signature Bind(PkgOperation operation) {
    return reinterpret_cast<Signature>(getPkgFunction(static_cast<int>(operation)));
}

const auto initPkgSystem = Bind<pkg::InitPkgSystem>(PkgOperation::InitPkgSystem);
const auto openPkg = Bind<pkg::OpenPkg>(PkgOperation::OpenPkg);
const auto openPkgInAssets = Bind<pkg::OpenPkgInAssets>(PkgOperation::OpenPkgInAssets);
const auto closePkg = Bind<pkg::ClosePkg>(PkgOperation::ClosePkg);
const auto listPkgFile = Bind<pkg::ListPkgFile>(PkgOperation::ListPkgFile);
const auto getAllFileInfo = Bind<pkg::GetAllFileInfo>(PkgOperation::GetAllFileInfo);
const auto getFileContent = Bind<pkg::GetFileContent>(PkgOperation::GetFileContent);
const auto getFileSize = Bind<pkg::GetFileSize>(PkgOperation::GetFileSize);
const auto readBuffer = Bind<pkg::ReadBuffer>(PkgOperation::ReadBuffer);
const auto getFileIntoBuffer = Bind<pkg::GetFileIntoBuffer>(PkgOperation::GetFileIntoBuffer);
const auto getRawFileInfo = Bind<pkg::GetRawFileInfo>(PkgOperation::GetRawFileInfo);
const auto destroyBuffer = Bind<pkg::DestroyBuffer>(PkgOperation::DestroyBuffer);
const auto releaseAllPkg = Bind<pkg::ReleaseAllPkg>(PkgOperation::ReleaseAllPkg);
const auto countOfFileOpened = Bind<pkg::CountOfFileOpened>(PkgOperation::CountOfFileOpened);
const auto openPackage = Bind<pkg::OpenPackage>(PkgOperation::OpenPackage);
const auto applyPatch = Bind<pkg::ApplyPatch>(PkgOperation::ApplyPatch);
const auto closePackage = Bind<pkg::ClosePackage>(PkgOperation::ClosePackage);

// Bytes that do not deflate.
std::string Noise(std::size_t size) {
    // The size is the seed, so two calls with one size give equal bytes. The patch test relies on
    // this to have the same large entry in three packages.
    std::mt19937 random(size);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// Copies the entry out and releases the library's buffer. A negative size becomes nullopt, which
// keeps a failed read apart from an empty entry: that one has size 0 and still comes with a
// buffer.
std::optional<std::string> Content(PkgHandle package, int fileIndex) {
    void* buffer = nullptr;
    const int size = getFileContent(package, fileIndex, &buffer);
    EXPECT_EQ(buffer != nullptr, size >= 0);
    if (size < 0) return std::nullopt;
    std::string bytes(static_cast<char*>(buffer), size);
    // Spoils the buffer before giving it back. Had the library handed out memory that it keeps,
    // the next read of this entry would show exclamation marks.
    std::fill_n(static_cast<char*>(buffer), size, '!');
    destroyBuffer(buffer);
    return bytes;
}

class PackageLibraryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Install(PackageBytes(mEntries));
    }

    // The library is started after the archive is written, because it is the start that takes in
    // the archive's content.
    void Install(const std::string& package) {
        WriteArchive(mArchive, {{"main.welm3", package}});
        initPkgSystem(mArchive.c_str());
    }

    PkgHandle OpenInner() { return openPkgInAssets("main.welm3", &mOffset); }

    PkgHandle OpenLoose(const std::string& package) {
        Files::Replace(mLoose, package);
        return openPkg(mLoose.c_str(), &mOffset);
    }

    // Patches the file at mLoose in place and closes the handle whether or not the patch was
    // applied.
    bool Patch(const std::string& patch) {
        const std::string patchPath = mDataDir / "main.patch";
        Files::Replace(patchPath, patch);
        const PkgHandle patcher = openPackage(mLoose.c_str());
        const bool applied = applyPatch(patcher, patchPath.c_str());
        closePackage(patcher);
        return applied;
    }

    // The position is the file index that the tests use. The set covers plain text, text that
    // shrinks when packed, an empty name with empty content, and a bundle that stays unpacked.
    const std::vector<TestEntry> mEntries = {
        {"a/short", "hello"}, {"a/long", std::string(500, 'x'), 0x02}, {"", ""}, {"b", std::string(90, 'y'), 0x51}};
    const std::string mArchive = mDataDir / "test.apk";
    const std::string mLoose = mDataDir / "main.welm3";
    std::int32_t mOffset = 0;
};

TEST_F(PackageLibraryTest, ListsAndReadsEntriesInTheArchiveAndInAFileOfTheirOwn) {
    for (const bool inner : {true, false}) {
        const PkgHandle package = inner ? OpenInner() : OpenLoose(PackageBytes(mEntries));

        // The list starts with the count as four little-endian bytes. An entry follows as four
        // bytes of index, one of flags, one of name length, and the name: "\3\0\0\0\x51\1b" is
        // entry 3 with flags 0x51 and the one-letter name b. The s suffix keeps the zero bytes, at
        // which a plain literal would end.
        const std::string index =
            "\4\0\0\0"
            "\0\0\0\0\0\7a/short"
            "\1\0\0\0\2\6a/long"
            "\2\0\0\0\0\0"
            "\3\0\0\0\x51\1b"s;
        void* buffer = getAllFileInfo(package);
        // The call reports no length, so just as many bytes are compared as the expected list has.
        EXPECT_EQ(std::string(static_cast<char*>(buffer), index.size()), index);
        destroyBuffer(buffer);

        // Twice, because `Content` scribbles on the buffer that it was given.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(Content(package, i % 4), mEntries[i % 4].bytes);
        EXPECT_EQ(Content(package, 4), std::nullopt);
        EXPECT_EQ(Content(package, -1), std::nullopt);

        // A bundle lies as it is, however well it would deflate.
        EXPECT_EQ(Files::ReadText(inner ? mArchive : mLoose).substr(mOffset + getRawFileInfo(package, 3), 90),
                  mEntries[3].bytes);
        // Entry 1 is packed, so there is no place in the file where its bytes could be read
        // directly.
        EXPECT_EQ(getRawFileInfo(package, 1), -1);
    }
}

TEST_F(PackageLibraryTest, PartialReadsStayWithinTheEntryAndTheDestination) {
    const PkgHandle package = OpenInner();
    std::string text = "......";
    EXPECT_EQ(getFileSize(package, 1), 500);
    // From position 3 "hello" has only "lo" left, so two bytes arrive although six are asked for.
    // Position 6 lies behind the end and fails. The two bytes of x then go to position 3 of the
    // text, which leaves "lo.xx.".
    EXPECT_EQ(readBuffer(package, 0, 3, text.data(), 6), 2);
    EXPECT_EQ(readBuffer(package, 0, 6, text.data(), 6), -1);
    EXPECT_EQ(getFileIntoBuffer(package, 1, reinterpret_cast<std::uint8_t*>(&text[3]), 2), 2);
    EXPECT_EQ(text, "lo.xx.");

    void* buffer = nullptr;
    const int size = listPkgFile(package, "a/l", &buffer);
    // The entry found by the prefix keeps its index 1 from the whole package, so the index can be
    // used for reading.
    EXPECT_EQ(std::string(static_cast<char*>(buffer), size), "\1\0\0\0\1\0\0\0\2\6a/long"s);
    destroyBuffer(buffer);
}

TEST_F(PackageLibraryTest, ClosedHandlesFailAndPackagesOpenAgain) {
    const PkgHandle first = OpenInner();
    const PkgHandle second = OpenInner();
    closePkg(first);
    EXPECT_EQ(countOfFileOpened(), 1);
    EXPECT_EQ(Content(second, 0), "hello");

    releaseAllPkg();
    initPkgSystem(mArchive.c_str());
    EXPECT_EQ(Content(OpenInner(), 0), "hello");
    // The package is open again by now, so this would read "hello" if the old handle's number had
    // been given out a second time.
    EXPECT_EQ(Content(second, 0), std::nullopt);
    EXPECT_EQ(getAllFileInfo(first), nullptr);
    EXPECT_EQ(openPkgInAssets("", &mOffset), 0);

    Files::Replace(mArchive, Files::ReadText(mArchive).substr(0, 300));
    initPkgSystem(mArchive.c_str());
    EXPECT_EQ(OpenInner(), 0);
    EXPECT_EQ(OpenLoose(PackageBytes(mEntries)), 0) << "there is no key to verify it with";
}

TEST_F(PackageLibraryTest, AFileOfItsOwnNeedsTheSignatureOfTheArchivesKey) {
    const std::string trusted = PackageBytes(mEntries);
    // Sound checksums around other bytes, under the genuine signature.
    std::string forged = PackageBytes({{"a/short", "HELLO"}, mEntries[1], mEntries[2], mEntries[3]});
    // The last 64 bytes are the signature. Moving them from the genuine package leaves the
    // signature itself intact but no longer fitting the content.
    forged.replace(forged.size() - 64, 64, trusted, trusted.size() - 64);

    for (const std::string& package :
         {PackageBytes(mEntries, Signer::Nobody), PackageBytes(mEntries, Signer::Stranger), forged}) {
        EXPECT_EQ(OpenLoose(package), 0);
        EXPECT_EQ(openPackage(mLoose.c_str()), 0);
    }
    // Three packages, refused once by openPkg and once by openPackage.
    EXPECT_EQ(mLog.Count("the signature does not verify"), 6);
    EXPECT_EQ(OpenLoose(trusted + "x"), 0);
    EXPECT_EQ(OpenLoose(BundleBytes({})), 0);
    // Begins with an empty file and cuts in steps of 7, so cuts fall into different parts of the
    // container.
    for (std::size_t size = 0; size < trusted.size(); size += 7) EXPECT_EQ(OpenLoose(trusted.substr(0, size)), 0);
}

TEST_F(PackageLibraryTest, AGarbledByteCostsThePackageOrOneEntryAndNeverGivesWrongBytes) {
    const std::string sound = PackageBytes(mEntries);
    const std::size_t dataStart = ParseContainer(kPackageMagic, sound).front().offset;
    // Flips one bit at a time in everything before the signature. Damage ahead of the first
    // entry's data must stop the package from opening; from there on it must cost exactly one
    // entry.
    for (std::size_t at = 0; at < sound.size() - 64; ++at) {
        std::string garbled = sound;
        garbled[at] ^= 0x40;
        Install(garbled);

        const PkgHandle package = OpenInner();
        ASSERT_EQ(package != 0, at >= dataStart) << at;
        int lost = 0;
        for (int i = 0; package && i < 4; ++i) {
            const auto content = Content(package, i);
            lost += !content;
            // A lost entry is replaced by the right answer, so this fails only if a read succeeds
            // with wrong bytes.
            EXPECT_EQ(content.value_or(mEntries[i].bytes), mEntries[i].bytes) << at;
        }
        EXPECT_EQ(lost, package ? 1 : 0) << at;
        closePkg(package);
    }
}

TEST_F(PackageLibraryTest, SizesThatTheStoredBytesCannotBearAreRefused) {
    PackedEntry entry = PackedEntry::Compact("bomb", std::string(500, 'x'));
    // The packed bytes unfold to 500. A claim of 499 or 501 is plausible enough to open but fails
    // when read, while two billion is refused on opening, before anyone reserves memory for it.
    for (const auto& [size, opens] : {std::pair{499, true}, {501, true}, {2'000'000'000, false}}) {
        entry.size = size;
        Install(WriteContainer(kPackageMagic, {entry}));
        const PkgHandle package = OpenInner();
        EXPECT_EQ(package != 0, opens) << size;
        EXPECT_EQ(Content(package, 0), std::nullopt) << size;
    }
}

TEST_F(PackageLibraryTest, ThreadsReadWhileOthersOpenAndClose) {
    const PkgHandle package = OpenInner();
    std::atomic<int> wrong = 0;
    {
        const auto read = [&] {
            for (int i = 0; i < 2000; ++i) wrong += Content(package, i % 4) != mEntries[i % 4].bytes;
        };
        // The threads are joined at the end of this block, so the count is final when it is
        // checked below. This thread opens and closes meanwhile and then reads as well.
        const std::jthread first(read);
        const std::jthread second(read);
        for (int i = 0; i < 200; ++i) closePkg(OpenInner());
        read();
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(PackageLibraryTest, PatchesCarryOnlyWhatChangedAndCanFollowEachOther) {
    const std::string first = PackageBytes({{"big", Noise(20000)}, {"gone", "x"}, {"text", "one"}});
    const std::string second = PackageBytes({{"new", "y"}, {"text", "two"}, {"big", Noise(20000)}});
    const std::string third = PackageBytes({{"big", Noise(20000)}});
    Files::Replace(mLoose, first);

    // The large entry does not shrink when packed, so a patch below 500 bytes must copy it from
    // the old package, although it moved from first place to last.
    EXPECT_LT(PatchBytes(first, second).size(), 500u);
    EXPECT_TRUE(Patch(PatchBytes(first, second)));
    EXPECT_EQ(Content(openPkg(mLoose.c_str(), &mOffset), 1), "two");
    // Made against the exact bytes of the second package, so it applies only if the first patch
    // reproduced them.
    EXPECT_TRUE(Patch(PatchBytes(second, third)));
    EXPECT_EQ(Files::ReadText(mLoose), third);
}

TEST_F(PackageLibraryTest, ABadPatchChangesNothing) {
    const std::string installed = PackageBytes(mEntries);
    const std::vector<TestEntry> changed = {mEntries[1], {"a/short", "changed"}};
    const std::string good = PatchBytes(installed, PackageBytes(changed));
    std::string garbled = good;
    // This is 16 bytes ahead of the 64-byte signature, so the damage hits the content and not the
    // signature.
    garbled[good.size() - 80] ^= 1;
    // Writes a patch by hand: the checksum of the installed package, then the same copy step as
    // often as asked. Offset 0xFFFFFFFF with size 2 would wrap round to 1 in 32 bits and look
    // harmless, and a thousand copies of the whole package would let a tiny patch fill the disk.
    const auto copying = [&](std::size_t offset, std::size_t size, int times) {
        std::string steps;
        AppendLittleEndian<std::uint32_t>(steps, Checksum(installed));
        while (times-- > 0) {
            steps += static_cast<char>(PatchStep::Copy);
            AppendLittleEndian<std::uint32_t>(steps, offset);
            AppendLittleEndian<std::uint32_t>(steps, size);
        }
        return WriteContainer(kPatchMagic, {PackedEntry::Compact("steps", steps)});
    };
    Files::Replace(mLoose, installed);

    for (const auto& [patch, reason] : std::vector<std::pair<std::string, std::string>>{
             {good.substr(0, good.size() - 1), "truncated"},
             {garbled, "is damaged"},
             {PackageBytes(changed), "not a file of this kind"},
             {PatchBytes(PackageBytes({}), PackageBytes(changed)), "made for another package"},
             {PatchBytes(installed, PackageBytes(changed, Signer::Stranger)), "signature does not verify"},
             {copying(0xFFFFFFFF, 2, 1), "end too early"},
             {copying(0, installed.size(), 1000), "copies more"}}) {
        EXPECT_FALSE(Patch(patch)) << reason;
        EXPECT_EQ(mLog.Count(reason), 1) << reason;
        EXPECT_EQ(Files::ReadText(mLoose), installed) << reason;
    }
    // The refusals above must leave the file fit for the patch that was made for it.
    EXPECT_TRUE(Patch(good));
}

}  // namespace
}  // namespace kw
