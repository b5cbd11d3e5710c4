#pragma once

#include "platform/engine/Component.h"

namespace ThirdParty {

// Starts the social SDK and reports the app's activation to it.
class FacebookController final : public engine::Component {
public:
    bool isAdvertiserTrackingEnabled = false;  // designer-set; nothing reads it

    void Initialize();
    bool IsInitialized() const;
    void SetAdvertiserTrackingEnabled(bool value) { (void)value; }

    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace ThirdParty
