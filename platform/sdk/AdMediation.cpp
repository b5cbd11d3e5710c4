/*
 * Plays the part of an ad service inside the process: loads, shows and their failures are decided
 * by a seeded random generator and reported through callbacks. Work is queued as timers, and Tick
 * runs those that are due, so results arrive from Tick and not from inside the load or show call.
 * A unit goes from loading to ready to showing and back to idle, and one fullscreen ad at a time
 * holds the showing slot. A shown ad is ended by the presenter's side through EndShow or Abandon,
 * or at once from the queued endings when there is no presenter. Banners are plain records outside
 * this cycle.
 */
#include "platform/sdk/AdMediation.h"

#include <algorithm>
#include <sstream>

#include "platform/engine/Log.h"

namespace sdk {

namespace {
std::unique_ptr<AdMediation>& SharedSlot() {
    static std::unique_ptr<AdMediation> slot;
    return slot;
}
}  // namespace

const char* AdFormatName(AdFormat format) {
    return format == AdFormat::Interstitial ? "interstitial" : "rewarded";
}

const char* AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Unspecified:
            return "Unspecified";
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::NetworkError:
            return "NetworkError";
        case AdErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case AdErrorCode::AdNotReady:
            return "AdNotReady";
        case AdErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case AdErrorCode::DisplayFailed:
            return "DisplayFailed";
    }
    return "Unspecified";
}

const char* AdEndingName(AdEnding ending) {
    switch (ending) {
        case AdEnding::Watched:
            return "watched";
        case AdEnding::Closed:
            return "closed";
        case AdEnding::Failed:
            return "failed";
    }
    return "watched";
}

std::optional<AdEnding> AdEndingFromName(const std::string& name) {
    for (AdEnding e : {AdEnding::Watched, AdEnding::Closed, AdEnding::Failed})
        if (name == AdEndingName(e)) return e;
    return std::nullopt;
}

AdMediation& AdMediation::Shared() {
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_unique<AdMediation>();
    return *slot;
}

// The next Shared() call builds a new instance with freshly loaded settings; references from
// earlier calls dangle after this.
void AdMediation::ResetShared() {
    SharedSlot().reset();
}

AdMediation::AdMediation() {
    SetSettings(AdMediationSettings::Load());
}

// Reseeding restarts the sequence of rolls. Loads already queued keep their due time but are
// judged by the new failure and fill rates.
void AdMediation::SetSettings(const AdMediationSettings& settings) {
    settings_ = settings;
    random_.seed(settings.seed);
}

// The result is at least 0 and below 1, so with the `<` tests a rate of 0 never hits and a rate of
// 1 always does.
double AdMediation::Roll() {
    // 24 bits of the generator: the same numbers on every standard library
    return static_cast<double>(random_() >> 8) / 16777216.0;
}

// The order number breaks ties, so timers due at the same moment fire in the order they were
// queued.
void AdMediation::At(double due, std::function<void()> fire) {
    timers_.push_back({due, nextOrder_++, std::move(fire)});
}

void AdMediation::Tick(double nowSeconds) {
    // A clock that went back belongs to a new run of the engine: the timers keep their delays.
    if (nowSeconds < now_) {
        // For example, a timer due at 103 when the clock drops from 100 to 0 becomes due at 3,
        // still three seconds away.
        for (Timer& t : timers_)
            t.due -= now_ - nowSeconds;
    }
    now_ = nowSeconds;
    for (;;) {
        // The search starts afresh after each timer because a callback may queue more; one it
        // queues for the current time fires within this same Tick.
        auto next =
            std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
                return a.due < b.due || (a.due == b.due && a.order < b.order);
            });
        if (next == timers_.end() || next->due > now_) return;
        // The callback is moved out and its timer erased before it runs, since it may add timers
        // and so invalidate the iterator.
        auto fire = std::move(next->fire);
        timers_.erase(next);
        fire();
    }
}

void AdMediation::Initialize(std::function<void()> onInitialized) {
    At(now_, [this, done = std::move(onInitialized)] {
        initialized_ = true;
        if (done) done();
    });
}

void AdMediation::SetInterstitialCallbacks(InterstitialCallbacks callbacks) {
    interstitial_ = std::move(callbacks);
}

