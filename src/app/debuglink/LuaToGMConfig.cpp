#include "app/debuglink/LuaToGMConfig.h"

#include "app/GameApp.h"
#include "app/debuglink/TcpClient.h"
#include "script/binding/LuaRgsHelper.h"

namespace kw::LuaToGMConfig {
namespace {

void GMReconnect(bool disconnect, const std::string& address) {
    if (disconnect && TcpClient::Connected()) TcpClient::DisconnectServer();
    if (!disconnect && IsIpAddress(address)) TcpClient::ReconnectServer(address);
}

void GMLoad() {
    TcpClient::Load(GameApp::mInstance->Owner());
}

}  // namespace

std::span<const RgsScope::Function> Functions() {
    static constexpr RgsScope::Function kFunctions[] = {
        {"GMReconnect", Bind<&GMReconnect>},
        {"GMLoad", Bind<&GMLoad>},
        {"SetGMConfig", Bind<&TcpClient::SaveConfig>},
        {"GetGMConfig", Bind<&TcpClient::LoadConfig>},
        {"GetGMConnected", Bind<&TcpClient::Connected>},
        {"StrIsIP", Bind<&IsIpAddress>},
    };
    return kFunctions;
}

}  // namespace kw::LuaToGMConfig
