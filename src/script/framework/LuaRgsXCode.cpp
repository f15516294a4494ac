/*
 * Turns header-like text into a map from names to numbers, in two passes. `Scanner` cuts the whole
 * text into tokens closed by a `None`; `Reader` then walks them, looking at one token at a time,
 * and stores each constant once its value is known, so that later values can use it. Token names
 * are views into the text given to `Parse`, which must outlive both passes, while the keys of the
 * map are copies.
 */
#include "script/framework/LuaRgsXCode.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/FWDebugUtil.h"

namespace kw::LuaRgsXCode {
namespace {

// `Mul` and `Div` have no place in the reader's grammar. They are still scanned, so that a product
// ends in a fault instead of losing its sign unnoticed.
enum class TokenType { None, Define, Enum, Name, Digit, Eq, Add, Sub, Mul, Div, Semi, Comma, LCurly, RCurly };

struct TokenData {
    TokenType type = TokenType::None;
    double value = 0;
    std::string_view name;
};

constexpr std::pair<char, TokenType> kPunctuation[] = {
    {'=', TokenType::Eq},    {'+', TokenType::Add},    {'-', TokenType::Sub},
    {'*', TokenType::Mul},   {'/', TokenType::Div},    {';', TokenType::Semi},
    {',', TokenType::Comma}, {'{', TokenType::LCurly}, {'}', TokenType::RCurly},
};

[[noreturn]] void Fail(const char* fault) {
    FWDebugUtil::LogError(fault);
    throw std::runtime_error(fault);
}

// Counts letters on from 10, and is past every base for any other character.
unsigned DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return ~0u;
}

// Digits belong to names as well, but no name starts with one, because `ScanNext` tries numbers
// first.
bool IsNameCharacter(char c) {
    return c == '_' || DigitValue(c) != ~0u;
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : mRest(text) {}

    // The last token is `None`.
    std::vector<TokenData> Scan() && {
        while (!mRest.empty()) ScanNext();
        mTokens.emplace_back();
        return std::move(mTokens);
    }

private:
    void ScanNext() {
        if (Skip("/*")) {
            SkipBlockComment();
        } else if (Skip("//")) {
            TakeWhile([](char c) { return c != '\n' && c != '\r' && c != '\0'; });
        } else if (Skip("#")) {
            // The word must follow the sign directly: `# define` and `#include` are faults.
            if (!Skip("define")) Fail("bad format.");
            mTokens.push_back({TokenType::Define});
        } else if (Skip("0x")) {
            // Has to be tried before the decimal case, which would read `0x1F` as the number 0 and
            // the name `x1F`.
            ScanNumber(16);
        } else if (DigitValue(mRest.front()) < 10) {
            ScanNumber(10);
            // Takes one suffix letter at most. Left in the text, the `U` of `5U` would become a
            // name token.
            if (!Skip("L") && !Skip("U")) Skip("f");
        } else if (const std::string_view name = TakeWhile(IsNameCharacter); !name.empty()) {
            mTokens.push_back({name == "enum" ? TokenType::Enum : TokenType::Name, 0, name});
        } else {
            for (const auto& [character, type] : kPunctuation) {
                if (character == mRest.front()) mTokens.push_back({type});
            }
            // Drops the character whether or not it gave a token. Blanks and parentheses vanish
            // here, and as each step shortens the text, `Scan` comes to an end.
            mRest.remove_prefix(1);
        }
    }

    void SkipBlockComment() {
        const std::size_t end = mRest.find("*/");
        // Without a zero byte the inner `find` gives `npos`, which is never below `end`; only a
        // zero byte inside the comment makes the second test true.
        if (end == std::string_view::npos || mRest.substr(0, end).find('\0') < end) Fail("unknown comment format.");
        mRest.remove_prefix(end + 2);
    }

    // Wraps to a signed 32-bit value.
    void ScanNumber(unsigned base) {
        // Unsigned, so that overflow is defined: `0xFFFFFFFF` adds up to 4294967295 and is stored
        // as -1.
        std::uint32_t value = 0;
        for (const char digit : TakeWhile([base](char c) { return DigitValue(c) < base; })) {
            value = value * base + DigitValue(digit);
        }
        mTokens.push_back({TokenType::Digit, static_cast<double>(static_cast<std::int32_t>(value))});
    }

    bool Skip(std::string_view prefix) {
        const bool found = mRest.starts_with(prefix);
        if (found) mRest.remove_prefix(prefix.size());
        return found;
    }

    template <class Predicate>
    std::string_view TakeWhile(Predicate belongs) {
        const std::string_view run(mRest.begin(), std::ranges::find_if_not(mRest, belongs));
        mRest.remove_prefix(run.size());
        return run;
    }

    std::string_view mRest;
    std::vector<TokenData> mTokens;
};

class Reader {
public:
    explicit Reader(std::vector<TokenData> tokens) : mTokens(std::move(tokens)) {}

