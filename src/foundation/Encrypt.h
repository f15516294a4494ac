#pragma once

#include <string>
#include <string_view>

// The scrambler of the save files. It has no key: it only keeps a save from being edited by accident.
namespace kw::Encrypt {

// A kind byte, drawn from 1 to 251, then one scrambled byte per byte of the text. An empty text gives one zero byte.
std::string EncryptString(std::string_view text);

// Takes any kind byte. What does not come out as UTF-8 is logged, naming `source` (the file it was read from), and
// gives an empty text.
std::string DecryptString(std::string_view scrambled, std::string_view source = {});

}  // namespace kw::Encrypt
