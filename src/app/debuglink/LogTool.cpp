#include "app/debuglink/LogTool.h"

#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/debuglink/TcpStream.h"
#include "engine/core/Json.h"
#include "engine/core/LogListener.h"
#include "engine/device/DeviceInfo.h"
#include "foundation/FWDebugUtil.h"

namespace kw::LogTool {
namespace {

void ForwardEngineLog(TcpStream& stream, const Log::Line& line) {
    if (line.level != LogLevel::Error) {
        return Send(stream, line.level == LogLevel::Warning ? LOG_TYPE::VerboseWarning : LOG_TYPE::Verbose, line.text);
    }

    // The engine keeps no stack traces, but the tool expects their heading.
    const std::string_view kind = line.isException ? "<UncaughtException>" : "<Error>";
    Send(stream, LOG_TYPE::VerboseError, Format("{0}: {1}\nStackTrack:\n{2}", kind, line.text, ""));
}

}  // namespace

void RegisterLogs(const std::shared_ptr<TcpStream>& stream) {
    FWDebugUtil::SetLinkSink(
        [stream](LogLevel level, std::string_view text) { Send(*stream, static_cast<LOG_TYPE>(level), text); });
    Log::SetListener([stream](const Log::Line& line) { ForwardEngineLog(*stream, line); });
}

void UnregisterLogs() {
    FWDebugUtil::SetLinkSink(nullptr);
    Log::SetListener(nullptr);
}

void Send(TcpStream& stream, LOG_TYPE type, std::string_view text) {
    try {
        stream.SendText(ToJsonText({{"event", "log"}, {"type", EnumName(type)}, {"text", text}}));
    } catch (const std::length_error& error) {
        // The report is short, so it goes out where the refused text would have gone.
        FWDebugUtil::LogError(error.what());
    }
}

void SendSystemInfo(TcpStream& stream) {
    const DeviceInfo& device = DeviceInfo::Get();
    const GraphicsInfo graphics = DeviceInfo::Graphics();
    const std::pair<std::string, std::string> properties[] = {
        {"deviceModel", device.model},
        {"deviceName", device.name},
        {"deviceType", EnumName(device.type)},
        {"deviceUniqueIdentifier", device.uniqueId},
        {"graphicsDeviceName", graphics.name},
        {"graphicsDeviceVendor", graphics.vendor},
        {"graphicsDeviceVersion", graphics.version},
        {"graphicsMemorySize", std::to_string(graphics.memoryMb)},
        {"graphicsShaderLevel", std::to_string(graphics.shaderLevel)},
        {"operatingSystem", device.operatingSystem},
        {"processorCount", std::to_string(device.processorCount)},
        {"processorType", device.processorType},
        {"systemMemorySize", std::to_string(device.memoryMb)},
    };
    Json message{{"event", "SystemInfo"}};
    for (const auto& [name, value] : properties) message["DeviceInfo." + name] = value;
    stream.SendText(ToJsonText(message));
}

}  // namespace kw::LogTool
