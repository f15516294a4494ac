#include "app/net/HTTPWrapMgr.h"

#include <chrono>
#include <deque>
#include <utility>

#include "engine/Engine.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Component.h"
#include "foundation/FWDebugUtil.h"

namespace kw::HTTPWrapMgr {
namespace {

constexpr std::chrono::seconds kConnectTimeout{4};
constexpr std::chrono::seconds kTimeout{8};
constexpr int kMostRetries = 3;

struct HTTPBundle {
    int handle;
    std::shared_ptr<HttpRequest> http;
    OnHTTPFunc funcBegin;
    OnHTTPFunc funcFinish;
};

std::deque<HTTPBundle> gWaiting;
std::optional<HTTPBundle> gRunning;
int gNextHandle = 0;

// It works on a copy of the running entry, since `Destroy` may come during any wait or callback.
Routine HTTPRoutine() {
    while (true) {
        while (gWaiting.empty()) co_yield kNextFrame;
        const HTTPBundle entry = *(gRunning = std::move(gWaiting.front()));
        gWaiting.pop_front();

        entry.http->Send();
        if (entry.funcBegin) entry.funcBegin(entry.http);
        co_yield entry.http;
        for (int retry = 1; retry <= kMostRetries && entry.http->GetState() == HttpRequest::State::Error; ++retry) {
            entry.http->Send();
            FWDebugUtil::Log("HTTPRequest.Send retry {0}", retry);
            co_yield entry.http;
        }

        if (gRunning && entry.funcFinish) entry.funcFinish(entry.http);
        gRunning.reset();
        entry.http->Dispose();
        co_yield kNextFrame;
    }
}

// The queue and the handles start again with each run of the engine, whose scripts' callbacks they hold.
void Forget() {
    gWaiting.clear();
    gRunning.reset();
    gNextHandle = 0;
}

}  // namespace

void Create(Component& host) {
    host.StartRoutine(HTTPRoutine());
    static bool isForgottenAtShutdown = false;
    if (!std::exchange(isForgottenAtShutdown, true)) Engine::ShuttingDown().Subscribe(Forget);
}

int CreateHTTPRequest(std::string url, std::optional<std::string> post, OnHTTPFunc funcBegin, OnHTTPFunc funcFinish) {
    auto http = std::make_shared<HttpRequest>(HttpRequest::Options{
        .url = std::move(url), .post = std::move(post), .connectTimeout = kConnectTimeout, .timeout = kTimeout});
    gWaiting.push_back({gNextHandle, std::move(http), std::move(funcBegin), std::move(funcFinish)});
    return gNextHandle++;
}

void StopHTTPRequest(int handle) {
    std::erase_if(gWaiting, [handle](const HTTPBundle& entry) { return entry.handle == handle; });
}

void Destroy() {
    FWDebugUtil::Log("[HTTPWrapMgr] destroy...");
    if (gRunning) gRunning->http->Dispose();
    gRunning.reset();
    gWaiting.clear();
}

}  // namespace kw::HTTPWrapMgr
