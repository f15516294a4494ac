#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <utility>

#include <curl/curl.h>
#include <fmt/core.h>

#include "engine/core/Text.h"

namespace kw {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* kProtocols = "http,https";
constexpr long kMostRedirects = 10;
constexpr std::chrono::milliseconds kLongestWait = 1000ms;  // between looks at the silence

void InitCurlOnce() {
    [[maybe_unused]] static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
}

// "Not Found" of "HTTP/1.1 404 Not Found".
std::string_view ReasonOf(std::string_view statusLine) {
    const std::size_t space = statusLine.find(' ', statusLine.find(' ') + 1);
    return space == std::string_view::npos ? "" : statusLine.substr(space + 1);
}

}  // namespace

// One attempt. It goes through curl's multi interface, whose wait another thread can end.
class HttpRequest::Transfer {
public:
    explicit Transfer(const Options& options) : mOptions(options), mMulti(curl_multi_init()), mEasy(curl_easy_init()) {}
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        curl_multi_remove_handle(mMulti, mEasy);
        curl_easy_cleanup(mEasy);
        curl_multi_cleanup(mMulti);
        curl_slist_free_all(mHeaders);
    }

    // Throws what a callback threw, and when the request cannot be made.
    State Run(const std::stop_token& stop) {
        Configure();
        const std::optional<CURLcode> result = Perform(stop);
        if (mCallbackError) std::rethrow_exception(mCallbackError);
        if (mHasFallenSilent) {
            error =
                fmt::format("nothing arrived for {:g} s", static_cast<double>(mOptions.silenceTimeout.count()) / 1000);
            return State::TimedOut;
        }
        if (!result) return State::Aborted;
        if (*result == CURLE_OK) {
            AnnounceHead();
            return State::Finished;
        }
        error = mErrorBuffer[0] ? mErrorBuffer : curl_easy_strerror(*result);
        if (*result != CURLE_OPERATION_TIMEDOUT) return State::Error;
        return mIsConnected ? State::TimedOut : State::ConnectionTimedOut;
    }

    HttpResponse response;
    std::string error;

