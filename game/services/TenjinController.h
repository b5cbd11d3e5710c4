#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "game/services/TenjinConfig.h"
#include "platform/engine/Component.h"

namespace ThirdParty {

class FacebookController;

// Connects the attribution SDK with the key of the build's configuration.
class TenjinController final : public engine::Component {
public:
    static constexpr int ConversionValueMax = 63;
    static constexpr const char* kSessionExpireKey = "TenjinSessionExpireDatetime";
    static constexpr const char* kSessionCountKey = "TenjinSessionCount";

    std::shared_ptr<TenjinConfig> devConfig, prodConfig;
    std::shared_ptr<TenjinConfig> config;  // the one in use: dev in a debug build

    // The argument is not used.
    void Initialize(FacebookController* facebook);

    // When the attribution session expires: stored as text under
    // "TenjinSessionExpireDatetime"; a day from now (stored and flushed) when nothing is.
    std::chrono::system_clock::time_point sessionExpireDateTime() const;
    // The session count under "TenjinSessionCount" (1 when nothing is stored). A count of 64
    // or more is not stored, so it never passes ConversionValueMax.
    int sessionCount() const;
    void setSessionCount(int count);

    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace ThirdParty
