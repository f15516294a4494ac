#include "foundation/SaveWriter.h"

#include <latch>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

// Also built as kitewave_thread_tests, so this file needs no engine.
namespace kw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Writes that record their names; the first can be held until the test lets it end.
class SaveWriterTest : public testing::Test {
protected:
    SaveWriter::Write Written(std::string name) {
        return [this, name] { mWritten.push_back(name); };
    }

    SaveWriter::Write Held(std::string name) {
        return [this, name] {
            mBegun.count_down();
            mRelease.wait();
            mWritten.push_back(name);
        };
    }

    std::latch mBegun{1};
    std::latch mRelease{1};
    std::vector<std::string> mWritten;  // only touched by the writer's thread until a wait
    std::optional<SaveWriter> mWriter{std::in_place};
};

TEST_F(SaveWriterTest, WritesEndInOrderAndOneNotBegunGivesWayToANewerOne) {
    mWriter->Post(Held("first"));
    mBegun.wait();
    mWriter->Post(Written("second"));
    mWriter->Post(Written("third"));
    mRelease.count_down();
    mWriter->Wait();
    mWriter->Post(Written("fourth"));
    mWriter->Wait();
    EXPECT_THAT(mWritten, ElementsAre("first", "third", "fourth"));
}

TEST_F(SaveWriterTest, FailuresAreKeptInOrderAndTheLastWriteDecides) {
    EXPECT_FALSE(mWriter->HasFailed());
    mWriter->Post([] { throw std::runtime_error("disk full"); });
    mWriter->Wait();
    EXPECT_TRUE(mWriter->HasFailed());
    mWriter->Post([] { throw std::invalid_argument("read-only"); });
    mWriter->Wait();
    EXPECT_THAT(mWriter->TakeErrors(), ElementsAre(HasSubstr("disk full"), HasSubstr("read-only")));
    EXPECT_THAT(mWriter->TakeErrors(), ElementsAre());

    mWriter->Post(Written("mended"));
    mWriter->Wait();
    EXPECT_FALSE(mWriter->HasFailed());
    EXPECT_THAT(mWriter->TakeErrors(), ElementsAre());
}

TEST_F(SaveWriterTest, AnEndingWriterWritesWhatWaits) {
    mWriter->Post(Held("in progress"));
    mBegun.wait();
    mWriter->Post(Written("waiting"));
    mRelease.count_down();
    mWriter.reset();
    EXPECT_THAT(mWritten, ElementsAre("in progress", "waiting"));

    SaveWriter unused;  // ends without a thread
}

}  // namespace
}  // namespace kw
