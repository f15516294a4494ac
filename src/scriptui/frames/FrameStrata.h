#pragma once

#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

namespace kw {

class Panel;
class SceneObject;

// The base depth of a frame's panels. Scripts name a stratum as it is spelt here.
enum class FrameStrata : int {
    BACKGROUND = 1,
    LOW = 200,
    MEDIUM = 300,
    HIGH = 400,
    DIALOG = 500,
    TOOLTIP = 600,
    FULLSCREEN = 700,
};

template <>
inline constexpr EnumRange kEnumRange<FrameStrata>{1, 700};

// The panels that a frame had when it was created, with their authored depths and alphas. It layers them at
// stratum + authored depth + level, both of which start at 0.
class FrameStrataInt {
public:
    explicit FrameStrataInt(const SceneObject& frame);

    FrameStrata Strata() const { return mFrameStrata; }
    void SetStrata(FrameStrata strata);
    int Level() const { return mFrameLevel; }
    void SetLevel(int level);

    // Gives the panels their authored alphas, or makes them clear.
    void Transparency(bool visible) const;
    int GetWidgetsCount() const;

private:
    struct SavedPanel {
        Ref<Panel> panel;
        int depth;
        int alpha;  // of 255
    };

    void Transition() const;

    FrameStrata mFrameStrata{};
    int mFrameLevel = 0;
    std::vector<SavedPanel> mPanels;
};

}  // namespace kw
