#pragma once

#include <deque>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "resources/memory/MBTinyHeap.h"
#include "resources/tables/FieldSet.h"
#include "resources/tables/Parser.h"

namespace kw {

class RawAsset;
struct RawConfig;

// One row of a RawTable. A short row has fewer cells than the table has columns.
struct RawLine {
    std::span<const std::string_view> mTexts;

    // Empty where the row has no cell.
    std::string_view GetText(size_t column) const { return column < mTexts.size() ? mTexts[column] : ""; }
};

// Tab-separated text, split without an allocation per cell or row: they point into memory that goes with the table.
// Every load appends rows. Blank rows and surplus cells are dropped.
class RawTable final : private Parser {
public:
    // Taken from the title line when the first text is loaded without them.
    FieldSet Fields;
    // The first line of every text is no row.
    bool IgnoreTitle = true;

    std::span<const RawLine> Lines() const { return mLines; }

    // Takes the columns and the file names from the configuration `uri`, and those files from `fileDir`.
    bool LoadJson(std::string_view uri, std::string_view fileDir);
    bool LoadConfig(std::string_view fileUri, const RawConfig& cfg, std::span<const std::shared_ptr<RawAsset>> files);

    // False when there is no such file.
    bool LoadText(std::string_view uri, std::string_view e);

    // Invalid UTF-8 gives no rows.
    void LoadBytes(std::string_view bytes);

    // For the scripts' form of a table: takes the columns and the number of title lines from the configuration, and
    // splits the bytes, up to a zero byte, where they lie. They must outlive the rows.
    void LoadInPlace(const RawConfig& cfg, std::span<char> bytes);

private:
    void TakeColumns(const RawConfig& cfg);
    void AppendText(std::string_view cell) override;
    void AppendLine() override;

    std::deque<std::string> mTexts;  // what the cells point into
    MBTinyHeap mHeap;
    std::vector<RawLine> mLines;
    std::vector<std::string_view> mOpenRow;
    int mTitleLinesLeft = 0;
};

}  // namespace kw