private:
    template <class Value>
    void Set(CURLoption option, Value value) {
        const CURLcode result = curl_easy_setopt(mEasy, option, value);
        if (result != CURLE_OK) throw std::runtime_error(curl_easy_strerror(result));
    }

    void Configure() {
        if (mOptions.url.find('\0') != std::string::npos) throw std::invalid_argument("the URL holds a zero byte");
        Set(CURLOPT_URL, mOptions.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, kProtocols);
        Set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMostRedirects);
        Set(CURLOPT_SSL_VERIFYPEER, 1L);
        Set(CURLOPT_SSL_VERIFYHOST, 2L);
        // Where OpenSSL's programs find their trust store, which curl's own default would otherwise replace.
        if (const char* trusted = std::getenv("SSL_CERT_FILE"); trusted && *trusted) Set(CURLOPT_CAINFO, trusted);
        Set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(mOptions.connectTimeout.count()));
        Set(CURLOPT_TIMEOUT_MS, static_cast<long>(mOptions.timeout.count()));
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_QUICK_EXIT, 1L);  // an abort does not wait for a name lookup
        Set(CURLOPT_ERRORBUFFER, mErrorBuffer);

        for (const std::string& header : mOptions.headers) mHeaders = curl_slist_append(mHeaders, header.c_str());
        Set(CURLOPT_HTTPHEADER, mHeaders);
        if (mOptions.post) {
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(mOptions.post->size()));
            Set(CURLOPT_POSTFIELDS, mOptions.post->data());
        }

        Set(CURLOPT_PREREQFUNCTION, OnConnected);
        Set(CURLOPT_HEADERFUNCTION, Receive<&Transfer::TakeHeader>);
        Set(CURLOPT_WRITEFUNCTION, Receive<&Transfer::TakeBody>);
        for (const CURLoption option : {CURLOPT_PREREQDATA, CURLOPT_HEADERDATA, CURLOPT_WRITEDATA}) Set(option, this);
    }

    // Nothing when it was stopped, or fell silent.
    std::optional<CURLcode> Perform(const std::stop_token& stop) {
        const auto silence = mOptions.silenceTimeout;
        const auto longestWait = silence > 0ms ? std::min(silence, kLongestWait) : kLongestWait;
        const auto check = [](CURLMcode result) {
            if (result != CURLM_OK) throw std::runtime_error(curl_multi_strerror(result));
        };
        check(curl_multi_add_handle(mMulti, mEasy));
        const std::stop_callback wake(stop, [this] { curl_multi_wakeup(mMulti); });
        while (!stop.stop_requested()) {
            int count = 0;
            check(curl_multi_perform(mMulti, &count));
            if (const CURLMsg* done = curl_multi_info_read(mMulti, &count)) return done->data.result;
            if (silence > 0ms && mIsConnected && Clock::now() - mLastByteAt > silence) {
                mHasFallenSilent = true;
                return std::nullopt;
            }
            int active = 0;
            check(curl_multi_poll(mMulti, nullptr, 0, static_cast<int>(longestWait.count()), &active));
            // Bytes that make no whole line or encrypted record yet reach no callback, but they are coming.
            if (active > 0) mLastByteAt = Clock::now();
        }
        return std::nullopt;
    }

    // The silence is counted from here, since the connect time-out covers what comes before.
    static int OnConnected(void* self, char*, char*, int, int) {
        auto& transfer = *static_cast<Transfer*>(self);
        transfer.mIsConnected = true;
        transfer.mLastByteAt = Clock::now();
        return CURL_PREREQFUNC_OK;
    }

    // No exception may pass through curl.
    template <void (Transfer::*Take)(std::string_view)>
    static std::size_t Receive(char* data, std::size_t, std::size_t size, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        try {
            (transfer.*Take)({data, size});
            return size;
        } catch (const std::exception&) {
            transfer.mCallbackError = std::current_exception();
            return CURL_WRITEFUNC_ERROR;
        }
    }

    // The heads of redirects come this way too, each replacing the one before.
    void TakeHeader(std::string_view line) {
        constexpr std::string_view kContentRange = "Content-Range:";
        mLastByteAt = Clock::now();
        if (mIsHeadAnnounced) return;
        if (line.starts_with("HTTP/")) {
            response = {};
            response.reason = ReasonOf(Trim(line));
        } else if (StartsWithIgnoreCase(line, kContentRange)) {
            response.contentRange = Trim(line.substr(kContentRange.size()));
        }
    }

    void TakeBody(std::string_view piece) {
        mLastByteAt = Clock::now();
        AnnounceHead();
        if (mOptions.onBody) return mOptions.onBody(piece);
        response.body += piece;
    }

    void AnnounceHead() {
        if (std::exchange(mIsHeadAnnounced, true)) return;
        long status = 0;
        curl_easy_getinfo(mEasy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        if (mOptions.onHead) mOptions.onHead(response);
    }

    const Options& mOptions;
    CURLM* mMulti;
    CURL* mEasy;
    curl_slist* mHeaders = nullptr;
    char mErrorBuffer[CURL_ERROR_SIZE] = {};
    std::exception_ptr mCallbackError;
    bool mIsConnected = false;
    bool mIsHeadAnnounced = false;
    bool mHasFallenSilent = false;
    Clock::time_point mLastByteAt{};
};

void HttpRequest::Send() {
    InitCurlOnce();
    Dispose();
    mState = State::InProgress;
    mThread = std::jthread([this](const std::stop_token& stop) {
        try {
            Transfer transfer(mOptions);
            const State outcome = transfer.Run(stop);
            if (outcome == State::Finished) mResponse = std::move(transfer.response);
            mError = std::move(transfer.error);
            mState = outcome;
        } catch (const std::exception& error) {
            mError = error.what();
            mState = State::Error;
        }
    });
}

void HttpRequest::Abort() {
    mThread = {};
}

void HttpRequest::Dispose() {
    Abort();
    mResponse.reset();
    mError.clear();
    mState = State::Aborted;
}

const HttpResponse* HttpRequest::Response() const {
    return IsDone() && mResponse ? &*mResponse : nullptr;
}

std::string_view HttpRequest::Error() const {
    return IsDone() ? std::string_view(mError) : "";
}

}  // namespace kw