void AdMediation::SetRewardedCallbacks(RewardedCallbacks callbacks) {
    rewarded_ = std::move(callbacks);
}

void AdMediation::LoadInterstitial(const std::string& unit) {
    Load(AdFormat::Interstitial, unit);
}

void AdMediation::LoadRewardedAd(const std::string& unit) {
    Load(AdFormat::Rewarded, unit);
}

bool AdMediation::IsInterstitialReady(const std::string& unit) const {
    return IsReady(AdFormat::Interstitial, unit);
}

bool AdMediation::IsRewardedAdReady(const std::string& unit) const {
    return IsReady(AdFormat::Rewarded, unit);
}

void AdMediation::ShowInterstitial(const std::string& unit) {
    Show(AdFormat::Interstitial, unit);
}

void AdMediation::ShowRewardedAd(const std::string& unit) {
    Show(AdFormat::Rewarded, unit);
}

// A load can finish before Initialize takes effect, but its unit counts as ready only afterwards,
// and only for the format it was loaded as.
bool AdMediation::IsReady(AdFormat format, const std::string& unit) const {
    auto it = units_.find(unit);
    return initialized_ && it != units_.end() && it->second.format == format &&
           it->second.state == UnitState::Ready;
}

void AdMediation::Load(AdFormat format, const std::string& unit) {
    Unit& u = units_[unit];
    // A repeated request is dropped without a callback of its own; the load under way still
    // reports once.
    if (u.state == UnitState::Loading || u.state == UnitState::Ready ||
        u.state == UnitState::Showing)
        return;
    u.format = format;
    u.state = UnitState::Loading;
    At(now_ + settings_.loadLatency, [this, format, unit] {
        // the rolls are made when the load ends, in this order, so a seed replays a run
        const bool networkFails = Roll() < settings_.loadFailureRate;
        // Drawn even when the network roll has failed, so every finished load uses up two numbers
        // and later results do not shift.
        const bool filled = Roll() < settings_.fillRate;
        if (networkFails) return LoadFailed(format, unit, AdErrorCode::NetworkError);
        if (!filled) return LoadFailed(format, unit, AdErrorCode::NoFill);
        units_[unit].state = UnitState::Ready;
        auto& cb = format == AdFormat::Interstitial ? interstitial_.loaded : rewarded_.loaded;
        if (cb) cb(unit);
    });
}

void AdMediation::LoadFailed(AdFormat format, const std::string& unit, AdErrorCode code) {
    // The unit is idle before the callback runs, so the handler may ask for another load straight
    // away.
    units_[unit].state = UnitState::Idle;
    auto& cb = format == AdFormat::Interstitial ? interstitial_.loadFailed : rewarded_.loadFailed;
    if (cb) cb(unit, code);
}

void AdMediation::DisplayFailed(AdFormat format, const std::string& unit, AdErrorCode code) {
    auto& cb =
        format == AdFormat::Interstitial ? interstitial_.displayFailed : rewarded_.displayFailed;
    if (cb) cb(unit, code);
}

// The checks run in order, and the display roll is drawn only for a ready unit with nothing else
// showing. A refused show therefore leaves the random sequence untouched unless it got as far as
// that roll.
void AdMediation::Show(AdFormat format, const std::string& unit) {
    AdErrorCode refusal = AdErrorCode::Unspecified;
    if (showing_)
        refusal = AdErrorCode::FullscreenAdAlreadyShowing;
    else if (!IsReady(format, unit))
        refusal = AdErrorCode::AdNotReady;
    else if (Roll() < settings_.displayFailureRate)
        refusal = AdErrorCode::DisplayFailed;
    if (refusal != AdErrorCode::Unspecified) {
        // a ready ad that failed to display is used up, as a real one is
        if (refusal == AdErrorCode::DisplayFailed) units_[unit].state = UnitState::Idle;
        At(now_, [this, format, unit, refusal] { DisplayFailed(format, unit, refusal); });
        return;
    }
    units_[unit].state = UnitState::Showing;
    const int id = nextShowId_++;
    // The slot is taken here and not when the timer fires, so a second show requested before the
    // next Tick is refused.
    showing_ = Showing{id, format, unit};
    At(now_, [this, id, format, unit] {
        auto& cb = format == AdFormat::Interstitial ? interstitial_.displayed : rewarded_.displayed;
        if (cb) cb(unit);
        // The displayed handler may itself have ended or abandoned this show, in which case
        // neither the presenter nor a queued ending may be used for it.
        if (!showing_ || showing_->id != id) return;
        if (presenter_) {
            presenter_(ShownAd{id, format, unit});
            return;
        }
        // Without a presenter, queued endings are used up from the front, one per show; once they
        // run out, an ad counts as watched.
        AdEnding ending = AdEnding::Watched;
        if (!endings_.empty()) {
            ending = endings_.front();
            endings_.erase(endings_.begin());
        }
        EndShow(id, ending);
    });
}

