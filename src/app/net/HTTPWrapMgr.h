#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kw {

class Component;
class HttpRequest;

// The scripts' HTTP requests, which run one at a time in the order in which they were made. One that fails in transport
// is sent again up to three times; one that times out is not.
namespace HTTPWrapMgr {

using OnHTTPFunc = std::function<void(const std::shared_ptr<HttpRequest>&)>;

// Starts working off the queue, for as long as `host` lives.
void Create(Component& host);

// Queues a POST, or a GET without a body, and returns its handle. Either callback may be empty. The request is disposed
// as soon as `funcFinish` returns.
int CreateHTTPRequest(std::string url, std::optional<std::string> post, OnHTTPFunc funcBegin, OnHTTPFunc funcFinish);

// Takes a request out of the queue. One that is running goes on, and still calls back.
void StopHTTPRequest(int handle);

// Drops every request without a callback. Those that are queued afterwards run as usual.
void Destroy();

}  // namespace HTTPWrapMgr
}  // namespace kw
