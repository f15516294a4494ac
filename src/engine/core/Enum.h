#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kw {

struct EnumRange {
    int first;
    int last;
};

// The values that are searched for names. Specialise it beside an enumeration with values outside these.
template <class E>
inline constexpr EnumRange kEnumRange{std::is_signed_v<std::underlying_type_t<E>> ? -1 : 0,
                                      std::is_same_v<std::underlying_type_t<E>, signed char> ? 127 : 255};

// The names of an enumeration's values, which the compiler supplies so that they are never listed twice.
class EnumNames {
public:
    template <class E>
    static const EnumNames& Of() {
        constexpr EnumRange range = kEnumRange<E>;
        static const EnumNames names(Spell<E>(std::make_integer_sequence<int, range.last - range.first + 1>()),
                                     range.first);
        return names;
    }

    // The value's name, or its number when it has none.
    std::string NameOf(long long value) const;
    std::optional<int> ValueOf(std::string_view name, bool ignoreCase) const;

private:
    EnumNames(std::string_view signature, int first);

    template <auto... Values>
    static const char* Signature() {
        return __PRETTY_FUNCTION__;
    }
    template <class E, int... Offsets>
    static const char* Spell(std::integer_sequence<int, Offsets...>) {
        return Signature<static_cast<E>(kEnumRange<E>.first + Offsets)...>();
    }

    std::vector<std::pair<int, std::string_view>> mNames;
};

template <class E>
std::string EnumName(E value) {
    return EnumNames::Of<E>().NameOf(static_cast<long long>(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view name, bool ignoreCase = false) {
    const std::optional<int> value = EnumNames::Of<E>().ValueOf(name, ignoreCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

}  // namespace kw
