#pragma once

#include <string_view>
#include <vector>

namespace kw {

// Tuning values. They are read from the table "define" when the tables have loaded; scripts may change them later.
class GameDefine {
public:
    static inline int dragForce = 0;
    static inline int tapOffset = 0;
    static inline std::vector<float> clickSize;
    static inline int CoinsInit = 0;
    static inline int CoinsDaily = 0;
    static inline int CoinsAds = 0;
    static inline int LuckySpin = 0;
    static inline int radishSpin = 0;
    static inline int SuggestTimeSpin = 0;  // seconds without a touch before the board suggests a tap

    static void OnGameStart();

    // 0 for a missing row and for a value that is not a whole number.
    static int GetInt(int nId);

    // Empty for a missing row.
    static std::vector<float> GetFloatArray(int nId);

    // Numbers separated by '*'. A piece that is no number gives 0.
    static std::vector<float> ParseFloatArray(std::string_view text);

    static bool StringCompare(std::string_view a, std::string_view b) { return a == b; }
};

}  // namespace kw
