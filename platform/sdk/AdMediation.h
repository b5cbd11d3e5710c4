#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/sdk/AdMediationSettings.h"

namespace sdk {

enum class AdFormat { Interstitial, Rewarded };
enum class AdErrorCode {
    Unspecified,
    NoFill,
    NetworkError,
    NetworkTimeout,
    AdNotReady,
    FullscreenAdAlreadyShowing,
    DisplayFailed,
};
// How a shown ad ends: watched to the end, closed early, or it failed to display.
enum class AdEnding { Watched, Closed, Failed };

const char* AdFormatName(AdFormat format);      // "interstitial", "rewarded"
const char* AdErrorCodeName(AdErrorCode code);  // "NoFill", ...
const char* AdEndingName(AdEnding ending);      // "watched", "closed", "failed"
std::optional<AdEnding> AdEndingFromName(const std::string& name);

struct InterstitialCallbacks {
    std::function<void(const std::string&unit)> loaded, displayed, hidden;
    std::function<void(const std::string&unit, AdErrorCode)> loadFailed, displayFailed;
};

struct RewardedCallbacks {
    std::function<void(const std::string&unit)> loaded, displayed, clicked, hidden, receivedReward;
    std::function<void(const std::string&unit, AdErrorCode)> loadFailed, displayFailed;
};

// An ad on screen, handed to the presenter.
struct ShownAd {
    int id = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
};

// A local ad mediation with the operations and callbacks of a mediation SDK: ads load after a
// latency, get filled or not, fail to load or to display at the configured rates
// (AdMediationSettings), and are shown through a presenter (the game's ad display: a card in
// the window, scripted endings headless) that ends each show; without one a shown ad ends at
// the next tick as queued (QueueEnding; watched when nothing is queued). Timers run on the real
// clock handed to Tick, so ads load while the game's time scale is 0. Every callback runs on
// the main thread: inside Tick, or inside the presenter's EndShow.
class AdMediation {
public:
    static AdMediation& Shared();
    static void ResetShared();

    AdMediation();

    void SetSettings(const AdMediationSettings& settings);
    const AdMediationSettings& Settings() const { return settings_; }

    // The key is kept, never shown: the debugger only says whether one is set.
    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    bool HasSdkKey() const { return !sdkKey_.empty(); }
    void Initialize(std::function<void()> onInitialized);
    bool IsInitialized() const { return initialized_; }
    // The player's consent to personalised ads, as the consent screen recorded it (the
    // debugger shows it; a local mediation has nothing to personalise).
    void SetHasUserConsent(bool consent) { userConsent_ = consent; }
    bool HasUserConsent() const { return userConsent_; }

    void SetInterstitialCallbacks(InterstitialCallbacks callbacks);
    void SetRewardedCallbacks(RewardedCallbacks callbacks);

    void LoadInterstitial(const std::string& unit);
    bool IsInterstitialReady(const std::string& unit) const;
    void ShowInterstitial(const std::string& unit);
    void LoadRewardedAd(const std::string& unit);
    bool IsRewardedAdReady(const std::string& unit) const;
    void ShowRewardedAd(const std::string& unit);

    void CreateBanner(const std::string& unit, const std::string& position);
    void SetBannerBackgroundColor(const std::string& unit, engine::Color color);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    bool IsBannerShowing(const std::string& unit) const;

    // What the mediation debugger shows: settings and the state of every unit.
    std::vector<std::string> DebuggerLines() const;
    // Writes DebuggerLines to the log.
    void ShowMediationDebugger() const;

    using Presenter = std::function<void(const ShownAd&)>;
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    void QueueEnding(AdEnding ending) { endings_.push_back(ending); }
    // The presenter's answer for a shown ad; `clicked` reports a click first.
    void EndShow(int id, AdEnding ending, bool clicked = false);
    // The presenter went away with the ad on screen (the game closed): the ad is gone, and no
    // callback tells of it.
    void Abandon(int id);
    bool IsShowing() const { return showing_.has_value(); }

    // Runs the timers due by `nowSeconds` (the real clock, by the service system each frame).
    void Tick(double nowSeconds);
    double Now() const { return now_; }

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        UnitState state = UnitState::Idle;
    };
    struct Banner {
        std::string position;
        engine::Color color;
        bool showing = false;
    };
    struct Timer {
        double due;
        long order;
        std::function<void()> fire;
    };

    void At(double due, std::function<void()> fire);
    void Load(AdFormat format, const std::string& unit);
    void Show(AdFormat format, const std::string& unit);
    void LoadFailed(AdFormat format, const std::string& unit, AdErrorCode code);
    void DisplayFailed(AdFormat format, const std::string& unit, AdErrorCode code);
    bool IsReady(AdFormat format, const std::string& unit) const;
    double Roll();

    AdMediationSettings settings_;
    std::mt19937 random_;
    std::string sdkKey_;
    bool initialized_ = false;
    bool userConsent_ = true;
    InterstitialCallbacks interstitial_;
    RewardedCallbacks rewarded_;
    std::map<std::string, Unit> units_;
    std::map<std::string, Banner> banners_;
    Presenter presenter_;
    std::vector<AdEnding> endings_;
    struct Showing {
        int id;
        AdFormat format;
        std::string unit;
    };
    std::optional<Showing> showing_;
    int nextShowId_ = 1;
    std::vector<Timer> timers_;
    long nextOrder_ = 0;
    double now_ = 0;
};

}  // namespace sdk
