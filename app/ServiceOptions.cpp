/*
 * Applies the service options of the command line to the shared ad mediation and remote
 * configuration, and looks after those services while a run goes on and when it ends.
 * UseServiceOptions belongs before the game starts, SettleHeadlessServices before each headless
 * frame, and CloseServices at the end.
 */
#include "app/ServiceOptions.h"

#include <variant>

#include "platform/sdk/AdMediation.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/ApplicationFocus.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/UrlOpener.h"

namespace tavrik {

bool UseServiceOptions(const AppOptions& options, std::string* error) {
    if (!options.ads.empty()) {
        // The options are applied to a copy, so a rejected value leaves the shared settings as
        // they were.
        sdk::AdMediationSettings ads = sdk::AdMediation::Shared().Settings();
        if (auto why = ads.Apply(options.ads)) {
            if (error) *error = "--ads: " + *why;
            return false;
        }
        sdk::AdMediation::Shared().SetSettings(ads);
    }
    const std::string& source = options.remoteConfig;
    if (source.empty()) return true;
    if (auto why = sdk::RemoteConfig::CheckSource(source)) {
        if (error) *error = "--remote-config: " + *why;
        return false;
    }
    // A file is loaded here only to refuse a bad one before the run; the document itself is
    // dropped and just the source is kept.
    if (!sdk::RemoteConfig::IsUrl(source)) {
        auto doc =
            sdk::RemoteConfig::FetchDocument(source, sdk::RemoteConfig::kDefaultTimeoutSeconds);
        if (auto* e = std::get_if<sdk::FetchError>(&doc)) {
            if (error) *error = "--remote-config " + source + ": " + e->message;
            return false;
        }
    }
    sdk::RemoteConfig::Shared().SetSource(source);
    return true;
}

void SettleHeadlessServices() {
    // a headless run checks and logs the links it would open, and starts no browser
    static bool noBrowser = false;
    if (!noBrowser) {
        sdk::UrlOpener::SetOpener("");
        noBrowser = true;
    }
    sdk::RemoteConfig& remote = sdk::RemoteConfig::Shared();
    // The limit is one second above the fetch's own time-out: with a time-out of 10 the wait is
    // given 11.
    if (remote.FetchInFlight()) remote.WaitForFetch(remote.Timeout() + 1.0);
}

void CloseServices() {
    // The focus goes first, so that any event queued by losing it is still covered by the flush.
    sdk::ApplicationFocus::Set(false);
    sdk::Analytics::Flush();
}

}  // namespace tavrik
