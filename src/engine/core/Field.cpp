/*
 * Reads typed values out of JSON and fills declared fields with them. A `FieldSource` is a light
 * view of one JSON value together with its place, which grows with each step into a list or
 * record, so that a failure names the spot. `FieldList` matches a record's members to its entries
 * by name, and the `ReadField` overloads convert single values. Data that does not fit is thrown
 * as a `DataError`.
 */
#include "engine/core/Field.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"

namespace kw {
namespace {

// One number fills all components. A list may stop early once it has `leastCount` numbers, and the
// components it does not reach keep their values.
template <class Vector>
void ReadVector(const FieldSource& source, Vector& value, std::size_t leastCount) {
    if (source.IsNumber()) {
        value = Vector(source.As<float>());
        return;
    }
    const std::vector<FieldSource> items = source.Items();
    if (items.size() < leastCount || items.size() > static_cast<std::size_t>(Vector::length())) {
        source.Fail(fmt::format("expected {} numbers", Vector::length()));
    }
    for (int i = 0; const FieldSource& item : items) value[i++] = item.As<float>();
}

// Six digits are given an opaque alpha. The parse must end exactly at the text's end, which
// refuses stray letters: "#ff8000" is read as ff8000ff, so the channels are 255, 128, 0 and 255,
// each divided by 255.
Vec4 ReadHexColor(const FieldSource& source) {
    const std::string text = source.Text().size() == 7 ? source.Text() + "ff" : source.Text();
    const char* end = text.data() + text.size();
    std::uint32_t rgba = 0;
    if (text.size() != 9 || text[0] != '#' || std::from_chars(text.data() + 1, end, rgba, 16).ptr != end) {
        source.Fail("expected a colour like #rrggbb or #rrggbbaa");
    }
    return Vec4(rgba >> 24, rgba >> 16 & 0xFF, rgba >> 8 & 0xFF, rgba & 0xFF) / 255.f;
}

}  // namespace

// Keeps the addresses of the value and the context, so both must outlive this source and the ones
// made from it.
FieldSource::FieldSource(const Json& value, const FieldContext& context, std::string place)
    : mValue(&value), mContext(&context), mPlace(std::move(place)) {}

bool FieldSource::IsNull() const {
    return mValue->is_null();
}

bool FieldSource::IsNumber() const {
    return mValue->is_number();
}

bool FieldSource::IsText() const {
    return mValue->is_string();
}

bool FieldSource::IsList() const {
    return mValue->is_array();
}

bool FieldSource::IsRecord() const {
    return mValue->is_object();
}

bool FieldSource::Boolean() const {
    if (!mValue->is_boolean()) Fail("expected true or false");
    return mValue->get<bool>();
}

double FieldSource::Number() const {
    if (!IsNumber()) Fail("expected a number");
    return mValue->get<double>();
}

const std::string& FieldSource::Text() const {
    if (!IsText()) Fail("expected a text");
    // A reference into the JSON value itself, valid only while that value lives unchanged.
    return mValue->get_ref<const std::string&>();
}

std::vector<FieldSource> FieldSource::Items() const {
    if (!IsList()) Fail("expected a list");
    std::vector<FieldSource> items;
    items.reserve(mValue->size());
    // The number of items so far is the index of the next: the third item of "a.points" has the
    // place "a.points[2]".
    for (const Json& item : *mValue) items.emplace_back(item, *mContext, fmt::format("{}[{}]", mPlace, items.size()));
    return items;
}

std::vector<FieldSource> FieldSource::Items(std::size_t exactCount) const {
    std::vector<FieldSource> items = Items();
    if (items.size() != exactCount) Fail(fmt::format("expected a list of {}", exactCount));
    return items;
}

std::vector<std::pair<std::string, FieldSource>> FieldSource::Members() const {
    if (!IsRecord()) Fail("expected a record");
    std::vector<std::pair<std::string, FieldSource>> members;
    members.reserve(mValue->size());
    for (const auto& [key, value] : mValue->get_ref<const Json::object_t&>()) {
        members.emplace_back(key, FieldSource(value, *mContext, mPlace + '.' + key));
    }
    return members;
}

// A missing key gives nothing, whereas a key that holds null gives a source for which `IsNull` is
// true.
std::optional<FieldSource> FieldSource::Member(std::string_view key) const {
    if (!IsRecord()) Fail("expected a record");
    const auto found = mValue->find(std::string(key));
    if (found == mValue->end()) return std::nullopt;
    return FieldSource(*found, *mContext, fmt::format("{}.{}", mPlace, key));
}

// Null gives no asset. A record makes a new one on the spot, of exactly `type`, named after its
// place and with an empty payload. A text is looked up: "hero#arm" finds "hero" and asks it for
// its part "arm".
std::shared_ptr<Asset> FieldSource::ToAsset(const Type& type) const {
    if (IsNull()) return nullptr;
    if (IsRecord()) return Asset::Make(type, mPlace, *this, {});

    const std::string_view name = Text();
    const std::size_t mark = name.find('#');
    std::shared_ptr<Asset> asset = mContext->findAsset ? mContext->findAsset(name.substr(0, mark)) : nullptr;
    if (asset && mark != std::string_view::npos) asset = asset->FindPart(name.substr(mark + 1));
    // The lookup goes by name alone, so the type is checked here. A missing asset, a missing part
    // and a wrong type fail alike.
    if (!asset || !asset->GetType().IsA(type)) Fail(fmt::format("no {} named \"{}\"", type.Name(), name));
    return asset;
}

// The type is handed to the lookup and not checked again here. Without a lookup in the context,
// anything but null fails.
Object* FieldSource::ToObject(const Type& type) const {
    if (IsNull()) return nullptr;
    Object* object = mContext->findObject ? mContext->findObject(Text(), type) : nullptr;
    if (!object) Fail(fmt::format("no {} at \"{}\"", type.Name(), Text()));
    return object;
}

void FieldSource::Fail(std::string_view problem) const {
    throw DataError(fmt::format("{}: {}", mPlace, problem));
}

// An object without a pair is returned as it is, so references that lead out of the cloned objects
// stay. With the one pair (A, A2), A gives A2 and B gives B.
Object* CloneMap::CopyOf(Object* original) const {
    const auto found = std::ranges::find(mPairs, original, [](const auto& pair) { return pair.first; });
    return found == mPairs.end() ? original : found->second;
}

// Goes through the record, not the entries, so a field that the record leaves out keeps its value,
// and a misspelt name is an error. Members read before a failure stay written in the holder.
void FieldList::Read(const FieldSource& record, void* holder) const {
    for (const auto& [name, value] : record.Members()) {
        const auto entry = std::ranges::find(mEntries, name, &Entry::name);
        if (entry == mEntries.end()) value.Fail("unknown field");
        entry->read(value, holder);
    }
}

void FieldList::Copy(const void* from, void* to, const CloneMap& clones) const {
    for (const Entry& entry : mEntries) entry.copy(from, to, clones);
}

void ReadField(const FieldSource& source, bool& value) {
    value = source.Boolean();
}

void ReadField(const FieldSource& source, float& value) {
    value = static_cast<float>(source.Number());
}

void ReadField(const FieldSource& source, std::string& value) {
    value = source.Text();
}

void ReadField(const FieldSource& source, Vec2& value) {
    ReadVector(source, value, 2);
}

void ReadField(const FieldSource& source, Vec3& value) {
    // Two numbers are enough, and z then stays: [3, 4] read over (0, 0, 7) gives (3, 4, 7).
    ReadVector(source, value, 2);
}

void ReadField(const FieldSource& source, Vec4& value) {
    ReadVector(source, value, 4);
}

void ReadField(const FieldSource& source, Color& value) {
    // Starting from 1 makes a list of three opaque: [0.5, 0, 0] gets alpha 1. A single number sets
    // alpha too, so 0.5 is a half-transparent grey.
    Vec4 channels(1);
    if (source.IsText()) {
        channels = ReadHexColor(source);
    } else {
        ReadVector(source, channels, 3);
    }
    value = {channels.r, channels.g, channels.b, channels.a};
}

}  // namespace kw
