#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "app/platform/iap.h"
#include "board/BlockGameSave.h"
#include "board/Board.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Files.h"
#include "engine/core/Preferences.h"
#include "support/PlayTest.h"
#include "support/ScreensTest.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

enum class Fault { FullDisk, ReadOnlyFolder };

std::string Name(const testing::TestParamInfo<Fault>& info) {
    return info.param == Fault::FullDisk ? "FullDisk" : "ReadOnlyFolder";
}

// The game on a data folder of its own small file system, which a test fills up or makes read-only. Mounting it takes
// root; elsewhere the tests skip.
class FullDiskTest : public PlayTest, public testing::WithParamInterface<Fault> {
protected:
    static constexpr const char* kSize = "size=16m";

    FullDiskTest() {
        if (::mount("tmpfs", mDataDir.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, kSize) != 0) {
            mUnmountable =
                fmt::format("cannot mount a small file system for the data folder: {}", std::strerror(errno));
        }
        // The mount hides what the base fixtures made.
        fs::create_directories(mDataDir / "res");
    }

    ~FullDiskTest() override {
        // The read-only view too, when a test stopped before it mended the fault.
        if (mUnmountable.empty()) {
            while (::umount2(mDataDir.Path().c_str(), MNT_DETACH) == 0) {
            }
        }
    }

    void SetUp() override {
        if (!mUnmountable.empty()) GTEST_SKIP() << mUnmountable;
        PlayTest::SetUp();
    }

