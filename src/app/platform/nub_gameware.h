#pragma once

#include <string>
#include <string_view>

// Small services of the device: the clock, the language, a store of text files and a ping. Main thread only.
namespace kw::nub_gameware {

// Whole seconds from 1970-01-01 08:00 to the local wall-clock time: the Unix time on a device set to UTC+8.
int GetCurTime();

// The game's code for the system's language, such as "de", "jp" or "fra"; "en" for one that has none.
std::string_view GetCurLang();

// The platform's id of this device.
std::string DeviceIdForAdmob();

// "1-" and the advertising id or, without one, "3-" and the id above.
std::string DeviceIMEI();

// The store's names are relative to the persistent data root.

// Replaces the file in one step; its directory must exist. Throws when it cannot be written.
void WriteFile(std::string_view name, std::string_view text, bool compress, bool cipher);

// The text up to its first zero byte. Empty when the file is missing or does not inflate.
std::string ReadFile(std::string_view name, bool compress, bool cipher);

void DeleteFile(std::string_view name);
void EnsureBillPath();

// A zlib stream in Base64. `StrUncompress` ends the text at its first zero byte; it gives an empty one for what does
// not inflate, and throws for what is not Base64.
std::string StrCompress(std::string_view text);
std::string StrUncompress(std::string_view base64);

// The milliseconds, at least 1, until "name:port" answers a UDP probe; -1 when it does not within `timeoutMs`. Blocks
// meanwhile, and before that for up to four seconds while the name is looked up.
int MyPingByUDP(const std::string& host, int timeoutMs);

}  // namespace kw::nub_gameware
