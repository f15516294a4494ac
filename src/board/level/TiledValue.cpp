/*
 * Gives forgiving access to parsed JSON: the accessors test for a null pointer or the wrong kind
 * and then answer with an empty value, list or text, or with 0. A lookup in an empty value is
 * empty again, so lookups can be chained without a check between them.
 */
#include "board/level/TiledValue.h"

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Text.h"

namespace kw {

TiledValue TiledValue::operator[](std::string_view key) const {
    if (!mJson || !mJson->is_object()) return TiledValue();
    const auto member = mJson->find(key);
    // A JSON null counts as missing, so the result tests false for both.
    return TiledValue(member == mJson->end() || member->is_null() ? nullptr : &*member);
}

TiledValue TiledValue::At(int index) const {
    const bool exists = mJson && mJson->is_array() && index >= 0 && static_cast<std::size_t>(index) < mJson->size();
    return TiledValue(exists ? &(*mJson)[static_cast<std::size_t>(index)] : nullptr);
}

std::vector<TiledValue> TiledValue::Elements() const {
    std::vector<TiledValue> elements;
    if (!mJson || !mJson->is_array()) return elements;
    for (const Json& element : *mJson) elements.emplace_back(&element);
    return elements;
}

std::vector<std::pair<std::string_view, TiledValue>> TiledValue::Members() const {
    std::vector<std::pair<std::string_view, TiledValue>> members;
    if (!mJson || !mJson->is_object()) return members;
    for (const auto& [key, value] : mJson->get_ref<const Json::object_t&>()) members.emplace_back(key, &value);
    return members;
}

std::string TiledValue::Text() const {
    if (!mJson || mJson->is_null()) return {};
    // A number comes back in its JSON spelling, which lets Weight() read 0.5 and "0.5" alike.
    return mJson->is_string() ? mJson->get<std::string>() : ToJsonText(*mJson);
}

int TiledValue::Integer() const {
    return Whole().value_or(0);
}

std::optional<int> TiledValue::Whole() const {
    if (!mJson || !mJson->is_number()) return ParseNumber<int>(Text());
    const auto number = mJson->get<double>();
    // A fraction or a number beyond the range of int is changed by Saturate and so gives nothing,
    // while 7.0 gives 7.
    if (Saturate<int>(number) != number) return std::nullopt;
    return Saturate<int>(number);
}

int TiledValue::Weight() const {
    // 0.125 becomes 12.5 and then 12; text that is no number gives 0.
    return RoundToInt(ParseNumber<float>(Text()).value_or(0) * 100);
}

}  // namespace kw
