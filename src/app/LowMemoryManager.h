#pragma once

#include "engine/scene/Component.h"

namespace kw {

// Answers the platform's message "ReceivedMemoryWarning" to the app object by freeing what nothing uses.
class LowMemoryManager : public Component {
    KW_TYPE(LowMemoryManager, Component);

public:
    static void Load(SceneObject& appObject);

private:
    void ReceivedMemoryWarning();
};

}  // namespace kw
