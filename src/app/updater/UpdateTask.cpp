#include "app/updater/UpdateTask.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/net/FileDownload.h"
#include "foundation/FWDebugUtil.h"

namespace kw {
namespace {

struct StatusName {
    int status;
    std::string_view name;
    std::string_view description;
};

// The names that update scripts compare with, whatever words a server sends; its words describe the status. Redirects
// are followed, and 416 means that the file is whole, so neither gets here.
constexpr StatusName kStatusNames[] = {
    {300, "MultipleChoices", "Multiple Choices"},
    {304, "NotModified", "Not Modified"},
    {305, "UseProxy", "Use Proxy"},
    {400, "BadRequest", "Bad Request"},
    {401, "Unauthorized", "Unauthorized"},
    {402, "PaymentRequired", "Payment Required"},
    {403, "Forbidden", "Forbidden"},
    {404, "NotFound", "Not Found"},
    {405, "MethodNotAllowed", "Method Not Allowed"},
    {406, "NotAcceptable", "Not Acceptable"},
    {407, "ProxyAuthenticationRequired", "Proxy Authentication Required"},
    {408, "RequestTimeout", "Request Timeout"},
    {409, "Conflict", "Conflict"},
    {410, "Gone", "Gone"},
    {411, "LengthRequired", "Length Required"},
    {412, "PreconditionFailed", "Precondition Failed"},
    {413, "RequestEntityTooLarge", "Request Entity Too Large"},
    {414, "RequestUriTooLong", "Request-URI Too Long"},
    {415, "UnsupportedMediaType", "Unsupported Media Type"},
    {417, "ExpectationFailed", "Expectation Failed"},
    {421, "MisdirectedRequest", "Misdirected Request"},
    {422, "UnprocessableEntity", "Unprocessable Entity"},
    {423, "Locked", "Locked"},
    {426, "UpgradeRequired", "Upgrade Required"},
    {428, "PreconditionRequired", "Precondition Required"},
    {429, "TooManyRequests", "Too Many Requests"},
    {431, "RequestHeaderFieldsTooLarge", "Request Header Fields Too Large"},
    {451, "UnavailableForLegalReasons", "Unavailable For Legal Reasons"},
    {500, "InternalServerError", "Internal Server Error"},
    {501, "NotImplemented", "Not Implemented"},
    {502, "BadGateway", "Bad Gateway"},
    {503, "ServiceUnavailable", "Service Unavailable"},
    {504, "GatewayTimeout", "Gateway Timeout"},
    {505, "HttpVersionNotSupported", "HTTP Version Not Supported"},
    {507, "InsufficientStorage", "Insufficient Storage"},
    {511, "NetworkAuthenticationRequired", "Network Authentication Required"},
};

// An unknown status is named by its number. HTTP/2 sends no words, so the standard ones stand in.
std::string RefusalText(const HttpResponse& response) {
    const auto known = std::ranges::find(kStatusNames, response.status, &StatusName::status);
    const bool isKnown = known != std::end(kStatusNames);
    const std::string name = isKnown ? std::string(known->name) : std::to_string(response.status);
    const std::string_view description = !response.reason.empty() || !isKnown ? response.reason : known->description;
    return Format("http error:({0}){1}", name, description);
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
