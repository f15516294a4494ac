#pragma once

#include <string>
#include <vector>

#include "foundation/SaveWriter.h"
#include "foundation/UJsonBase.h"

namespace kw {

// The player's progress: one text that belongs to the scripts, kept in the scrambled save files. `Flush` hands the
// files to a thread of their own; their failures are logged by `ReportWrites`, which the app calls once a frame.
class BlockGameSave : public UJsonBase<BlockGameSave> {
public:
    BlockGameSave() : UJsonBase("BlockGameSave") {}
    // Writes what waits and reports, since the game's record ends with the process, after the last frame.
    ~BlockGameSave() override;

    std::string Serialize() const;

    // Takes the text of "LevelSave" when there is one. A value of another kind is logged and gives false.
    bool DeserializeOverwrite(const Json& data);

    // Whether a record's "LevelSave" holds a text that the scripts can read as their progress.
    static bool IsReadable(const Json& data);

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
    // The files that were read last and held nothing that could be read, when neither could be.
    std::vector<std::string> mDamaged;
    SaveWriter mWriter;
};

}  // namespace kw
