/*
 * Cuts a line into views at its first spaces.
 */
#include "app/platform/ReplyFields.h"

#include <stdexcept>

#include <fmt/core.h>

namespace kw {

ReplyFields::ReplyFields(std::string_view line, std::size_t most) {
    // Stops one short of `most`, and the rest follows whole: `buy_err no net` cut into two gives
    // `buy_err` and `no net`. An empty line still gives one empty field.
    while (mFields.size() + 1 < most) {
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos) break;
        mFields.push_back(line.substr(0, space));
        line.remove_prefix(space + 1);
    }
    mFields.push_back(line);
}

std::string_view ReplyFields::operator[](std::size_t index) const {
    if (index >= Count()) throw std::out_of_range(fmt::format("a field is missing after '{}'", mFields.back()));
    return mFields[index];
}

}  // namespace kw
