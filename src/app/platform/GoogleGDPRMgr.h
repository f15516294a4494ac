#pragma once

#include "engine/scene/Component.h"

namespace kw {

// Asks the platform once whether the user is in the consent region. The bridge takes the answer.
class GoogleGDPRMgr : public Component {
    KW_TYPE(GoogleGDPRMgr, Component);

public:
    static void Init();
    static void ShowConsentForm();

protected:
    void Start() override;

private:
    static inline Ref<GoogleGDPRMgr> mInstance;
};

}  // namespace kw
