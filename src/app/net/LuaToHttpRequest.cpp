#include "app/net/LuaToHttpRequest.h"

#include <utility>

#include "app/net/HTTPWrapMgr.h"
#include "app/platform/nub_gameware.h"
#include "engine/net/HttpRequest.h"
#include "script/binding/LuaRgsHelper.h"
#include "script/binding/ScriptCalls.h"

namespace kw::LuaToHttpRequest {
namespace {

using RequestPtr = std::shared_ptr<HttpRequest>;

int NetWWWRequest(std::string url, std::string post, const LuaFunctionRef& onBegin, const LuaFunctionRef& onComplete) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) url.insert(0, "http://");
    return HTTPWrapMgr::CreateHTTPRequest(std::move(url), post.empty() ? std::nullopt : std::optional(std::move(post)),
                                          MakeDelegateV<const RequestPtr&>(onBegin),
                                          MakeDelegateV<const RequestPtr&>(onComplete));
}

RequestPtr GetRequest(lua_State* L, std::string_view member) {
    if (IsType<RequestPtr>(L, 1)) return Get<RequestPtr>(L, 1);
    if (lua_istable(L, 1)) throw ScriptError(fmt::format("unknown member name {}", member));
    throw ScriptError(fmt::format("attempt to index {} on a nil value", member));
}

// The line after a failure's message tells a time-out from a transport error.
int GetError(lua_State* L) {
    const RequestPtr request = GetRequest(L, "error");
    if (const HttpResponse* response = request->Response()) {
        return response->IsSuccess() ? Put(L, nullptr) : Put(L, response->status);
    }
    if (request->Error().empty()) return Put(L, "No Exception");
    return Put(L, fmt::format("{}\n{}", request->Error(), EnumName(request->GetState())));
}

int GetBytes(lua_State* L) {
    const HttpResponse* response = GetRequest(L, "bytes")->Response();
    return response ? Put(L, ToBytes(AsBytes(response->body))) : Put(L, nullptr);
}

int GetDataAsText(lua_State* L) {
    const HttpResponse* response = GetRequest(L, "dataAsText")->Response();
    return response ? Put(L, response->body) : Put(L, nullptr);
}

}  // namespace

void Register(lua_State* L) {
    const RgsScope scope = RgsClass<HttpRequest>(L, "HTTPRequest");
    scope.ClassType<HttpRequest>();
    scope.PropertyX("error", GetError);
    scope.PropertyX("bytes", GetBytes);
    scope.PropertyX("dataAsText", GetDataAsText);
    scope.FunctionX("Dispose", Bind<&HttpRequest::Dispose>);
}

std::span<const RgsScope::Function> Functions() {
    static constexpr RgsScope::Function kFunctions[] = {
        {"NetWWWRequest", Bind<NetWWWRequest>},
        {"NetStopWWWRequest", Bind<HTTPWrapMgr::StopHTTPRequest>},
        {"NetGetPing", Bind<nub_gameware::MyPingByUDP>},
    };
    return kFunctions;
}

}  // namespace kw::LuaToHttpRequest
