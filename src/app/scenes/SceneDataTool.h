#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

// The requested scene, and what its index lists.
class SceneDataTool {
public:
    // The templates of each root, by file name.
    struct CFGINFO_T {
        std::vector<std::string> GUI;
        std::vector<std::string> GameNode;
    };

    static std::string ScenePath() { return "ScenesList/" + mNameId; }

    // False for an index that is missing or no JSON object. A root that it does not name keeps its earlier list. One
    // that names no template, from an update or the data folder, gives way to the app archive's own, if that names one.
    static bool LoadCFG(std::string_view file);

    static CFGINFO_T mInfo;
    static inline std::string mNameId;
    static inline std::int32_t mTickStart = 0;  // when the last load began
};

}  // namespace kw
