#include "app/debuglink/TcpClient.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "app/debuglink/LogTool.h"
#include "app/debuglink/TcpStream.h"
#include "engine/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneObject.h"
#include "foundation/FWDebugUtil.h"
#include "resources/AssetBundleUri.h"

namespace kw {
namespace {

constexpr float kReconnectSeconds = 5;

std::string ConfigFile() {
    return AssetBundleUri::m_dir_root() + "gh/GMTool.json";
}

Json ReadConfig() {
    if (!Files::Exists(ConfigFile())) return Json::object();
    try {
        Json config = ParseJson(Files::ReadText(ConfigFile()));
        if (!config.is_object()) throw std::runtime_error("expected a JSON object");
        return config;
    } catch (const std::exception& error) {
        FWDebugUtil::Exception(error, ConfigFile());
        return Json::object();
    }
}

// Read once for each run of the engine, from its data root.
Json& GMConfigData() {
    static std::optional<Json> config;
    if (!config) {
        config = ReadConfig();
        Engine::ShuttingDown().Subscribe([] { config.reset(); });
    }
    return *config;
}

}  // namespace

KW_DEFINE_TYPE(TcpClient) {}

std::optional<std::string> TcpClient::LoadConfig(std::string_view name) {
    const auto value = GMConfigData().find(std::string(name));
    if (value == GMConfigData().end() || !value->is_string() || *value == "") return std::nullopt;
    return value->get<std::string>();
}

void TcpClient::SaveConfig(std::string_view name, const std::optional<std::string>& value) {
    if (value) {
        GMConfigData()[std::string(name)] = *value;
    } else {
        GMConfigData().erase(std::string(name));
    }
    AssetBundleUri::VerifyFileDir(ConfigFile());
    Files::Replace(ConfigFile(), ToJsonText(GMConfigData()));
}

void TcpClient::Load(SceneObject& host) {
    const std::string ip = LoadConfig("server_ip").value_or(KITEWAVE_DEBUG_HOST);
    if (instance || ip.empty()) return;
    if (!IsIpv4Address(ip)) return FWDebugUtil::LogError("GMTool server_ip is no IPv4 address : {0}", ip);
    instance = host.AddComponent<TcpClient>();
    instance->ServerIP = ip;
    instance->ConnectServer();
}

void TcpClient::ReconnectServer(const std::string& ip) {
    const bool isNew = !instance;
    if (isNew) instance = GameApp::mInstance->Owner().AddComponent<TcpClient>();
    instance->ServerIP = ip;
    instance->m_ByConnectFirst = false;
    if (isNew) {
        instance->ConnectServer();
    } else {
        instance->DoReconnect();
    }
}

void TcpClient::DisconnectServer() {
    if (instance) instance->DestroyNow();
}

bool TcpClient::Connected() {
    return instance && instance->m_tcpstream && instance->m_tcpstream->Connected();
}

void TcpClient::ConnectServer() {
    m_connection = TcpSocket::Connect(ServerIP, port);
}

void TcpClient::DoReconnect() {
    CloseConnection();
    CancelDelayedCalls();
    CallLater(kReconnectSeconds, [this] { ConnectServer(); });
}

void TcpClient::CloseConnection() {
    m_connection.reset();
    if (!m_tcpstream) return;
    LogTool::UnregisterLogs();
    std::exchange(m_tcpstream, nullptr)->Close();
}

// The tool's messages are only checked.
void TcpClient::DropMessages() {
    try {
        while (m_tcpstream->Peek()) continue;
    } catch (const std::length_error& error) {
        FWDebugUtil::LogError("GMTool bad frame : {0}", Shorten(error.what()));
    }
}

void TcpClient::Update() {
    if (m_tcpstream) DropMessages();
    if (m_connection && !m_connection->IsConnecting()) OnConnect();
}

void TcpClient::OnConnect() {
    TcpSocket socket = *std::exchange(m_connection, std::nullopt);
    if (socket.Error().empty()) {
        try {
            m_tcpstream = std::make_shared<TcpStream>(std::move(socket));
            LogTool::RegisterLogs(m_tcpstream);
            LogTool::Send(*m_tcpstream, LOG_TYPE::Warning, "GMTool client connected");
            LogTool::SendSystemInfo(*m_tcpstream);
        } catch (const std::exception& error) {
            FWDebugUtil::LogError("GMTool OnConnect error : {0}", ErrorText(error));
        }
    } else if (!m_ByConnectFirst) {
        FWDebugUtil::LogError("GMTool OnConnect error : {0}", socket.Error());
        DoReconnect();
    }
}

}  // namespace kw
