#pragma once

#include <string_view>

namespace kw {

// How the user's culture writes numbers, read from the environment as the C library reads it for numbers: LC_ALL,
// then LC_NUMERIC, then LANG, the first that is set. A culture that is not known writes them as in English.
struct NumberCulture {
    // Between the groups of three digits of a whole number.
    std::string_view groupSeparator = ",";
    // Before the decimals, where a number is grouped too.
    std::string_view decimalSeparator = ".";

    static NumberCulture Current();
    // Of a locale's name, such as "es_ES.UTF-8".
    static NumberCulture Of(std::string_view locale);
};

}  // namespace kw
