#include "engine/core/Format.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/NumberCulture.h"
#include "engine/core/Text.h"
#include "engine/core/Utf8.h"

namespace kw {
namespace {

constexpr int kNoPrecision = -1;
constexpr int kMaxWidth = 999'999;
constexpr auto npos = std::string_view::npos;

bool IsDigits(std::string_view text) {
    return text.find_first_not_of("0123456789") == npos;
}

// Halves round away from zero, as on paper.
std::string FixedDigits(long double value, int decimals) {
    const long double scale = std::pow(10.0L, decimals);
    return fmt::format("{:.{}f}", std::round(std::abs(value) * scale) / scale, decimals);
}

// As the user's culture groups them, with its decimal mark where the number has decimals.
std::string Grouped(std::string digits) {
    const NumberCulture culture = NumberCulture::Current();
    const std::size_t point = std::min(digits.find('.'), digits.size());
    if (point < digits.size()) digits.replace(point, 1, culture.decimalSeparator);
    for (std::size_t at = point; at > 3;) digits.insert(at -= 3, culture.groupSeparator);
    return digits;
}

std::string WithSign(long double value, const std::string& digits) {
    return value < 0 && digits.find_first_of("123456789") != npos ? '-' + digits : digits;
}

std::string Scientific(long double value, int decimals, char letter) {
    const std::string text = fmt::format("{:.{}e}", value, decimals);
    const std::size_t mark = text.find('e');
    return fmt::format("{}{}{:+04}", text.substr(0, mark), letter, *ParseNumber<int>(text.substr(mark + 1)));
}

// In a picture 0 is a digit that always shows and # one that may; what stands around the digits is copied.
std::string Pictured(long double value, std::string_view picture) {
    const std::size_t begin = picture.find_first_of("0#.");
    if (begin == npos) return std::string(picture);
    const std::size_t end = std::min(picture.find_first_not_of("0#.,", begin), picture.size());
    const std::size_t point = std::min(picture.find('.', begin), end);
    const std::string_view whole = picture.substr(begin, point - begin);
    const std::string_view fraction = point < end ? picture.substr(point + 1, end - point - 1) : "";
    if (picture.find('%') != npos) value *= 100;

    const std::string digits = FixedDigits(value, static_cast<int>(std::min<std::size_t>(fraction.size(), 99)));
    const std::size_t digitsPoint = std::min(digits.find('.'), digits.size());
    std::string text = digits.starts_with('0') ? "" : digits.substr(0, digitsPoint);
    text = fmt::format("{:0>{}}", text, std::ranges::count(whole, '0'));
    const bool isGrouped = whole.find(',') != npos;
    if (isGrouped) text = Grouped(text);

    std::string decimals = digits.substr(std::min(digitsPoint + 1, digits.size()));
    while (decimals.size() > fraction.rfind('0') + 1 && decimals.back() == '0') decimals.pop_back();
    if (!decimals.empty()) {
        text += isGrouped ? NumberCulture::Current().decimalSeparator : ".";
        text += decimals;
    }
    return fmt::format("{}{}{}", picture.substr(0, begin), WithSign(value, text), picture.substr(end));
}

std::string FillPlaceholder(std::string_view placeholder, FormatArgs args) {
    const std::size_t colon = placeholder.find(':');
    const std::string_view head = placeholder.substr(0, colon);
    const std::size_t comma = head.find(',');
    const auto index = ParseNumber<std::size_t>(head.substr(0, comma));
    const auto width = comma == npos ? 0 : ParseNumber<int>(head.substr(comma + 1));
    if (!index || !IsDigits(head.substr(0, 1)) || !width || *width < -kMaxWidth || *width > kMaxWidth) {
        throw FormatError(fmt::format("malformed placeholder {{{}}}", placeholder));
    }
    if (*index >= args.size()) throw FormatError(fmt::format("no argument for placeholder {{{}}}", placeholder));

    std::string text = args[*index].ToString(colon == npos ? "" : placeholder.substr(colon + 1));
    if (*width == 0) return text;
    const auto length = static_cast<int>(Utf8::ToUtf16(text).size());
    const std::string padding(std::max(std::abs(*width) - length, 0), ' ');
    return *width < 0 ? text + padding : padding + text;
}

}  // namespace

long double FormatArg::Value() const {
    if (mKind == Kind::Signed) return static_cast<std::int64_t>(mInteger);
    return mKind == Kind::Unsigned ? static_cast<long double>(mInteger) : mReal;
}

std::string FormatArg::Plain() const {
    switch (mKind) {
        case Kind::Signed: return std::to_string(static_cast<std::int64_t>(mInteger));
        case Kind::Unsigned: return std::to_string(mInteger);
        default: return fmt::format("{:.{}G}", mReal == 0 ? 0.0 : mReal, mKind == Kind::Float ? 7 : 15);
    }
}

std::string FormatArg::Standard(char letter, int precision) const {
    const long double value = Value();
    const int decimals = precision == kNoPrecision ? 2 : precision;
    const int minDigits = std::max(precision, 1);
    switch (std::toupper(letter)) {
        case 'D':
            if (!IsInteger()) break;
            return WithSign(value, fmt::format("{:0{}}", value < 0 ? 0 - mInteger : mInteger, minDigits));
        case 'X': {
            if (!IsInteger()) break;
            const std::string digits = fmt::format("{:0{}X}", mInteger & ~0ull >> (64 - 8 * mSize), minDigits);
            return letter == 'x' ? ToLower(digits) : digits;
        }
        case 'F': return WithSign(value, FixedDigits(value, decimals));
        case 'N': return WithSign(value, Grouped(FixedDigits(value, decimals)));
        case 'P': return WithSign(value, Grouped(FixedDigits(value * 100, decimals))) + " %";
        case 'E': return Scientific(value, precision == kNoPrecision ? 6 : precision, letter);
        case 'G': return precision > 0 ? fmt::format("{:.{}G}", value, precision) : Plain();
        default: break;
    }
    throw FormatError(fmt::format("the style {} does not suit {}", letter, Plain()));
}

std::string FormatArg::ToString(std::string_view style) const {
    if (mKind == Kind::Text) return std::string(mText);
    if (mKind == Kind::Enum) return mNames().NameOf(static_cast<long long>(mInteger));
    if (std::isnan(mReal)) return "NaN";
    if (std::isinf(mReal)) return mReal < 0 ? "-Infinity" : "Infinity";
    if (style.empty()) return Plain();

    const std::string_view precision = style.substr(1);
    if (std::isalpha(static_cast<unsigned char>(style[0])) && precision.size() <= 2 && IsDigits(precision)) {
        return Standard(style[0], ParseNumber<int>(precision).value_or(kNoPrecision));
    }
    return Pictured(Value(), style);
}

std::string FormatWith(std::string_view format, FormatArgs args) {
    std::string result;
    for (std::size_t brace; (brace = format.find_first_of("{}")) != npos;) {
        result += format.substr(0, brace);
        format.remove_prefix(brace);
        if (format.starts_with("{{") || format.starts_with("}}")) {
            result += format.front();
            format.remove_prefix(2);
            continue;
        }
        const std::size_t close = format.find('}');
        if (close == 0 || close == npos) throw FormatError("unmatched brace in a format");
        result += FillPlaceholder(format.substr(1, close - 1), args);
        format.remove_prefix(close + 1);
    }
    return result.append(format);
}

}  // namespace kw
