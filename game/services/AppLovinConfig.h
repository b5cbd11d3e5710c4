#pragma once

#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Json.h"

namespace ThirdParty {

// The ad units of one platform.
struct AppLovinConfigDetail {
    std::string bannerAdUnitId;
    std::string bannerPosition = "BottomCenter";
    engine::Color bannerBackgroundColor = engine::Color::Black();
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;

    static AppLovinConfigDetail FromJson(const engine::Json& json);
};

// An advertising configuration of a build: the SDK key and the units of each platform. The
// desktop is not Android, so the iOS units answer, as on every platform but Android.
//
// content/settings/AppLovinConfig.json holds the two configurations of the model:
//   {"devConfig": {...}, "prodConfig": {"key": "", "ios": {"bannerAdUnitId": "...",
//    "bannerPosition": "BottomCenter", "bannerBackgroundColor": [0,0,0,1],
//    "interstitialAdUnitId": "...", "rewardedAdUnitId": "..."}, "android": {...}}}
// The key stays empty in the repository; a build sets TAVRIK_AD_SDK_KEY instead.
class AppLovinConfig {
public:
    static constexpr const char* kResourceName = "AppLovinConfig";
    static constexpr const char* kKeyVariable = "TAVRIK_AD_SDK_KEY";

    std::string key;
    AppLovinConfigDetail ios, android;

    const std::string& BannerAdUnitId() const { return Detail().bannerAdUnitId; }
    const std::string& BannerPosition() const { return Detail().bannerPosition; }
    engine::Color BannerBackgroundColor() const { return Detail().bannerBackgroundColor; }
    const std::string& InterstitialAdUnitId() const { return Detail().interstitialAdUnitId; }
    const std::string& RewardedAdUnitId() const { return Detail().rewardedAdUnitId; }

    static std::shared_ptr<AppLovinConfig> FromJson(const engine::Json& json);

private:
    const AppLovinConfigDetail& Detail() const;
};

}  // namespace ThirdParty
