/*
 * OnGameStart looks up a fixed set of rows by id and parses their text into the static fields. A
 * row that is missing or cannot be parsed replaces the field's value with 0 or an empty list and
 * reports nothing.
 */
#include "resources/GameDefine.h"

#include "engine/core/Text.h"
#include "resources/tables/MBRows.h"

namespace kw {
namespace {

enum DefineId {
    kClickSize = 501,
    kCoinsInit = 502,
    kCoinsDaily = 503,
    kCoinsAds = 504,
    kTapOffset = 505,
    kDragForce = 506,
    kLuckySpin = 528,
    kRadishSpinSeconds = 529,
    kSuggestTimeSpin = 540,
};

}  // namespace

void GameDefine::OnGameStart() {
    clickSize = GetFloatArray(kClickSize);
    CoinsInit = GetInt(kCoinsInit);
    CoinsDaily = GetInt(kCoinsDaily);
    CoinsAds = GetInt(kCoinsAds);
    tapOffset = GetInt(kTapOffset);
    dragForce = GetInt(kDragForce);
    LuckySpin = GetInt(kLuckySpin);
    // The table holds seconds and the field milliseconds, so 3 becomes 3000. Unsigned arithmetic
    // makes a huge value wrap, where a signed overflow would be undefined.
    radishSpin = static_cast<int>(static_cast<unsigned>(GetInt(kRadishSpinSeconds)) * 1000);
    SuggestTimeSpin = GetInt(kSuggestTimeSpin);
}

int GameDefine::GetInt(int nId) {
    const MBDataDefine* row = MBDataDefine::Find(nId);
    return row ? ParseNumber<int>(row->value).value_or(0) : 0;
}

std::vector<float> GameDefine::GetFloatArray(int nId) {
    const MBDataDefine* row = MBDataDefine::Find(nId);
    return row ? ParseFloatArray(row->value) : std::vector<float>();
}

std::vector<float> GameDefine::ParseFloatArray(std::string_view text) {
    std::vector<float> values;
    // A bad piece keeps its place, so later values do not shift: "12*x*3" gives 12, 0 and 3.
    for (const std::string_view piece : Split(text, '*')) values.push_back(ParseNumber<float>(piece).value_or(0));
    return values;
}

}  // namespace kw
