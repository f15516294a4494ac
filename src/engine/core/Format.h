#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Enum.h"

namespace kw {

class FormatError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// One argument of a composite format. It views a text without copying it, so it must not outlive the call.
class FormatArg {
public:
    FormatArg(std::string_view text) : mText(text) {}
    FormatArg(const std::string& text) : mText(text) {}
    FormatArg(const char* text) : mText(text ? text : "") {}
    FormatArg(std::same_as<bool> auto value) : mText(value ? "True" : "False") {}
    FormatArg(float value) : mKind(Kind::Float), mReal(value) {}
    FormatArg(double value) : mKind(Kind::Double), mReal(value) {}

    template <std::integral Int>
    requires(!std::same_as<Int, bool>) FormatArg(Int value)
        : mKind(std::is_signed_v<Int> ? Kind::Signed : Kind::Unsigned),
          mSize(sizeof(Int)),
          mInteger(static_cast<std::uint64_t>(value)) {}

    template <class E>
    requires std::is_enum_v<E> FormatArg(E value)
        : mKind(Kind::Enum), mInteger(static_cast<std::uint64_t>(value)), mNames(&EnumNames::Of<E>) {}

    // `style` is what follows the colon of a placeholder. For numbers it is one of the letters D, X, F, N, E, G and P
    // with an optional precision, or a picture such as "00", "0.0#" or "#,##0". Texts ignore it.
    std::string ToString(std::string_view style = {}) const;

private:
    enum class Kind : std::uint8_t { Text, Signed, Unsigned, Float, Double, Enum };

    bool IsInteger() const { return mKind == Kind::Signed || mKind == Kind::Unsigned; }
    long double Value() const;
    std::string Plain() const;
    std::string Standard(char letter, int precision) const;

    Kind mKind = Kind::Text;
    std::uint8_t mSize = 0;
    std::string_view mText;
    std::uint64_t mInteger = 0;
    double mReal = 0;
    const EnumNames& (*mNames)() = nullptr;
};

using FormatArgs = std::span<const FormatArg>;

// Fills the placeholders {n}, {n,width} and {n:style}; doubled braces stand for themselves. Throws FormatError.
std::string FormatWith(std::string_view format, FormatArgs args);

template <class... Args>
std::array<FormatArg, sizeof...(Args)> MakeFormatArgs(const Args&... args) {
    return {FormatArg(args)...};
}

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatWith(format, MakeFormatArgs(args...));
}

}  // namespace kw
