#pragma once

#include <functional>
#include <string>

#include "platform/rx/Subscription.h"

namespace ThirdParty {

// One rewarded ad asked of the service manager, waiting for its outcome: the rewarded result
// (true: the reward was earned; false: no ad could be shown, or it failed to display) or,
// for a video closed before the reward, the close. It listens only while it waits, and tells
// the ad trace how the request ended. The ad front and the match controller's own path both
// wait this way.
class RewardedRequest {
public:
    using ResultCallback = std::function<void(bool earned)>;
    using ClosedCallback = std::function<void()>;

    RewardedRequest() = default;
    ~RewardedRequest() { Cancel(); }
    RewardedRequest(const RewardedRequest&) = delete;
    RewardedRequest& operator=(const RewardedRequest&) = delete;

    // Asks for the ad; a request still waiting is forgotten (its callbacks are not called).
    // Either callback may be empty.
    void Show(const std::string& placement, ResultCallback onResult, ClosedCallback onClosed = {});
    bool Pending() const { return result_.Active(); }
    // Stops waiting; no callback is called.
    void Cancel();

private:
    void OnResult(bool earned);
    void OnClosed();

    std::string placement_;
    ResultCallback onResult_;
    ClosedCallback onClosed_;
    rx::Subscription result_, dismissed_;
    bool requesting_ = false;  // inside the service manager's call: an answer now is at once
};

}  // namespace ThirdParty
