#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// How members get their values from JSON and from the template that they are copied from. A type becomes usable as a
// field through an overload of ReadField or, for a plain struct, through `static void Describe(Fields<Self>&)`.
namespace kw {

class Asset;
class Object;
class Type;

// A fault in authored data. Its message names the place.
class DataError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// Gives the asset of that name, or null.
using AssetResolver = std::function<std::shared_ptr<Asset>(std::string_view name)>;

// What the names in a document refer to.
struct FieldContext {
    AssetResolver findAsset;
    std::function<Object*(std::string_view path, const Type& type)> findObject;
};

// One value of a JSON document, with its place in it. Asking for another kind than it has throws DataError.
class FieldSource {
public:
    FieldSource(const Json& value, const FieldContext& context, std::string place);

    bool IsNull() const;
    bool IsNumber() const;
    bool IsText() const;
    bool IsList() const;
    bool IsRecord() const;

    bool Boolean() const;
    double Number() const;
    const std::string& Text() const;
    std::vector<FieldSource> Items() const;
    std::vector<FieldSource> Items(std::size_t exactCount) const;
    std::vector<std::pair<std::string, FieldSource>> Members() const;
    std::optional<FieldSource> Member(std::string_view key) const;

    // A name ("atlas#part" for a part of an asset), or a record of the fields of an asset made on the spot.
    std::shared_ptr<Asset> ToAsset(const Type& type) const;

    // A path from the object that holds the field: ".", "Child/Grandchild", "../Sibling".
    Object* ToObject(const Type& type) const;

    template <class T>
    T As() const;

    const FieldContext& Context() const { return *mContext; }
    FieldSource With(const FieldContext& context) const { return {*mValue, context, mPlace}; }
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    const Json* mValue;
    const FieldContext* mContext;
    std::string mPlace;
};

// The copies made of a tree's objects and components while it is instantiated.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) { mPairs.emplace_back(&original, &copy); }

    // What lies outside the tree stands for itself.
    Object* CopyOf(Object* original) const;

    const auto& Pairs() const { return mPairs; }

private:
    std::vector<std::pair<const Object*, Object*>> mPairs;
};

// The fields of one class, with their types erased.
class FieldList {
public:
    struct Entry {
        std::string_view name;
        std::function<void(const FieldSource&, void* holder)> read;
        std::function<void(const void* from, void* to, const CloneMap&)> copy;
    };

    void Add(Entry entry) { mEntries.push_back(std::move(entry)); }

    // Members that the record lacks keep their values; one that is no field fails.
    void Read(const FieldSource& record, void* holder) const;
    void Copy(const void* from, void* to, const CloneMap& clones) const;

private:
    std::vector<Entry> mEntries;
};

// Declares the fields of T, a line each. Holders are passed around as pointers to `Root`.
template <class T, class Root = T>
class Fields {
public:
    explicit Fields(FieldList& list) : mList(list) {}

    template <class Value, class Class>
    void Field(std::string_view name, Value Class::*member);

private:
    FieldList& mList;
};

template <class T>
concept Record = requires(Fields<T>& fields) {
    T::Describe(fields);
};

template <Record T>
const FieldList& FieldsOf() {
    static const FieldList list = [] {
        FieldList described;
        Fields<T> fields(described);
        T::Describe(fields);
        return described;
    }();
    return list;
}

void ReadField(const FieldSource& source, bool& value);
void ReadField(const FieldSource& source, float& value);
void ReadField(const FieldSource& source, std::string& value);
void ReadField(const FieldSource& source, Vec2& value);   // [x, y], or one number for both
void ReadField(const FieldSource& source, Vec3& value);   // [x, y, z], [x, y] keeping z, or one number for all
void ReadField(const FieldSource& source, Vec4& value);   // four numbers, or one for all
void ReadField(const FieldSource& source, Color& value);  // "#rrggbb", "#rrggbbaa" or three or four numbers

template <std::integral Int>
void ReadField(const FieldSource& source, Int& value) {
    value = Saturate<Int>(source.Number());
    if (static_cast<double>(value) != source.Number()) source.Fail("expected a whole number in range");
}

template <class E>
requires std::is_enum_v<E>
void ReadField(const FieldSource& source, E& value) {
    const std::optional<E> named = ParseEnum<E>(source.Text());
    if (!named) source.Fail("unknown choice \"" + source.Text() + '"');
    value = *named;
}

template <class T>
void ReadField(const FieldSource& source, Ref<T>& value) {
    value = static_cast<T*>(source.ToObject(T::StaticType()));
}

template <class T>
void ReadField(const FieldSource& source, std::shared_ptr<T>& value) {
    value = std::static_pointer_cast<T>(source.ToAsset(T::StaticType()));
}

template <class T>
void ReadField(const FieldSource& source, std::optional<T>& value) {
    value.reset();
    if (!source.IsNull()) ReadField(source, value.emplace());
}

template <class T>
void ReadField(const FieldSource& source, std::vector<T>& values) {
    values.clear();
    for (const FieldSource& item : source.Items()) values.push_back(item.As<T>());
}

template <class T, std::size_t N>
void ReadField(const FieldSource& source, std::array<T, N>& values) {
    auto value = values.begin();
    for (const FieldSource& item : source.Items(N)) ReadField(item, *value++);
}

template <Record T>
void ReadField(const FieldSource& source, T& value) {
    FieldsOf<T>().Read(source, &value);
}

template <class T>
void CopyField(const T& from, T& to, const CloneMap& clones) {
    if constexpr (Record<T>) {
        FieldsOf<T>().Copy(&from, &to, clones);
    } else {
        to = from;
    }
}

template <class T>
void CopyField(const Ref<T>& from, Ref<T>& to, const CloneMap& clones) {
    to = static_cast<T*>(clones.CopyOf(from.Get()));
}

template <class T>
void CopyField(const std::vector<T>& from, std::vector<T>& to, const CloneMap& clones) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) CopyField(from[i], to[i], clones);
}

template <class T, std::size_t N>
void CopyField(const std::array<T, N>& from, std::array<T, N>& to, const CloneMap& clones) {
    for (std::size_t i = 0; i < N; ++i) CopyField(from[i], to[i], clones);
}

template <class T>
T FieldSource::As() const {
    T value{};
    ReadField(*this, value);
    return value;
}

template <class T, class Root>
template <class Value, class Class>
void Fields<T, Root>::Field(std::string_view name, Value Class::*member) {
    const auto valueIn = [member](const void* holder) -> Value& {
        return static_cast<T*>(static_cast<Root*>(const_cast<void*>(holder)))->*member;
    };
    mList.Add({name, [=](const FieldSource& source, void* holder) { ReadField(source, valueIn(holder)); },
               [=](const void* from, void* to, const CloneMap& clones) {
                   CopyField(std::as_const(valueIn(from)), valueIn(to), clones);
               }});
}

}  // namespace kw
