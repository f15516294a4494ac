/*
 * Turns a text such as "countOfMovesLeft <= 5" into a reader, a comparison and a number. The
 * leading word picks the reader, then the constructor searches the text for the operator and the
 * digits. Checking the condition later only calls the two stored function pointers, with nothing
 * parsed again.
 */
#include "board/level/GroupCondition.h"

#include <cctype>
#include <ranges>
#include <stdexcept>
#include <string>
#include <utility>

#include "board/Board.h"
#include "engine/core/Text.h"
#include "foundation/FWDebugUtil.h"

namespace kw {
namespace {

// The longer spellings come first.
constexpr std::pair<std::string_view, bool (*)(int, int)> kOperators[] = {
    {"<=", [](int value, int target) { return value <= target; }},
    {">=", [](int value, int target) { return value >= target; }},
    {"!=", [](int value, int target) { return value != target; }},
    {"=", [](int value, int target) { return value == target; }},
    {">", [](int value, int target) { return value > target; }},
    {"<", [](int value, int target) { return value < target; }},
};

bool EndsWithWord(std::string_view text) {
    // Spaces between the word and the operator are allowed; an operator at the very start is not.
    text = Trim(text);
    return !text.empty() && std::isalnum(static_cast<unsigned char>(text.back()));
}

std::string_view LeadingDigits(std::string_view text) {
    // Text of nothing but digits is returned whole, since substr accepts npos as the length.
    return text.substr(0, text.find_first_not_of("0123456789"));
}

}  // namespace

std::optional<GroupCondition> GroupCondition::CreateGroupCondition(std::string_view text) {
    text = Trim(text);
    if (StartsWithIgnoreCase(text, kMovesMade)) {
        return GroupCondition([](const Board& board) { return board.mMovesPerformed; }, text);
    }
    if (StartsWithIgnoreCase(text, kMovesLeft)) {
        return GroupCondition([](const Board& board) { return board.GetMovesLeft(); }, text);
    }
    FWDebugUtil::Log("TiledExportLevelFactory> !!!!!!!! Do not know how to parse condition");
    return std::nullopt;
}

// The first operator that stands between a word and a number counts.
std::optional<GroupCondition::Found> GroupCondition::FindComparison(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (const std::string_view spelling : kOperators | std::views::keys) {
            // In "countOfMovesLeft == 5" the first = has no digits after it and the second no word
            // before it, so nothing is found.
            if (!text.substr(at).starts_with(spelling) || !EndsWithWord(text.substr(0, at))) continue;
            const std::string_view rest = Trim(text.substr(at + spelling.size()));
            const std::string_view digits = LeadingDigits(rest);
            if (digits.empty()) continue;
            // The views of the text share the caller's storage and must not outlive it.
            return Found{text.substr(0, at), spelling, digits, rest.substr(digits.size())};
        }
    }
    return std::nullopt;
}

GroupCondition::GroupCondition(Reader readConditionValue, std::string_view text)
    : mReadConditionValue(readConditionValue) {
    const std::optional<Found> found = FindComparison(text);
    if (!found) throw std::invalid_argument("no comparison in the drop condition " + std::string(text));
    // Digits alone can still exceed an int, as 3000000000 does.
    const std::optional<int> target = ParseNumber<int>(found->digits);
    if (!target) throw std::out_of_range("too large a number in the drop condition " + std::string(text));
    for (const auto& [spelling, comparison] : kOperators) {
        // The spelling came from this same table, so mOperand is always set.
        if (spelling == found->spelling) mOperand = comparison;
    }
    mTarget = *target;
}

bool GroupCondition::CanFallFromColumn(const Board& board) const {
    return mOperand(mReadConditionValue(board), mTarget);
}

}  // namespace kw
