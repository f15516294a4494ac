#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/TcpSocket.h"
#include "engine/scene/Component.h"

namespace kw {

class TcpStream;

// The developer's debug link. It streams the log and a description of the device, unencrypted, to a tool on the host
// that "server_ip" in "gh/GMTool.json" names. Without such a host there is no client and no socket.
class TcpClient : public Component {
    KW_TYPE(TcpClient, Component);

public:
    static constexpr int port = 37406;

    // Makes one attempt to connect, unless there is a client already.
    static void Load(SceneObject& host);

    // Connects to another address, and tries again every five seconds until that works.
    static void ReconnectServer(const std::string& ip);
    static void DisconnectServer();
    static bool Connected();

    // The configuration file. Scripts may keep keys of their own in it. An empty value reads as none.
    static std::optional<std::string> LoadConfig(std::string_view name);
    static void SaveConfig(std::string_view name, const std::optional<std::string>& value);

protected:
    void Update() override;
    void OnDestroy() override { CloseConnection(); }

private:
    void ConnectServer();
    void OnConnect();
    void DropMessages();
    void DoReconnect();
    void CloseConnection();

    static inline Ref<TcpClient> instance;

    std::string ServerIP;
    std::optional<TcpSocket> m_connection;  // while connecting
    std::shared_ptr<TcpStream> m_tcpstream;
    bool m_ByConnectFirst = true;
};

}  // namespace kw
