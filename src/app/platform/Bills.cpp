#include "app/platform/Bills.h"

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "app/platform/ReplyFields.h"
#include "app/platform/nub_gameware.h"
#include "engine/Engine.h"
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

// Results announced when no bill could be written, which may have come before the scripts listen.
std::vector<std::string> gUnbilled;
[[maybe_unused]] const bool kStartsAgain = StartsAgainEachRun(gUnbilled);

// A file in the way of the folder is named and kept aside, so that bills can be written again.
void EnsureFolder() {
    const std::string folder = AssetBundleUri::m_dir_root() + "bill";
    std::error_code error;
    const auto status = std::filesystem::symlink_status(folder, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(folder, error)) {
        FWDebugUtil::LogError("the folder of the bills {0} is not a folder", folder);
        Guarded("keeping aside what is in the way of the bills",
                [&] { FWDebugUtil::LogWarning("{0} is kept as {1}", folder, Files::KeepAside(folder).string()); });
    }
    nub_gameware::EnsureBillPath();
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
        EnsureFolder();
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
        EnsureFolder();
        nub_gameware::WriteFile(FileOf(*name), result, kCompress, kCipher);
        return std::string(*name);
    } catch (const std::exception& error) {
        FWDebugUtil::Exception(error, "cannot write a bill");
        gUnbilled.emplace_back(result);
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
    // Granting one of these twice grants nothing, as the profile keeps its order.
    for (const std::string& result : std::exchange(gUnbilled, {})) {
        BrulUI2DParent::CallOnEvent("IAP_RST_RESTORE", {std::string(), result});
    }
}

}  // namespace kw::Bills
