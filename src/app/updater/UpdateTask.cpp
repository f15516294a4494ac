#include "app/updater/UpdateTask.h"

#include <filesystem>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Text.h"
#include "engine/net/FileDownload.h"
#include "foundation/FWDebugUtil.h"

namespace kw {
namespace {

// A status is named by its standard words run together, such as "NotFound".
std::string RefusalText(const HttpResponse& response) {
    const std::string name =
        response.reason.empty() ? std::to_string(response.status) : ReplaceAll(response.reason, " ", "");
    return Format("http error:({0}){1}", name, response.reason);
}

}  // namespace

UpdateTask::UpdateTask() = default;
UpdateTask::UpdateTask(UpdateTask&&) noexcept = default;
UpdateTask& UpdateTask::operator=(UpdateTask&&) noexcept = default;
UpdateTask::~UpdateTask() = default;

UpdateTask UpdateTask::Download(const std::string& url, const std::string& path, std::int64_t size) {
    UpdateTask task;
    try {
        if (size <= 0 && Files::Exists(path)) std::filesystem::remove(path);
        if (Files::Exists(path) && std::cmp_greater_equal(std::filesystem::file_size(path), size)) {
            task.finished();
        } else {
            task.mDownload = std::make_unique<FileDownload>(url, path);
        }
    } catch (const std::exception& error) {
        task.fireError(error.what());
    }
    return task;
}

bool UpdateTask::IsRunning() {
    if (!mDownload) return mIsRunning;
    switch (mDownload->GetState()) {
        case FileDownload::State::Running: break;
        case FileDownload::State::Complete: finished(); break;
        case FileDownload::State::Refused: fireError(RefusalText(*mDownload->Response())); break;
        case FileDownload::State::Failed: fireError(std::string(mDownload->Error())); break;
        case FileDownload::State::Interrupted:
            FWDebugUtil::LogError("[StreamCopy]got error, {0}", mDownload->Error());
            fireError("");
            break;
    }
    return mIsRunning;
}

std::optional<std::uint64_t> UpdateTask::DownloadedBytes() const {
    return mDownload ? std::optional(mDownload->Size()) : std::nullopt;
}

void UpdateTask::finished() {
    mDownload.reset();
    mError.reset();
    mIsRunning = false;
}

void UpdateTask::fireError(std::string text) {
    finished();
    mError = std::move(text);
}

}  // namespace kw
