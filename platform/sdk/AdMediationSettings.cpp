/*
 * Reads the ad mediation's tuning values from a JSON resource or from comma-separated KEY=VALUE
 * text, and checks numbers against their ranges. The two paths treat bad input differently:
 * FromJson passes over a bad member and keeps the default, while Apply stops at the first bad pair
 * and changes nothing. Both use IsShare and IsSeconds, so they accept the same shares and
 * latencies.
 */
#include "platform/sdk/AdMediationSettings.h"

#include <charconv>
#include <cmath>

#include "platform/engine/Resources.h"

namespace sdk {

namespace {

bool IsShare(double v) {
    return std::isfinite(v) && v >= 0 && v <= 1;
}

bool IsSeconds(double v) {
    return std::isfinite(v) && v >= 0 && v <= 3600;
}

// `field` must already hold its default, because every rejected case simply leaves it alone. With
// loadLatency at 0.5, a member of -1 or "2" still gives 0.5.
void Read(const engine::Json& json, const char* key, double& field, bool (*valid)(double)) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_number()) return;
    double v = it->get<double>();
    if (valid(v)) field = v;
}

}  // namespace

AdMediationSettings AdMediationSettings::FromJson(const engine::Json& json) {
    AdMediationSettings s;
    if (!json.is_object()) return s;
    Read(json, "fillRate", s.fillRate, IsShare);
    Read(json, "loadLatency", s.loadLatency, IsSeconds);
    Read(json, "loadFailureRate", s.loadFailureRate, IsShare);
    Read(json, "displayFailureRate", s.displayFailureRate, IsShare);
    if (auto skip = json.find("skipReward"); skip != json.end() && skip->is_boolean())
        s.skipReward = skip->get<bool>();
    auto seed = json.find("seed");
    // A negative or fractional seed is not an unsigned JSON number, so it leaves the default in
    // place.
    if (seed != json.end() && seed->is_number_unsigned()) s.seed = seed->get<uint32_t>();
    return s;
}

AdMediationSettings AdMediationSettings::Load() {
    if (!engine::Resources::FindFile(kResourceName)) return {};
    auto json = engine::Resources::LoadJson(kResourceName);
    return json ? FromJson(*json) : AdMediationSettings{};
}

std::optional<std::string> AdMediationSettings::Apply(std::string_view pairs) {
    // Pairs are collected in a copy, so an error in the third pair also discards the first two.
    AdMediationSettings next = *this;
    while (!pairs.empty()) {
        auto comma = pairs.find(',');
        std::string_view item = pairs.substr(0, comma);
        // Text without a further comma empties `pairs` and ends the loop. A trailing comma does
        // the same, but an empty item between two commas fails for lack of '='.
        pairs = comma == std::string_view::npos ? std::string_view() : pairs.substr(comma + 1);
        auto eq = item.find('=');
        if (eq == std::string_view::npos)
            return "expected KEY=VALUE, got '" + std::string(item) + "'";
        std::string key(item.substr(0, eq));
        std::string text(item.substr(eq + 1));
        double v = 0;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The number must use up the whole text: "0.5x" parses as 0.5 but stops at the x, so it is
        // refused.
        if (text.empty() || ec != std::errc() || p != text.data() + text.size())
            return key + ": '" + text + "' is not a number";
        if (key == "fill" || key == "load-failure" || key == "display-failure") {
            if (!IsShare(v)) return key + ": " + text + " is not a share between 0 and 1";
            (key == "fill"           ? next.fillRate
             : key == "load-failure" ? next.loadFailureRate
                                     : next.displayFailureRate) = v;
        } else if (key == "latency") {
            if (!IsSeconds(v)) return key + ": " + text + " is not seconds between 0 and 3600";
            next.loadLatency = v;
        } else if (key == "skip-reward") {
            if (v != 0 && v != 1) return key + ": " + text + " is not 0 or 1";
            next.skipReward = v == 1;
        } else if (key == "seed") {
            // NaN passes both range comparisons but differs from its own floor, so the last test
            // catches it before the cast.
            if (v < 0 || v > 4294967295.0 || v != std::floor(v))
                return key + ": " + text + " is not a whole number >= 0";
            next.seed = static_cast<uint32_t>(v);
        } else {
            return "no ad setting is called '" + key +
                   "' (fill, latency, load-failure, display-failure, seed, skip-reward)";
        }
    }
    *this = next;
    return std::nullopt;
}

}  // namespace sdk