    TextMap<double> Read() && {
        while (!IsAt(TokenType::None)) {
            if (Accept(TokenType::Define)) {
                ReadDefine();
            } else {
                Expect(TokenType::Enum, "bad token.");
                ReadEnum();
            }
        }
        return std::move(mValues);
    }

private:
    void ReadDefine() {
        const std::string name = ReadNewName("missing token.");
        // `ReadTerm` takes the sign along, so the loop only adds: `2 + 3 - 1` is 2, then +3, then
        // -1, which gives 4. Line breaks leave no token; the value ends at the first token that is
        // neither plus nor minus.
        double sum = ReadTerm();
        while (IsAt(TokenType::Add) || IsAt(TokenType::Sub)) sum += ReadTerm();
        Accept(TokenType::Comma);
        mValues[name] = sum;
    }

    void ReadEnum() {
        Accept(TokenType::Name);
        Expect(TokenType::LCurly, "missing token.");
        // Counts on from the last value: `enum { A, B = 5, C };` gives A 0, B 5 and C 6.
        for (double value = 0; !Accept(TokenType::RCurly); ++value) {
            const std::string name = ReadNewName("bad enum value name.");
            if (Accept(TokenType::Eq)) {
                value = ReadTerm();
                while (!IsAtEnumeratorEnd()) value += ReadTerm();
            } else if (!IsAtEnumeratorEnd()) {
                Fail("bad enum");
            } else {
                Accept(TokenType::Comma);
            }
            Accept(TokenType::Comma);
            mValues[name] = value;
        }
        Expect(TokenType::Semi, "missing token.");
    }

    std::string ReadNewName(const char* fault) {
        const std::string_view name = Expect(TokenType::Name, fault).name;
        // Defines and enumerators share one map, so a name can be defined once in the whole text.
        if (mValues.contains(name)) Fail("dup name.");
        return std::string(name);
    }

    double ReadTerm() {
        const bool negative = !Accept(TokenType::Add) && Accept(TokenType::Sub);
        const double value = ReadOperand();
        // Subtracting from 0 keeps a zero positive, where a negation would give -0.
        return negative ? 0 - value : value;
    }

    double ReadOperand() {
        if (IsAt(TokenType::Digit)) return mTokens[mPosition++].value;
        const std::string_view name = Expect(TokenType::Name, "bad value token.").name;
        // Finds only what is stored already. A constant enters the map after its value is read, so
        // it can use neither itself nor a later one.
        const auto constant = mValues.find(name);
        if (constant == mValues.end()) throw std::out_of_range("no constant is named " + std::string(name));
        return constant->second;
    }

    // Needs no bounds check: no caller moves past a `None`, so the position stays at the closing
    // token.
    bool IsAt(TokenType type) const { return mTokens[mPosition].type == type; }
    bool IsAtEnumeratorEnd() const { return IsAt(TokenType::Comma) || IsAt(TokenType::RCurly); }

    bool Accept(TokenType type) {
        const bool found = IsAt(type);
        if (found) ++mPosition;
        return found;
    }

    const TokenData& Expect(TokenType type, const char* fault) {
        if (!IsAt(type)) Fail(fault);
        return mTokens[mPosition++];
    }

    std::vector<TokenData> mTokens;
    std::size_t mPosition = 0;
    TextMap<double> mValues;
};

}  // namespace

TextMap<double> Parse(std::string_view text) {
    // Both objects serve a single call and move their results out, hence the `&&` on `Scan` and
    // `Read`.
    return Reader(Scanner(text).Scan()).Read();
}

}  // namespace kw::LuaRgsXCode
