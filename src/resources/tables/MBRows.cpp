#include "resources/tables/MBRows.h"

#include <array>
#include <optional>

#include "engine/core/Text.h"
#include "engine/tween/Curve.h"
#include "foundation/FWDebugUtil.h"

namespace kw {
namespace {

std::optional<Curve::Key> ParseKey(std::string_view text) {
    const std::vector<std::string_view> pieces = Split(text, ',');
    std::array<float, 4> numbers{};
    if (pieces.size() < numbers.size()) return std::nullopt;
    for (size_t i = 0; i < numbers.size(); ++i) {
        const std::optional<float> number = ParseNumber<float>(pieces[i]);
        if (!number) return std::nullopt;
        numbers[i] = *number;
    }
    return Curve::Key{numbers[0], numbers[1], numbers[2], numbers[3]};
}

}  // namespace

const Curve& MBDataCurveList::GetCurve() const {
    if (mCurve) return *mCurve;

    std::vector<Curve::Key> keys;
    for (const std::string& text : Values) {
        if (const std::optional<Curve::Key> key = ParseKey(text)) {
            keys.push_back(*key);
        } else {
            FWDebugUtil::LogError("curve {0} has a bad key : {1}", id, Shorten(text));
        }
    }
    mCurve = std::make_shared<Curve>(std::move(keys));
    return *mCurve;
}

}  // namespace kw
