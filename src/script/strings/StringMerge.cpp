#include "script/strings/StringMerge.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string_view>

#include <fmt/format.h>

#include "script/binding/Converters.h"

namespace kw::LuaToCString {
namespace {

constexpr int kFirstValue = 2;

enum class MergeArg { Text, Decimal, UpperHex, LowerHex };

struct Place {
    int index = 0;
    MergeArg form = MergeArg::Text;
    int width = 0;
};

// One call of `merge`. Short results are built without an allocation.
class StringMergeHelper {
public:
    StringMergeHelper(lua_State* state, std::string_view format)
        : L(state), mFormat(format), mArguments(lua_gettop(L)) {}

    int Build() {
        while (mPosition < mFormat.size()) {
            const char c = mFormat[mPosition++];
            mErrorPosition = mPosition;
            if ((c != '{' && c != '}') || Skip(c)) {
                mText.push_back(c);
            } else if (c == '{') {
                AppendPlace(ReadPlace());
            } else {
                Fail("bad escape }");
            }
        }
        return Put(L, std::string_view(mText.data(), mText.size()));
    }

private:
    [[noreturn]] void Fail(std::string_view fault) const {
        throw ScriptError(fmt::format("string.merge error {} : {}", mErrorPosition, fault));
    }

    // Within a place, which must not run into the end of the format.
    char Peek() const {
        if (mPosition == mFormat.size()) Fail("not match }");
        return mFormat[mPosition];
    }

    bool Skip(char c) {
        const bool found = mFormat.substr(mPosition).starts_with(c);
        if (found) ++mPosition;
        return found;
    }

    // Saturates, a little short of the largest int so that an index can still be counted on from.
    int ReadNumber() {
        constexpr std::int64_t kLargest = std::numeric_limits<int>::max() - kFirstValue;
        std::int64_t value = 0;
        for (; Peek() >= '0' && Peek() <= '9'; ++mPosition) value = std::min(value * 10 + (Peek() - '0'), kLargest);
        return static_cast<int>(value);
    }

    MergeArg ReadForm() {
        if (Skip('D') || Skip('d')) return MergeArg::Decimal;
        if (Skip('X')) return MergeArg::UpperHex;
        if (Skip('x')) return MergeArg::LowerHex;
        Fail(mPosition == mFormat.size() ? "not match }" : "bad arg format");
    }

    Place ReadPlace() {
        if (Peek() == ':' || Peek() == '}') Fail("bad arg index");
        Place place{ReadNumber()};
        if (Skip('}')) return place;
        if (!Skip(':')) Fail("bad digit char");
        place.form = ReadForm();
        place.width = ReadNumber();
        if (!Skip('}')) Fail("bad digit char of size");
        return place;
    }

    void AppendPlace(const Place& place) {
        if (mArguments == kFirstValue && lua_istable(L, kFirstValue)) {
            lua_rawgeti(L, kFirstValue, place.index + 1);
            AppendArg(-1, place);
            lua_pop(L, 1);
        } else if (kFirstValue + place.index <= mArguments) {
            AppendArg(kFirstValue + place.index, place);
        }
    }

    void AppendArg(int index, const Place& place) {
        const auto out = std::back_inserter(mText);
        if (place.form == MergeArg::Text) {
            // From a copy, as a number that is read as text becomes text.
            lua_pushvalue(L, index);
            mText.append(Get<std::string_view>(L, -1));
            lua_pop(L, 1);
        } else if (place.form == MergeArg::Decimal) {
            const std::int64_t value = Get<int>(L, index);
            fmt::format_to(out, "{}{:0{}}", value < 0 ? "-" : "", std::abs(value), place.width);
        } else if (place.form == MergeArg::UpperHex) {
            fmt::format_to(out, "{:0{}X}", Get<std::uint32_t>(L, index), place.width);
        } else {
            fmt::format_to(out, "{:0{}x}", Get<std::uint32_t>(L, index), place.width);
        }
    }

    lua_State* L;
    std::string_view mFormat;
    int mArguments;
    std::size_t mPosition = 0;
    std::size_t mErrorPosition = 0;  // just behind the brace that is being read
    fmt::basic_memory_buffer<char, 4000> mText;
};

}  // namespace

int Merge(lua_State* L) {
    if (!IsArg(L, 1)) return 0;
    const auto format = Get<std::string_view>(L, 1);
    if (format.find_first_of("{}") != std::string_view::npos) return StringMergeHelper(L, format).Build();
    lua_settop(L, 1);
    return 1;
}

}  // namespace kw::LuaToCString
