#pragma once

#include <string>
#include <string_view>

namespace kw {

// Turns a level file, as the map editor exports it or as written by hand, into the form that the game's reader takes,
// holding only what that reader reads, so that both give the same bytes. Whatever the reader would read otherwise than
// the editor shows it is thrown as std::runtime_error, naming the layer and the reason.
std::string PackLevel(std::string_view text);

}  // namespace kw
