#include "engine/net/FileDownload.h"

#include <stdexcept>
#include <utility>

#include <fmt/core.h>

#include "engine/core/Text.h"

namespace kw {
namespace {

constexpr int kPartialContent = 206;
constexpr int kRangeNotSatisfiable = 416;

std::uint64_t SizeOrZero(const std::filesystem::path& file) {
    return std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0;
}

}  // namespace

FileDownload::FileDownload(std::string url, std::filesystem::path file, DownloadLimits limits)
    : mPath(std::move(file)),
      mSize(SizeOrZero(mPath)),
      mRequest({.url = std::move(url),
                .headers = {fmt::format("Range: bytes={}-", Size())},
                .connectTimeout = limits.connect,
                .silenceTimeout = limits.silence,
                .onHead = [this](const HttpResponse& head) { TakeHead(head); },
                .onBody = [this](std::string_view piece) { TakeBody(piece); }}) {
    Open(std::ios::app);
    mRequest.Send();
}

FileDownload::State FileDownload::GetState() const {
    if (!IsDone()) return State::Running;
    const HttpResponse* response = Response();
    const HttpRequest::State state = mRequest.GetState();
    if (state == HttpRequest::State::ConnectionTimedOut || state == HttpRequest::State::TimedOut) {
        return State::TimedOut;
    }
    if (!response) return mIsCopying ? State::Interrupted : State::Failed;
    return response->IsSuccess() || response->status == kRangeNotSatisfiable ? State::Complete : State::Refused;
}

void FileDownload::Open(std::ios::openmode mode) {
    mFile = std::ofstream(mPath, std::ios::binary | mode);
    if (!mFile) throw std::runtime_error("cannot open " + mPath.string());
}

void FileDownload::TakeHead(const HttpResponse& head) {
    if (!head.IsSuccess()) return;
    if (head.status != kPartialContent) {
        Open(std::ios::trunc);
        mSize = 0;
    } else if (!StartsWithIgnoreCase(head.contentRange, fmt::format("bytes {}-", Size()))) {
        throw std::runtime_error(fmt::format("asked for the bytes from {} on, got '{}'", Size(), head.contentRange));
    }
    mIsCopying = true;
}

void FileDownload::TakeBody(std::string_view piece) {
    if (!mIsCopying) return;
    if (!mFile.write(piece.data(), std::ssize(piece)).flush()) {
        throw std::runtime_error("cannot write " + mPath.string());
    }
    mSize += piece.size();
}

}  // namespace kw
