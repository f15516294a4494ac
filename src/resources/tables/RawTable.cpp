#include "resources/tables/RawTable.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Error.h"
#include "engine/core/Text.h"
#include "foundation/FWDebugUtil.h"
#include "resources/PkgBundleMgr.h"
#include "resources/RawAsset.h"
#include "resources/UTF8.h"
#include "resources/tables/RawConfig.h"

namespace kw {

bool RawTable::LoadJson(std::string_view uri, std::string_view fileDir) {
    try {
        const auto config = RawConfig::FromJson(PkgBundleMgr::ABLoadText(uri, ".json").value_or(""));
        if (!config || config->fields.empty() || config->files.empty()) {
            throw DataError(R"(expected a configuration with "fields" and "files")");
        }
        TakeColumns(*config);
        return std::ranges::all_of(config->files, [&](const std::string& file) {
            return LoadText(fmt::format("{}{}", fileDir, file), ".txt");
        });
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("failed load table : {0}\n{1}", uri, Shorten(ErrorText(error)));
        return false;
    }
}

bool RawTable::LoadConfig(std::string_view fileUri, const RawConfig& cfg,
                          std::span<const std::shared_ptr<RawAsset>> files) {
    try {
        if (cfg.fields.empty()) throw DataError(R"(the configuration has no "fields")");
        TakeColumns(cfg);
        for (const auto& file : files) {
            if (!file->bytep()) throw DataError(fmt::format("{} was already used by another table", file->Name()));
            LoadBytes(file->bytes());
        }
        return true;
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("failed load table : {0}, {1}", fileUri, Shorten(ErrorText(error)));
        return false;
    }
}

bool RawTable::LoadText(std::string_view uri, std::string_view e) {
    const RawData file = PkgBundleMgr::ABLoadRaw(uri, e);
    if (file.valid()) LoadBytes(file.bytes());
    return file.valid();
}

void RawTable::LoadBytes(std::string_view bytes) {
    std::string& text = mTexts.emplace_back(UTF8::GetString(bytes));

    if (Fields.Count() == 0) Fields = FieldSet::FromTitle(text);
    mTitleLinesLeft = IgnoreTitle ? 1 : 0;
    Parse(text);
}

void RawTable::LoadInPlace(const RawConfig& cfg, std::span<char> bytes) {
    TakeColumns(cfg);
    mTitleLinesLeft = cfg.ignoreTitle;
    Parse({bytes.begin(), std::ranges::find(bytes, '\0')});
}

void RawTable::TakeColumns(const RawConfig& cfg) {
    std::vector<std::string> names;
    for (const RawField& field : cfg.fields) names.push_back(field.name);
    Fields = FieldSet(std::move(names));
}

void RawTable::AppendText(std::string_view cell) {
    if (mOpenRow.size() < Fields.Count()) mOpenRow.push_back(cell);
}

void RawTable::AppendLine() {
    if (mTitleLinesLeft > 0) {
        --mTitleLinesLeft;
    } else if (!std::ranges::all_of(mOpenRow, &std::string_view::empty)) {
        mLines.push_back({mHeap.Copy<std::string_view>(mOpenRow)});
    }
    mOpenRow.clear();
}

}  // namespace kw
