#pragma once

#include <memory>
#include <string_view>

namespace kw {

class TcpStream;

// The verbose levels mark what comes from the engine's console.
enum class LOG_TYPE { None, Note, Warning, Error, Verbose, VerboseWarning, VerboseError };

// The messages of the debug link.
namespace LogTool {

// Has both the game's log and the engine's console forwarded, from whatever thread they are written on.
void RegisterLogs(const std::shared_ptr<TcpStream>& stream);
void UnregisterLogs();

// A text that is too long for a frame is dropped and reported instead: logging never throws.
void Send(TcpStream& stream, LOG_TYPE type, std::string_view text);
void SendSystemInfo(TcpStream& stream);

}  // namespace LogTool
}  // namespace kw
