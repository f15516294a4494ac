#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace kw {

// Starts the analytics SDK and logs events through it. Until it is ready, events are dropped with a warning.
class GoogleFirebaseMgr : public Component {
    KW_TYPE(GoogleFirebaseMgr, Component);

public:
    static void Init();
    static void Release();

    // The members of a JSON object are the parameters, all as text.
    static void LogEvent(const std::string& event, const std::string& json);
    static void EventLevelUp(std::int64_t level, const std::string& character);

protected:
    void Start() override;

private:
    static void InitializeAnalytics();
    static bool CheckReady();

    static inline Ref<GoogleFirebaseMgr> mInstance;
    static inline bool firebaseInitialized = false;
};

}  // namespace kw
