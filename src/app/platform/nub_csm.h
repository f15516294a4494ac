#pragma once

#include <string>
#include <string_view>

// The cipher of the file store, under the key and the table that the build sets. It keeps the length and has no check
// value: it deters editing, and is no protection against someone who has the program.
namespace kw::nub_csm {

std::string Encode(std::string_view plain);
std::string Decode(std::string_view enciphered);

}  // namespace kw::nub_csm
