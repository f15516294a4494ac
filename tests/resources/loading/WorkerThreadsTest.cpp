/*
 * Runs WorkerThreads against a real archive that holds one package of 64 files, and checks
 * content, result order, failure and shutdown. The fixture writes the archive and opens the
 * package before a test body starts; the test then posts reads, waits with Drain and collects them
 * with TakeFinished. A callback stored in a read runs on whichever thread takes it, which lets a
 * test hold a read up, make it fail or count it.
 */
#include "resources/loading/WorkerThreads.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <stdexcept>

#include <gmock/gmock.h>

#include "resources/loading/DataRequest.h"
#include "resources/loading/PkgFunctions.h"
#include "resources/loading/Welm3AssetInfo.h"
#include "support/LogRecorder.h"
#include "support/TempDir.h"
#include "support/TestPackages.h"

// Also built as kitewave_thread_tests, so this file needs no engine.
namespace kw {
namespace {

using namespace std::chrono_literals;

constexpr int kFileCount = 64;

// Even files deflate well; odd ones hardly do.
std::string ContentOf(int file) {
    // File 0 is empty and file 2 is 602 bytes of value 2. The content depends on the number alone,
    // so a test can build it again to compare.
    std::string bytes(static_cast<size_t>(file) * 301, static_cast<char>(file));
    for (unsigned noise = file; char& byte : bytes) {
        if (file % 2 != 0) byte = static_cast<char>((noise = noise * 1664525 + 1013904223) >> 24);
    }
    return bytes;
}

class Read final : public DataRequest {
public:
    using DataRequest::DataRequest;

    void OnWork() override {
        // Runs on the thread that does the work. If it throws, the base class is not reached and
        // mFile stays unfilled.
        if (before) before();
        DataRequest::OnWork();
    }
    std::shared_ptr<Asset> OnMain() override { return nullptr; }
    const RawData& File() const { return mFile; }

    std::function<void()> before;
};

class WorkerThreadsTest : public testing::Test {
protected:
    WorkerThreadsTest() {
        std::vector<test::TestEntry> entries;
        for (int i = 0; i < kFileCount; ++i) entries.push_back({std::to_string(100 + i), ContentOf(i)});
        test::WriteArchive(mDir / "test.apk", {{"main.welm3", test::PackageBytes(entries)}});
        PkgFunctions::initPkgSystem((mDir / "test.apk").c_str());
        mPackage.handle = PkgFunctions::openPkgInAssets("main.welm3", &mPackage.offset);
    }

    std::shared_ptr<Read> Post(int file, std::function<void()> before = nullptr) {
        auto read = std::make_shared<Read>(mEntry, mPackage, file);
        // Has to be set before Post, since a worker may take the read at once.
        read->before = std::move(before);
        mThreads->Post(read);
        return read;
    }

    LogRecorder mLog;
    TempDir mDir;
    Welm3AssetInfo mEntry;
    PackageInfo mPackage;
    // Declared last and so destroyed first: the threads are gone before the package and the
    // directory they read from.
    std::unique_ptr<WorkerThreads> mThreads = std::make_unique<WorkerThreads>();
};

TEST_F(WorkerThreadsTest, ThreeThreadsUnderLoadReadEveryFileRightAndOnce) {
    std::vector<std::shared_ptr<Read>> reads;
    size_t finished = 0;
    for (int i = 0; i < 3000; ++i) {
        // Off at 300, on again at 400, so the second thread comes and goes while reads are queued.
        if (i % 100 == 0) mThreads->EnableSecond(i % 400 != 300);
        reads.push_back(Post(i % kFileCount));
        // The test's own thread joins the two workers here, and the direct package read below
        // competes with them for the same file.
        if (i % 7 == 0) mThreads->WorkOnce();
        if (i % 11 == 0) mPackage.Read(i % kFileCount);
        if (i % 50 == 0) finished += mThreads->TakeFinished().size();
    }
    mThreads->Drain();

    EXPECT_EQ(finished + mThreads->TakeFinished().size(), reads.size());
    for (size_t i = 0; i < reads.size(); ++i) {
        ASSERT_TRUE(reads[i]->File().valid()) << i;
        ASSERT_TRUE(reads[i]->File().bytes() == ContentOf(static_cast<int>(i % kFileCount))) << i;
    }
}

TEST_F(WorkerThreadsTest, TheSecondThreadWorksOnlyWhileEnabledAndResultsKeepTheirOrder) {
    std::latch overtaken(1);
    std::atomic<bool> secondStarted = false;
    // Blocks its thread until the third read begins, so a single thread could not get through the
    // queue.
    const auto slow = Post(1, [&] { overtaken.wait(); });
    const auto fast = Post(2, [&] { secondStarted = true; });
    const auto last = Post(3, [&] { overtaken.count_down(); });
    // Gives a second thread that runs too early the time to show itself.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(secondStarted);

    mThreads->EnableSecond(true);
    mThreads->Drain();
    EXPECT_NE(slow->mThreadId, fast->mThreadId);
    // The slow read could not go on until the others had been taken, yet it comes first, as
    // posted.
    EXPECT_THAT(mThreads->TakeFinished(), testing::ElementsAre(slow, fast, last));
}

TEST_F(WorkerThreadsTest, AReadThatThrowsComesBackFailedRatherThanEmpty) {
    const auto broken = Post(1, [] { throw std::runtime_error("disk on fire"); });
    const auto empty = Post(0);
    mThreads->Drain();

    EXPECT_EQ(mThreads->TakeFinished().size(), 2u);
    EXPECT_FALSE(broken->File().valid());
    EXPECT_EQ(empty->File().byteCount(), 0);
    EXPECT_EQ(mLog.TakeErrors("disk on fire"), 1);
}

TEST_F(WorkerThreadsTest, StoppingNeverHangsAndDropsTheBacklog) {
    for (int round = 0; round < 200; ++round) {
        mThreads->EnableSecond(round % 2 == 0);
        for (int i = 0; i < round % 4; ++i) Post(i);
        // The new object is built before the old one is destroyed, so the old threads stop with up
        // to three reads still queued.
        mThreads = std::make_unique<WorkerThreads>();
    }

    std::atomic<int> started = 0;
    for (int i = 0; i < 1000; ++i) {
        // One thread would need ten seconds for these, so a count below 500 shows that stopping
        // did not work through the queue.
        Post(1, [&] {
            ++started;
            std::this_thread::sleep_for(10ms);
        });
    }
    mThreads.reset();
    EXPECT_LT(started, 500);
}

}  // namespace
}  // namespace kw
