#include "app/platform/Bills.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "app/platform/ReplyFields.h"
#include "app/platform/nub_gameware.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "foundation/BrulUI2DParent.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"

namespace kw::Bills {
namespace {

constexpr bool kCompress = false;
constexpr bool kCipher = true;

std::string FileOf(std::string_view name) {
    return fmt::format("bill/{}", name);
}

std::optional<std::string_view> NameIn(std::string_view result) {
    constexpr std::size_t kFields = 4;
    const ReplyFields fields(result, kFields);
    return fields.Count() == kFields ? std::optional(fields[1]) : std::nullopt;
}

bool CheckName(std::string_view name) {
    using namespace std::string_view_literals;
    const bool isPlain = !name.empty() && name != "." && name != ".." && name.find_first_of("/\\\0"sv) == name.npos;
    if (!isPlain) FWDebugUtil::LogError("bad bill name: {0}", name);
    return isPlain;
}

// None when the folder cannot be made, as on a read-only data folder: then no bill can have been written.
std::vector<std::string> ListBills() {
    std::vector<std::string> names;
    try {
        nub_gameware::EnsureBillPath();
    } catch (const std::exception& error) {
        FWDebugUtil::LogWarning("cannot create the folder of the bills : {0}", ErrorText(error));
        return names;
    }
    for (const auto& entry : std::filesystem::directory_iterator(AssetBundleUri::m_dir_root() + FileOf(""))) {
        std::error_code ignored;
        if (entry.is_regular_file(ignored) && !Files::IsKeptAside(entry.path()))
            names.push_back(entry.path().filename());
    }
    return names;
}

std::optional<std::string> ReadBill(std::string_view name) {
    try {
        return nub_gameware::ReadFile(FileOf(name), kCompress, kCipher);
    } catch (const std::exception& error) {
        FWDebugUtil::Exception(error, "cannot read a bill");
        return std::nullopt;
    }
}

}  // namespace

std::string AddBill(std::string_view result) {
    const std::optional<std::string_view> name = NameIn(result);
    if (!name || !CheckName(*name)) return {};
    try {
        nub_gameware::EnsureBillPath();
        nub_gameware::WriteFile(FileOf(*name), result, kCompress, kCipher);
        return std::string(*name);
    } catch (const std::exception& error) {
        FWDebugUtil::Exception(error, "cannot write a bill");
        return {};
    }
}

void DeleteBill(std::string_view name) {
    if (CheckName(name)) nub_gameware::DeleteFile(FileOf(name));
}

// The listing is complete before the first event, whose handlers delete bills.
void CheckBill() {
    for (const std::string& name : ListBills()) {
        FWDebugUtil::Log(name);
        const std::optional<std::string> text = ReadBill(name);
        if (!text) continue;
        if (NameIn(*text) == name) {
            BrulUI2DParent::CallOnEvent("IAP_RST_RESTORE", {name, *text});
        } else {
            // Its purchase is not acknowledged, so the store delivers it again.
            const std::string file = AssetBundleUri::m_dir_root() + FileOf(name);
            FWDebugUtil::LogError("the bill {0} is damaged", file);
            Guarded("keeping a damaged bill aside", [&] {
                FWDebugUtil::LogWarning("the bill {0} is kept as {1}", file, Files::KeepAside(file).string());
            });
        }
    }
}

}  // namespace kw::Bills
