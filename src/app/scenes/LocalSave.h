#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

struct lua_State;

namespace kw {

class UJsonBaseC;

// The scrambled save files, of which every record has two with the same bytes: its own and a twin.
namespace LocalSave {

// The JSON object that the file holds, plain or scrambled. Null for a missing file, and, logged, for a damaged one.
Json ReadJson(const std::string& fileUri);

// Scrambles the text now and gives the write of both files, which may run on another thread. Whatever interrupts it,
// each copy is whole, and the twin, which is read first, is no older than the other. A file that cannot be written does
// not keep the other from being written: when only the twin fails, what is left of it is removed, so that the newer
// copy is read.
// The write returns the errors of a copy that failed when the text is in the other all the same, and throws when the
// text is in none that the next reading takes. An empty text writes nothing.
std::function<std::vector<std::string>()> SaveEncrypt2Text(const UJsonBaseC& record, std::string_view text);

// For each scene load: reads the game save the first time, and creates the level manager.
void OnBeginScene();

// Stores the scripts' text and saves it.
void ClickToBlockGameSave(std::string value);

// Takes over the save in a text from `BlockGameSave::Serialize`, without saving it.
bool SyncLoadDataStream(std::string_view json);

inline constexpr std::string_view libName = "LocalSave";
void Register(lua_State* L);

}  // namespace LocalSave
}  // namespace kw