    void Break() {
        // A file system with files open for writing cannot be made read-only; a view of it on top of it can.
        const char* folder = mDataDir.Path().c_str();
        if (GetParam() == Fault::ReadOnlyFolder) {
            ASSERT_EQ(::mount(folder, folder, nullptr, MS_BIND, nullptr), 0) << std::strerror(errno);
            ASSERT_EQ(::mount(nullptr, folder, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
                << std::strerror(errno);
            return;
        }

        // Pages first, then bytes, until not one more fits.
        const int filler = ::open((mDataDir / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(filler, 0) << std::strerror(errno);
        for (const std::size_t size : {std::size_t{1} << 16, std::size_t{1}}) {
            const std::string chunk(size, 'f');
            while (::write(filler, chunk.data(), chunk.size()) > 0) {
            }
        }
        EXPECT_EQ(errno, ENOSPC);
        ::close(filler);
    }

    void Mend() {
        if (GetParam() == Fault::ReadOnlyFolder) {
            ASSERT_EQ(::umount2(mDataDir.Path().c_str(), MNT_DETACH), 0) << std::strerror(errno);
        } else {
            fs::remove(mDataDir / "filler");
        }
    }

    // What a failed write could have left behind.
    std::vector<std::string> PartialFiles() const {
        std::vector<std::string> partial;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(mDataDir.Path())) {
            if (entry.path().extension() == ".partial") partial.push_back(entry.path());
        }
        return partial;
    }

private:
    std::string mUnmountable;
};

std::string SavedProgress() {
    BlockGameSave::GetInstance().AwaitWrites();
    BlockGameSave save;
    save.Read();
    return save.mBlockGameSave;
}

TEST_P(FullDiskTest, TheFailureIsReportedTheGameGoesOnAndTheLastGoodSaveSurvives) {
    Load(TestLevel({"BG", "RR"}).Drops("Y"));
    Lua("LocalSave.SetGameSaveToJson('old')");
    ASSERT_EQ(SavedProgress(), "old");
    Preferences::Set("setting", "old");
    iap::instance->MsgIn("buy_rst item before 7 receipt");
    Step();
    ASSERT_TRUE(Files::Exists(mDataDir / "bill/before"));
    const BlockGameSave files;

    Break();
    Lua("LocalSave.SetGameSaveToJson('new')");
    BlockGameSave::GetInstance().AwaitWrites();
    EXPECT_EQ(mLog.Count(files.ConfigTmpUri()), 1) << "the error names the file";
    EXPECT_EQ(mLog.TakeErrors("BlockGameSave error : "), 1);
    EXPECT_EQ(SavedProgress(), "old");
    EXPECT_FALSE(BlockGameSave::GetInstance().EnsureSaved());
    mLog.TakeErrors("BlockGameSave error : ");

    // The goods of the earlier purchase exist in memory only, so its bill stays.
    Lua("Tolmen.DeleteBill('before')");
    EXPECT_TRUE(Files::Exists(mDataDir / "bill/before"));
    mLog.TakeErrors("BlockGameSave error : ");

    // A purchase is announced even when its bill cannot be written.
    mEvents.clear();
    iap::instance->MsgIn("buy_rst item during 7 receipt");
    Step();
    EXPECT_EQ(EventCount("IAP_RST_OK"), 1);
    EXPECT_EQ(mLog.Count("cannot write a bill"), 1);
    EXPECT_EQ(mLog.TakeErrors("during"), 1) << "the error names the bill";
    EXPECT_FALSE(Files::Exists(mDataDir / "bill/during"));
    EXPECT_EQ(PartialFiles(), std::vector<std::string>());

    // The store cannot record a charge, so it refuses the purchase rather than have it known in memory only.
    Lua("Purchases.Buy(11007)");
    Step(3);
    EXPECT_EQ(mLog.Count("IAP err:the store cannot record the purchase"), 1);
    EXPECT_EQ(mLog.TakeErrors("preferences.json"), 1);
    EXPECT_EQ(Preferences::Get("standInPurchases"), "");

    Preferences::Set("setting", "new");
    EXPECT_EQ(mLog.TakeErrors("preferences.json"), 1);
    EXPECT_EQ(Preferences::Get("setting"), "new");
    EXPECT_NE(Files::ReadText(mDataDir / "preferences.json").find(R"("setting":"old")"), std::string::npos);

    Play(0, 0);
    EXPECT_EQ(Picture(), "YY/BG") << "the game goes on";

    Mend();
    Lua("Tolmen.DeleteBill('before')");
    EXPECT_FALSE(Files::Exists(mDataDir / "bill/before")) << "the save was repeated, so the bill can go";
    EXPECT_EQ(SavedProgress(), "new");
}

INSTANTIATE_TEST_SUITE_P(, FullDiskTest, testing::Values(Fault::FullDisk, Fault::ReadOnlyFolder), Name);

// A data folder that is read-only from the start, without the folders that the game would make in it.
class ReadOnlyDataFolderTest : public ScreensTest {
protected:
    ReadOnlyDataFolderTest() {
        mSkipsTutorials = true;
        const char* folder = mDataDir.Path().c_str();
        if (::mount("tmpfs", folder, "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") != 0) {
            mUnmountable = fmt::format("cannot mount a file system for the data folder: {}", std::strerror(errno));
            return;
        }
        mMounts = 1;
        // CACHE is a file, which no folder can replace.
        Files::Replace(mDataDir / "CACHE", "a file");
        if (::mount(folder, folder, nullptr, MS_BIND, nullptr) == 0) ++mMounts;
        if (mMounts != 2 || ::mount(nullptr, folder, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            mUnmountable = fmt::format("cannot make the data folder read-only: {}", std::strerror(errno));
        }
    }

    ~ReadOnlyDataFolderTest() override {
        for (; mMounts > 0; --mMounts) ::umount2(mDataDir.Path().c_str(), MNT_DETACH);
    }

    void SetUp() override {
        if (!mUnmountable.empty()) GTEST_SKIP() << mUnmountable;
        ScreensTest::SetUp();
    }

    std::vector<std::string> Contents() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(mDataDir.Path())) {
            names.push_back(fs::relative(entry.path(), mDataDir.Path()));
        }
        return names;
    }

private:
    std::string mUnmountable;
    int mMounts = 0;
};

TEST_F(ReadOnlyDataFolderTest, TheFirstLevelPlaysFromTheArchive) {
    Launch();
    ClickTo("TitleScreen/Pulse/Play", "MapScreen");
    ClickTo("MapScreen/Bottom/Play", "StartPopup");
    ClickTo("StartPopup/Body/Play", "PlayScreen");
    ASSERT_TRUE(StepUntil([] { return LevelManager::CurrentBoard() != nullptr; }));
    EXPECT_GT(LevelManager::CurrentBoard()->CurrentBlockSpaceGrid.XLength(), 0);

    for (const std::string_view folder : {"update/", "vers/", "CACHE/"}) {
        EXPECT_EQ(mLog.Count(fmt::format("[PkgBundleMgr]cannot create {}", (mDataDir / folder).string())), 1) << folder;
    }
    EXPECT_EQ(mLog.Count("init error"), 0);
    mLog.TakeErrors("Read-only file system");
    EXPECT_EQ(Contents(), std::vector<std::string>{"CACHE"}) << "nothing is written";
}

}  // namespace
}  // namespace kw
