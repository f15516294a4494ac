#include "script/strings/StringMerge.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "resources/memory/NativeMemory.h"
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

// The output of merges, in native memory: a first page that stays from one merge to the next, with room for the digits
// of a number behind it, and further pages while a result is long.
class MergeBuffer {
public:
    MergeBuffer() : mFirst(NativeMemory::Alloc(kPage + kDigits, NativeMemoryType::StringMerge)) { Reset(); }

    void Reset() {
        mPages.clear();
        mPosition = mFirst.get();
        mEnd = mPosition + kPage;
        mSize = 0;
    }

    void Append(std::string_view bytes) {
        while (!bytes.empty()) {
            if (mPosition == mEnd) CreateNewPage();
            const std::size_t count = std::min(bytes.size(), static_cast<std::size_t>(mEnd - mPosition));
            std::memcpy(mPosition, bytes.data(), count);
            mPosition += count;
            mSize += count;
            bytes.remove_prefix(count);
        }
    }

    // Formats into the room behind the first page, which no number outgrows.
    template <class... Values>
    void AppendFormatted(fmt::format_string<Values...> format, Values&&... values) {
        char* digits = mFirst.get() + kPage;
        const auto written = fmt::format_to_n(digits, kDigits, format, std::forward<Values>(values)...);
        Append({digits, std::min(written.size, kDigits)});
    }

    // A result that fits the first page is pushed from there.
    int Build(lua_State* L) const {
        if (mPages.empty()) return Put(L, std::string_view(mFirst.get(), mSize));
        const NativeMemory::Block whole = NativeMemory::Alloc(mSize, NativeMemoryType::StringMerge);
        std::memcpy(whole.get(), mFirst.get(), kPage);
        std::size_t copied = kPage;
        for (const NativeMemory::Block& page : mPages) {
            const std::size_t count = std::min(mSize - copied, kPage);
            std::memcpy(whole.get() + copied, page.get(), count);
            copied += count;
        }
        return Put(L, std::string_view(whole.get(), mSize));
    }

private:
    static constexpr std::size_t kPage = 4000;
    static constexpr std::size_t kDigits = 32;

    void CreateNewPage() {
        mPosition = mPages.emplace_back(NativeMemory::Alloc(kPage, NativeMemoryType::StringMerge)).get();
        mEnd = mPosition + kPage;
    }

    NativeMemory::Block mFirst;
    std::vector<NativeMemory::Block> mPages;
    char* mPosition = nullptr;
    char* mEnd = nullptr;
    std::size_t mSize = 0;
};

// Merges do not overlap: they run on the main thread and call no scripts.
MergeBuffer& SharedBuffer() {
    static MergeBuffer buffer;
    return buffer;
}

// One call of `merge`. It leaves the shared buffer without pages, however it ends.
class StringMergeHelper {
public:
    StringMergeHelper(lua_State* state, std::string_view format)
        : L(state), mFormat(format), mArguments(lua_gettop(L)), mText(SharedBuffer()) {
        mText.Reset();
    }
    StringMergeHelper(const StringMergeHelper&) = delete;
    StringMergeHelper& operator=(const StringMergeHelper&) = delete;
    ~StringMergeHelper() { mText.Reset(); }

    int Build() {
        while (mPosition < mFormat.size()) {
            const char c = mFormat[mPosition++];
            mErrorPosition = mPosition;
            if ((c != '{' && c != '}') || Skip(c)) {
                mText.Append({&c, 1});
            } else if (c == '{') {
                AppendPlace(ReadPlace());
            } else {
                Fail("bad escape }");
            }
        }
        return mText.Build(L);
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
        if (place.form == MergeArg::Text) {
            // From a copy, as a number that is read as text becomes text.
            lua_pushvalue(L, index);
            mText.Append(Get<std::string_view>(L, -1));
            lua_pop(L, 1);
            return;
        }
        if (place.form == MergeArg::Decimal) {
            const std::int64_t value = Get<int>(L, index);
            if (value < 0) mText.Append("-");
            AppendPadded(place.width, fmt::formatted_size("{}", std::abs(value)));
            mText.AppendFormatted("{}", std::abs(value));
        } else {
            const auto value = Get<std::uint32_t>(L, index);
            AppendPadded(place.width, fmt::formatted_size("{:x}", value));
            if (place.form == MergeArg::UpperHex) mText.AppendFormatted("{:X}", value);
            if (place.form == MergeArg::LowerHex) mText.AppendFormatted("{:x}", value);
        }
    }

    // The width counts digits, and may be far more than any number has.
    void AppendPadded(int width, std::size_t digits) {
        for (auto zeros = static_cast<std::size_t>(std::max(width, 0)); zeros > digits; --zeros) mText.Append("0");
    }

    lua_State* L;
    std::string_view mFormat;
    int mArguments;
    std::size_t mPosition = 0;
    std::size_t mErrorPosition = 0;  // just behind the brace that is being read
    MergeBuffer& mText;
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
