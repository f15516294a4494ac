#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace kw {

// A line of the bridge, cut at its first spaces into at most `most` fields; the last takes the rest. It views the line.
class ReplyFields {
public:
    ReplyFields(std::string_view line, std::size_t most);

    std::size_t Count() const { return mFields.size(); }

    // Throws when the line is too short.
    std::string_view operator[](std::size_t index) const;

private:
    std::vector<std::string_view> mFields;
};

}  // namespace kw
