#include "resources/tables/Table.h"

#include "resources/PkgBundleMgr.h"
#include "resources/tables/RawTable.h"

namespace kw {

bool Table::LoadText(std::string_view uri) {
    const RawData file = PkgBundleMgr::ABLoadRaw(uri, ".txt");
    if (file.valid()) LoadBytes(file.bytes());
    return file.valid();
}

void Table::LoadBytes(std::string_view bytes) {
    RawTable split;
    split.Fields = Fields;
    split.IgnoreTitle = IgnoreTitle;
    split.LoadBytes(bytes);

    Fields = split.Fields;
    for (const RawLine& line : split.Lines()) {
        Lines.emplace_back(line.mTexts.begin(), line.mTexts.end()).resize(Fields.Count());
    }
}

}  // namespace kw
