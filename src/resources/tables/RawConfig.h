#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

// One column of a table. All but its name matters only to the scripts' form of the table.
struct RawField {
    std::string name;
    std::string type;
    int index = 0;  // 1, 2, 3... for the successive columns of a repeated name
    bool ignore = false;
};

// The JSON configuration of a table.
struct RawConfig {
    std::vector<RawField> fields;
    std::vector<std::string> files;  // under "mb/", without extension
    int ignoreTitle = 1;             // title lines that the scripts' form skips; typed rows always skip one

    // Absent keys keep their defaults and unknown ones are ignored. Nothing when the text holds no object; throws when
    // it is malformed.
    static std::optional<RawConfig> FromJson(std::string_view text);
};

}  // namespace kw