// An id that is no longer showing is ignored, so a late or repeated call cannot end a newer ad or
// pay a reward twice.
void AdMediation::EndShow(int id, AdEnding ending, bool clicked) {
    if (!showing_ || showing_->id != id) return;
    // Copied because the slot is cleared before the callbacks, which lets a handler load or show
    // the next ad at once.
    const Showing shown = *showing_;
    showing_.reset();
    units_[shown.unit].state = UnitState::Idle;
    if (ending == AdEnding::Failed)
        return DisplayFailed(shown.format, shown.unit, AdErrorCode::DisplayFailed);
    if (shown.format == AdFormat::Interstitial) {
        if (interstitial_.hidden) interstitial_.hidden(shown.unit);
        return;
    }
    // For a rewarded ad the order is clicked, reward, hidden, so the reward is already granted
    // when the hidden handler runs. Closing early skips only the reward.
    if (clicked && rewarded_.clicked) rewarded_.clicked(shown.unit);
    if (ending == AdEnding::Watched && rewarded_.receivedReward)
        rewarded_.receivedReward(shown.unit);
    if (rewarded_.hidden) rewarded_.hidden(shown.unit);
}

// Frees the slot and the unit without any callback, so the game hears neither hidden nor a failure
// for this show.
void AdMediation::Abandon(int id) {
    if (!showing_ || showing_->id != id) return;
    units_[showing_->unit].state = UnitState::Idle;
    showing_.reset();
}

void AdMediation::CreateBanner(const std::string& unit, const std::string& position) {
    banners_[unit].position = position;
}

void AdMediation::SetBannerBackgroundColor(const std::string& unit, engine::Color color) {
    banners_[unit].color = color;
}

// Does nothing for a unit without a record, whereas creating a banner or setting its colour adds
// one.
void AdMediation::ShowBanner(const std::string& unit) {
    auto it = banners_.find(unit);
    if (it != banners_.end()) it->second.showing = true;
}

void AdMediation::HideBanner(const std::string& unit) {
    auto it = banners_.find(unit);
    if (it != banners_.end()) it->second.showing = false;
}

bool AdMediation::IsBannerShowing(const std::string& unit) const {
    auto it = banners_.find(unit);
    return it != banners_.end() && it->second.showing;
}

std::vector<std::string> AdMediation::DebuggerLines() const {
    std::vector<std::string> lines;
    std::ostringstream s;
    s << "Ad mediation (local): " << (initialized_ ? "initialised" : "not initialised")
      << ", SDK key " << (HasSdkKey() ? "set" : "not set") << ", user consent "
      << (userConsent_ ? "given" : "refused") << "; fill rate " << settings_.fillRate
      << ", load latency " << settings_.loadLatency << " s, load failures "
      << settings_.loadFailureRate << ", display failures " << settings_.displayFailureRate
      << ", seed " << settings_.seed;
    lines.push_back(s.str());
    // Indexed by the numeric value of UnitState, so the names must stay in the order of that enum.
    static const char* kState[] = {"idle", "loading", "ready", "showing"};
    for (const auto& [unit, u] : units_)
        lines.push_back(std::string(AdFormatName(u.format)) + " unit '" + unit +
                        "': " + kState[static_cast<int>(u.state)]);
    for (const auto& [unit, b] : banners_)
        lines.push_back("banner unit '" + unit + "' at " + b.position + ": " +
                        (b.showing ? "shown" : "hidden"));
    return lines;
}

void AdMediation::ShowMediationDebugger() const {
    for (const std::string& line : DebuggerLines())
        engine::Log::Info(line);
}

}  // namespace sdk
