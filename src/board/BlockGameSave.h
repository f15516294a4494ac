#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/SaveWriter.h"
#include "foundation/UJsonBase.h"

namespace kw {

// The player's progress: one text that belongs to the scripts, kept in the scrambled save files. `Flush` hands the
// files to a thread of their own; their failures are logged by `ReportWrites`, which the app calls once a frame.
//
// Of the two copies, reading takes the first, the twin before the other, that proves whole; the scripts judge that,
// as only they know what the text means. When neither does, it takes the one that the scripts find the fewest faults
// in, and when they read neither, the first that holds a text, so that the scripts start a new player. Each copy that
// fails is named in the log with its reason, and the next save keeps it aside as "….damaged" rather than overwrite it.
// Two copies that hold the same text are not judged: one fault cannot damage both alike.
class BlockGameSave : public UJsonBase<BlockGameSave> {
public:
    // What the scripts make of a copy's text.
    struct Verdict {
        bool isProgress = false;  // false for a text that holds no progress at all
        int faults = 0;           // 0 when it proves whole
        std::string reason;       // what is wrong with it, for the log
    };
    // Gives nothing when it cannot judge, and the text is then judged by whether it decodes to a table.
    using Judge = std::function<std::optional<Verdict>(const std::string& text)>;

    // The scripts' judge, for every record of the kind from then on. Without one, a text proves whole when it decodes.
    static void SetJudge(Judge judge);
    static Verdict JudgeText(const std::string& text);

    BlockGameSave() : UJsonBase("BlockGameSave") {}
    // Writes what waits and reports, since the game's record ends with the process, after the last frame.
    ~BlockGameSave() override;

    std::string Serialize() const;

    // Takes the text of "LevelSave" when there is one. A value of another kind is logged and gives false.
    bool DeserializeOverwrite(const Json& data);

    // Whether a record's "LevelSave" holds a text that the scripts can read as their progress.
    static bool IsReadable(const Json& data);

    // Whether it holds progress that proves whole.
    static bool IsWhole(const Json& data);

    // The file whose text was read last; empty when none was.
    const std::string& Source() const { return mSource; }

    // Repeats the last save if that failed. True when the files now hold all that has been flushed.
    bool EnsureSaved();

    // Waits until every flushed save has been written or has failed, and reports.
    void AwaitWrites();

    // Logs the saves that have failed since the last report.
    void ReportWrites();

    std::string mBlockGameSave;

protected:
    void Load() override;
    void Save() override;
    void ReadFields(const Json& record) override;
    void WriteFields(Json& record) const override;

private:
    // The files that were read last and failed, to be kept aside by the next save.
    std::vector<std::string> mDamaged;
    std::string mSource;
    static inline Judge sJudge;
    SaveWriter mWriter;
};

}  // namespace kw
