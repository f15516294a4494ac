/*
 * Tracks one thing the script waits for, and moves it from running to ended, with or without an
 * error. A download makes progress on its own, but its outcome reaches the task only when
 * IsRunning is polled. Each way of ending goes through finished, which destroys the download, so
 * from then on the task is just a flag and an optional error. EndDownload also clears up an empty
 * file, and therefore runs before the path changes or the task goes away.
 */
#include "app/updater/UpdateTask.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>

#include "app/GameAppVers.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Text.h"
#include "engine/net/FileDownload.h"
#include "foundation/FWDebugUtil.h"

namespace kw {
namespace {

// One row for RefusalText: the name goes inside the parentheses of the error text, the description
// after them.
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
    // The server's own words win. With none, 404 gives "http error:(NotFound)Not Found", and a
    // status outside the table, such as 599, gives "http error:(599)".
    const std::string_view description = !response.reason.empty() || !isKnown ? response.reason : known->description;
    return Format("http error:({0}){1}", name, description);
}

}  // namespace

// The special members are defined here because the header only declares FileDownload, and
// unique_ptr needs the complete type to destroy it.
UpdateTask::UpdateTask() = default;
UpdateTask::UpdateTask(UpdateTask&&) noexcept = default;
UpdateTask& UpdateTask::operator=(UpdateTask&& other) noexcept {
    // This comes first, since it looks for an empty file at the old mPath. A defaulted assignment
    // would replace the path before the old download was gone.
    EndDownload();
    mUrl = std::move(other.mUrl);
    mPath = std::move(other.mPath);
    mDownload = std::move(other.mDownload);
    mError = std::move(other.mError);
    mIsRunning = other.mIsRunning;
    return *this;
}
UpdateTask::~UpdateTask() {
    EndDownload();
}

UpdateTask UpdateTask::Download(const std::string& url, const std::string& path, std::int64_t size) {
    UpdateTask task;
    // Both are set before anything can throw, as Fail names them in the log.
    task.mUrl = url;
    task.mPath = path;
    try {
        // A fresh download writes the file anew, wherever a link takes it.
        if (size <= 0 && Files::Exists(path)) std::filesystem::remove(path);
        // With a size of 1000, a file of 1000 bytes or more ends the task without a request, and
        // one of 400 goes on to the download. The comparison is cmp_greater_equal because
        // file_size is unsigned and size is signed.
        if (Files::Exists(path) && std::cmp_greater_equal(std::filesystem::file_size(path), size)) {
            task.finished();
        } else {
            task.mDownload = std::make_unique<FileDownload>(url, path, GameAppVers::GetDownloadLimits());
        }
    } catch (const std::exception& error) {
        task.Fail(error.what());
    }
    return task;
}

bool UpdateTask::IsRunning() {
    // Once an outcome has been taken over there is no download left, so later polls return here
    // and a failure is logged only once.
    if (!mDownload) return mIsRunning;
    switch (mDownload->GetState()) {
        case FileDownload::State::Running: break;
        case FileDownload::State::Complete: finished(); break;
        // The text is built as a string of its own before Fail runs, because Fail destroys the
        // download that the response belongs to. The copy of Error() below is there for the same
        // reason.
        case FileDownload::State::Refused: Fail(RefusalText(*mDownload->Response())); break;
        case FileDownload::State::Failed:
        case FileDownload::State::TimedOut: Fail(std::string(mDownload->Error())); break;
        case FileDownload::State::Interrupted:
            // The copy's own line, which also names what was being copied.
            FWDebugUtil::LogError("[StreamCopy]got error, {0}",
                                  Format("{0} ({1} => {2})", mDownload->Error(), Shorten(mUrl), Shorten(mPath)));
            // Not Fail, which would log the same failure a second time.
            fireError("");
            break;
    }
    return mIsRunning;
}

std::optional<std::uint64_t> UpdateTask::DownloadedBytes() const {
    // Gives nothing once the download has ended too, as mDownload is reset by then.
    return mDownload ? std::optional(mDownload->Size()) : std::nullopt;
}

void UpdateTask::finished() {
    EndDownload();
    // The last call decides: a task that had failed counts as successful after this.
    mError.reset();
    mIsRunning = false;
}

void UpdateTask::fireError(std::string text) {
    // This must come before the error is set, because it clears mError.
    finished();
    mError = std::move(text);
}

void UpdateTask::Fail(std::string text) {
    FWDebugUtil::LogWarning("[GameUpdater]download failed, {0} => {1}: {2}", Shorten(mUrl), Shorten(mPath),
                            Shorten(text));
    // The text is moved away only after the log line has used it.
    fireError(std::move(text));
}

// A download that is whole keeps its file, even an empty one: that is what the server holds.
void UpdateTask::EndDownload() {
    if (!mDownload) return;
    // The state has to be read while the download still exists. The reset then stops it before the
    // file's size is looked at.
    const bool isWhole = mDownload->GetState() == FileDownload::State::Complete;
    mDownload.reset();
    std::error_code ignored;
    // The error codes keep this from throwing, which matters in the destructor and the noexcept
    // move assignment. A size that cannot be read comes back as the largest value, not 0, so that
    // file stays.
    if (!isWhole && std::filesystem::is_regular_file(mPath, ignored) &&
        std::filesystem::file_size(mPath, ignored) == 0) {
        Files::Remove(mPath, ignored);
    }
}

}  // namespace kw
