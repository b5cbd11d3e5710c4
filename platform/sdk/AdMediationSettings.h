#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Json.h"

namespace sdk {

// How the local ad mediation behaves: how long a load takes, how often it gets an ad, and how
// often loading or showing fails. Designers set them in content/settings/AdMediationSetting.json
// ({"fillRate":1,"loadLatency":0.5,"loadFailureRate":0,"displayFailureRate":0,"seed":1});
// `--ads` on the command line changes them for one run.
struct AdMediationSettings {
    static constexpr const char* kResourceName = "AdMediationSetting";

    double fillRate = 1.0;            // share of loads that get an ad (else "no fill")
    double loadLatency = 0.5;         // seconds of real time a load takes
    double loadFailureRate = 0.0;     // share of loads that fail with a network error
    double displayFailureRate = 0.0;  // share of shows that fail to display
    uint32_t seed = 1;                // the mediation's own random numbers, apart from the game's
    // The game's debug switch SkipReward as a run starts: rewarded requests succeed at once,
    // with no ad. The mediation itself does not read it.
    bool skipReward = false;

    // The asset's members over the built-in values; a member of the wrong kind or out of range
    // keeps the built-in value.
    static AdMediationSettings FromJson(const engine::Json& json);
    // The asset, or the built-in values when there is none.
    static AdMediationSettings Load();

    // "fill=0.5,latency=2,load-failure=0.1,display-failure=0.2,seed=7,skip-reward=1" over
    // these values.
    // Nothing when it applies, else what is wrong (and nothing is changed).
    std::optional<std::string> Apply(std::string_view pairs);
};

}  // namespace sdk
