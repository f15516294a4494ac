#pragma once

#include <optional>
#include <string_view>

namespace kw {

class Board;

// Lets a drop group drop only while a move count compares as asked, such as "countOfMovesLeft <= 5".
class GroupCondition {
public:
    // The words that name the move count that a condition reads, as the reader takes them, whatever their case.
    static constexpr std::string_view kMovesMade = "countofmovesmade";
    static constexpr std::string_view kMovesLeft = "countofmovesleft";

    // Where a condition's text holds the comparison that the reader takes: the text before its operator, the
    // operator, the digits of its number and whatever follows them. None when the text holds no comparison.
    struct Found {
        std::string_view before;
        std::string_view spelling;
        std::string_view digits;
        std::string_view after;
    };
    static std::optional<Found> FindComparison(std::string_view text);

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
