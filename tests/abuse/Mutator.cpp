/*
 * Makes one to four random changes to its input, of a kind drawn once per call: a number swapped
 * for another value, or raw bytes damaged, which also happens where no digit is found. One
 * generator makes all choices, so the same seed and calls repeat the outputs.
 */
#include "abuse/Mutator.h"

#include <algorithm>

namespace kw {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kValues[] = {"0",          "-1",          "0.0001",     "255",  "65536",
                                        "2147483647", "-2147483648", "4294967296", "1e30", "-1e30",
                                        "null",       "true",        "\"\"",       "[]",   "{}"};

// The sv suffix keeps zero bytes; a plain literal would end at the first one and give an empty
// run.
constexpr std::string_view kRuns[] = {
    "\0"sv, "\xFF\xFF\xFF\x7F", "\xFF\xFF\xFF\xFF", "\0\0\0\0"sv, "\n", "\t", "#", " ", "\"", "../", "{", "(", "\xC3"};

}  // namespace

std::string Mutator::operator()(std::string bytes) {
    const bool keepsForm = Below(2) == 0;
    for (std::size_t changes = 1 + Below(4); changes > 0; --changes)
        keepsForm ? ChangeValue(bytes) : ChangeBytes(bytes);
    return bytes;
}

void Mutator::ChangeValue(std::string& text) {
    constexpr std::string_view kNumber = "0123456789.-";
    const std::size_t digit = text.find_first_of(kNumber.substr(0, 10), Below(text.size()));
    if (digit == std::string::npos) return ChangeBytes(text);
    // If only number characters come before the digit, npos + 1 wraps to 0. In "x=-12.5;" a hit on
    // the 1 gives begin 2 and length 5, sign included.
    const std::size_t begin = text.find_last_not_of(kNumber, digit) + 1;
    const std::size_t length = std::min(text.find_first_not_of(kNumber, digit), text.size()) - begin;
    text.replace(begin, length, Below(2) == 0 ? std::to_string(Below(130)) : std::string(Pick(kValues)));
}

void Mutator::ChangeBytes(std::string& bytes) {
    if (bytes.empty()) return;
    const std::size_t at = Below(bytes.size());
    const std::size_t length = 1 + Below(24);
    const std::string_view run = Pick(kRuns);
    switch (Below(6)) {
        case 0: bytes[at] = static_cast<char>(bytes[at] ^ 1 << Below(8)); break;
        case 1: bytes.resize(at); break;
        case 2: bytes.erase(at, length); break;
        case 3: bytes.insert(at, bytes.substr(Below(bytes.size()), length)); break;
        case 4: bytes.insert(at, run); break;
        // Near the end this lengthens the text: 4 bytes over the last one add 3.
        default: bytes.replace(at, run.size(), run); break;
    }
}

}  // namespace kw
