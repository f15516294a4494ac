/*
 * Plays the debugging tool's side of the game's TCP link on the loopback and checks what the game
 * sends, when it connects and how it reacts to bad input. The fixture writes GMTool.json, boots
 * the game and then steps it while it polls the listener, so the link advances together with the
 * game's frames. The last test needs no game: it drives a TcpStream directly with frames cut at
 * awkward places.
 */
#include "app/debuglink/TcpClient.h"
#include "app/debuglink/TcpStream.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/package/LittleEndian.h"
#include "engine/scene/Scene.h"
#include "foundation/FWDebugUtil.h"
#include "support/GameTest.h"
#include "support/LoopbackServer.h"
#include "support/LoopbackSockets.h"

namespace kw {
namespace {

// A frame is two 32-bit little-endian lengths, then the text, then the data. Framed("one") is 11
// bytes: 3, 0 and the three letters.
std::string Framed(std::string_view text, std::string_view data = {}) {
    std::string frame;
    AppendLittleEndian<std::uint32_t>(frame, text.size());
    AppendLittleEndian<std::uint32_t>(frame, data.size());
    return frame.append(text).append(data);
}

class DebugLinkTest : public BootTest {
protected:
    void Configure(std::string_view json) {
        std::filesystem::create_directories(mDataDir / "gh");
        Files::Replace(mDataDir / "gh/GMTool.json", json);
    }

    // The comma operator steps the game before each look, as the poll alone would not advance its
    // frames. The search covers what has been received so far, so bytes that came earlier count
    // too.
    bool Hears(TcpListener& tool, std::string_view bytes) {
        return PollUntil([&] { return Step(), tool.Received().find(bytes) != std::string::npos; });
    }

    // Needs a booted game, since the GameApp object is used without a null check.
    static bool HasClient() { return Scene::Find("GameApp")->GetComponent<TcpClient>() != nullptr; }
};

TEST_F(DebugLinkTest, AConfiguredToolGetsTheDeviceAndBothLogs) {
    TcpListener tool(TcpClient::port);
    Configure(R"({"server_ip": ")" + TcpListener::OwnAddress() + R"("})");
    Boot();
    ASSERT_TRUE(Hears(tool, R"({"event":"SystemInfo","DeviceInfo.deviceModel":)"));
    EXPECT_TRUE(
        tool.Received().starts_with(Framed(R"({"event":"log","type":"Warning","text":"GMTool client connected"})")));

    FWDebugUtil::EnableLog = false;
    // The text alone has the largest size allowed, so wrapping it in a JSON event makes it too
    // large. The tool gets an error in its place, even with EnableLog off.
    FWDebugUtil::Log(std::string(TcpStream::k_pkg_data_max, 'x'));
    EXPECT_TRUE(Hears(tool, Framed(R"({"event":"log","type":"Error","text":"TCPStream data_max : 6291576"})")));
    // Logs from a second thread, which has ended before the game is stepped again; the line must
    // still reach the tool.
    std::thread([] { FWDebugUtil::LogError("{0} left", 3); }).join();
    EXPECT_TRUE(Hears(tool, Framed(R"({"event":"log","type":"Error","text":"3 left"})")));
    Guarded("here", [] { throw std::runtime_error("broken"); });
    EXPECT_TRUE(Hears(tool, R"("type":"VerboseError","text":"<UncaughtException>: here)"));
    EXPECT_EQ(mLog.TakeErrors("broken"), 1);

    FWDebugUtil::EnableLog = true;
    EXPECT_EQ(Lua("Tolmen.GetGMConnected()"), "true");
    // The first frame has a text and is accepted; the second is eight zero bytes, a text of length
    // 0, and ends the connection.
    tool.Send(Framed("{}") + Framed(""));
    EXPECT_TRUE(PollUntil([&] { return Step(), !TcpClient::Connected(); })) << "a frame without a text closes the link";
    EXPECT_EQ(mLog.TakeErrors("GMTool bad frame : a text of 0 bytes"), 1);
}

TEST_F(DebugLinkTest, WithoutAUsableAddressThereIsNoClient) {
    Configure(R"({"server_ip": "tool.example", "mine": "kept"})");
    Boot();
    EXPECT_EQ(mLog.TakeErrors("tool.example"), 1);
    // Setting a key to nil removes it from the file, so just "mine" is left below. Neither
    // reloading nor reconnecting to a host name creates a client.
    Lua("Tolmen.SetGMConfig('server_ip', nil) Tolmen.GMLoad() Tolmen.GMReconnect(false, 'tool.example')");
    EXPECT_FALSE(HasClient());
    EXPECT_EQ(Files::ReadText(mDataDir / "gh/GMTool.json"), R"({"mine":"kept"})");
    EXPECT_EQ(Lua("Tolmen.GetGMConfig('mine'), Tolmen.GetGMConfig('none'), Tolmen.StrIsIP('::1')"), "kept, nil, true");
}

TEST_F(DebugLinkTest, AReconnectTriesAgainUntilTheToolIsThere) {
    Configure("[not json");
    Boot();
    EXPECT_EQ(mLog.TakeErrors("GMTool.json"), 1);
    Lua("Tolmen.GMReconnect(false, '" + TcpListener::OwnAddress() + "')");
    // Nothing listens yet. A second error proves that the client tried again by itself after the
    // first.
    EXPECT_TRUE(PollUntil([&] { return Step(), mLog.Count("GMTool OnConnect error") >= 2; }));

    TcpListener tool(TcpClient::port);
    EXPECT_TRUE(Hears(tool, "SystemInfo"));
    mLog.TakeErrors("GMTool OnConnect error");
    Lua("Tolmen.GMReconnect(true, '')");
    EXPECT_FALSE(HasClient());
}

TEST(TcpStreamTest, FramesArriveWholeHoweverTheyAreCut) {
    TcpListener tool(TcpClient::port);
    TcpSocket socket = TcpSocket::Connect(TcpListener::OwnAddress(), TcpClient::port);
    ASSERT_TRUE(PollUntil([&] { return !socket.IsConnecting(); }));
    TcpStream stream(std::move(socket));
    tool.Received();

    // The frames take 11, 10011 and 13 bytes, 10035 in all. In pieces of 3001, the first piece
    // holds "one" and the start of "two", and the fourth holds the end of "two" and all of
    // "three".
    const std::string large(10'000, 'x');
    const std::string bytes = Framed("one") + Framed("two", large) + Framed("three");
    std::string heard;
    for (std::size_t at = 0; at < bytes.size(); at += 3001) {
        // Peek has to hand out each message once, as the loop below ends when it gives none. Bytes
        // that are still on their way are picked up by the poll after the loop.
        tool.Send(bytes.substr(at, 3001));
        while (const auto message = stream.Peek()) heard += message->text + message->data;
    }
    EXPECT_TRUE(PollUntil([&] {
        if (const auto message = stream.Peek()) heard += message->text + message->data;
        return heard == "onetwo" + large + "three";
    }));
}

}  // namespace
}  // namespace kw
