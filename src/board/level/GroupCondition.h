#pragma once

#include <optional>
#include <string_view>

namespace kw {

class Board;

// Lets a drop group drop only while a move count compares as asked, such as "countOfMovesLeft <= 5".
class GroupCondition {
public:
    // None, with a note in the log, for a text about anything but the moves made or left. Throws when such a text
    // lacks its operator or a 32-bit number.
    static std::optional<GroupCondition> CreateGroupCondition(std::string_view text);

    bool CanFallFromColumn(const Board& board) const;

private:
    using Reader = int (*)(const Board&);
    using Comparison = bool (*)(int, int);

    GroupCondition(Reader readConditionValue, std::string_view text);

    Reader mReadConditionValue;
    Comparison mOperand = nullptr;
    int mTarget = 0;
};

}  // namespace kw
