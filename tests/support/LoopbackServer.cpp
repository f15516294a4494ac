/*
 * Runs an HTTP or HTTPS server inside the test process and lets a handler decide each answer,
 * broken ones included. LoopbackServer is a thin front for Running, which owns the library's
 * server and the thread that listens. Each request is recorded under a lock, given to the handler,
 * and answered whole, cut short, slowly or not at all. Replies that wait do so on mIsEnding, which
 * the destructor sets to let them go.
 */
#include "support/LoopbackServer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <fmt/core.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace kw {
namespace {

constexpr const char* kHost = "127.0.0.1";

// The certificate is valid, but signed by itself.
std::unique_ptr<httplib::Server> MakeSecureServer(const char* host, std::string& pem) {
    constexpr long kHour = 3600;
    const std::shared_ptr<EVP_PKEY> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
    const std::shared_ptr<X509> certificate(X509_new(), X509_free);
    // The name belongs to the certificate and must not be freed here.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(host), -1, -1, 0);
    // Issuer and subject are the same, which makes the certificate self-signed.
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -kHour);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kHour);
    X509_set_pubkey(certificate.get(), key.get());
    // The signature covers the fields set above, so it has to come last.
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    const std::shared_ptr<BIO> text(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(text.get(), certificate.get());
    char* data = nullptr;
    const long size = BIO_get_mem_data(text.get(), &data);
    // The data still belongs to the BIO, so it is copied out before that is freed.
    pem.assign(data, static_cast<std::size_t>(size));
    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

std::unique_ptr<httplib::Server> MakeServer(LoopbackServer::Security security, std::string& pem) {
    using enum LoopbackServer::Security;
    if (security == None) return std::make_unique<httplib::Server>();
    // The other name never matches the host in `Url`, so a client that checks names refuses it
    // even when it trusts the certificate.
    return MakeSecureServer(security == SelfSignedForAnotherHost ? "elsewhere.invalid" : kHost, pem);
}

}  // namespace

class LoopbackServer::Running {
public:
    Running(Handler handler, Security security)
        : scheme(security == Security::None ? "http" : "https"),
          mHandler(std::move(handler)),
          mServer(MakeServer(security, certificate)) {
        const auto answer = std::bind_front(&Running::Answer, this);
        mServer->Get(".*", answer).Post(".*", httplib::Server::Handler(answer));
        // Binding comes before the thread starts, so the port is known once the constructor
        // returns.
        port = mServer->bind_to_any_port(kHost);
        mThread = std::jthread([this] { mServer->listen_after_bind(); });
        if (!PollUntil([this] { return mServer->is_running(); })) throw std::runtime_error("the server did not start");
    }

    ~Running() {
        // Replies that stay silent or stall are blocked on this flag. They must be woken, or
        // joining the listening thread would wait for them forever.
        mIsEnding = true;
        mIsEnding.notify_all();
        mServer->stop();
    }

    std::vector<Request> Requests() const {
        const std::scoped_lock lock(mMutex);
        return mRequests;
    }

    std::string_view scheme;
    // Declared before mServer, because MakeServer fills it while that member is being initialised.
    std::string certificate;
    int port = 0;

private:
    void Answer(const httplib::Request& received, httplib::Response& response) {
        // The library would apply them to the body by itself.
        const_cast<httplib::Request&>(received).ranges.clear();
        const Request request{received.method, received.path, received.get_header_value("Range"), received.body};
        {
            const std::scoped_lock lock(mMutex);
            // Recorded before the handler runs, so a request that never gets an answer still shows
            // up in Requests(). The lock is released first, since a handler may take long or ask
            // for the requests itself.
            mRequests.push_back(request);
        }

        const Reply reply = mHandler(request);
        if (reply.isSilent) return mIsEnding.wait(false);
        response.status = reply.status;
        response.headers.insert(reply.headers.begin(), reply.headers.end());
        if (reply.trickle > std::chrono::milliseconds(0)) return Trickle(reply, response);
        if (!reply.cutAfter) return response.set_content(reply.body, "application/octet-stream");
        // The provider runs after Answer has returned, so it holds its own copy of the reply. The
        // full size is announced all the same: with a body of 10 bytes and a cut after 3, the
        // client expects 10, gets 3, and then loses the connection, because false gives up the
        // response.
        const auto sendPart = [this, reply](std::size_t, std::size_t, httplib::DataSink& sink) {
            sink.write(reply.body.data(), std::min(*reply.cutAfter, reply.body.size()));
            if (reply.stalls) mIsEnding.wait(false);
            return false;
        };
        response.set_content_provider(reply.body.size(), "application/octet-stream", sendPart);
    }

    void Trickle(const Reply& reply, httplib::Response& response) {
        const auto sendAll = [this, reply](std::size_t, std::size_t, httplib::DataSink& sink) {
            constexpr std::size_t kPieces = 10;
            // Adding one keeps the piece above zero, or the loop would not advance. A body of 25
            // bytes goes out as eight pieces of 3 and one of 1, a body of 4 as four single bytes.
            const std::size_t piece = reply.body.size() / kPieces + 1;
            for (std::size_t sent = 0; sent < reply.body.size() && !mIsEnding; sent += piece) {
                std::this_thread::sleep_for(reply.trickle);
                sink.write(reply.body.data() + sent, std::min(piece, reply.body.size() - sent));
            }
            return !mIsEnding;
        };
        response.set_content_provider(reply.body.size(), "application/octet-stream", sendAll);
    }

    Handler mHandler;
    mutable std::mutex mMutex;
    std::vector<Request> mRequests;
    std::atomic<bool> mIsEnding = false;
    std::unique_ptr<httplib::Server> mServer;
    std::jthread mThread;
};

LoopbackServer::LoopbackServer(Handler handler, Security security) {
    // Clients that honour this variable then reach the server directly, even where the environment
    // names a proxy. Being static, it is set once per process.
    [[maybe_unused]] static const int noProxy = ::setenv("no_proxy", "*", 1);
    mRunning = std::make_unique<Running>(std::move(handler), security);
}

// Defined here because Running is complete only in this file, and the unique_ptr needs that to
// delete it.
LoopbackServer::~LoopbackServer() = default;

LoopbackServer::Reply LoopbackServer::ServeFile(const Request& request, const std::string& content) {
    if (request.range.empty()) return {.body = content};
    // The number is read up to the dash. For "bytes=4-" and 10 bytes of content, first is 4 and
    // the reply is a 206 with "bytes 4-9/10"; from 10 on it is a 416.
    const std::size_t first = std::stoul(request.range.substr(request.range.find('=') + 1));
    if (first >= content.size()) return {.status = 416, .body = "beyond the end"};
    const std::string range = fmt::format("bytes {}-{}/{}", first, content.size() - 1, content.size());
    return {.status = 206, .body = content.substr(first), .headers = {{"Content-Range", range}}};
}

const std::string& LoopbackServer::Certificate() const {
    return mRunning->certificate;
}

int LoopbackServer::Port() const {
    return mRunning->port;
}

std::string LoopbackServer::Url(std::string_view path) const {
    return fmt::format("{}://{}:{}{}", mRunning->scheme, kHost, Port(), path);
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
    return mRunning->Requests();
}

bool PollUntil(const std::function<bool()>& condition) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The condition is tried before the clock, so one that already holds returns at once.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

}  // namespace kw
