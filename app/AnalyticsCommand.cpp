/*
 * Lists the stored analytics events of a data folder as a table, as a JSON array, or as an export
 * file of JSON lines. RunAnalytics first turns the --since text into a time with ParseSince, so a
 * bad time ends the run before the store is touched, then reads the store with that time as a
 * filter and passes the events to one output. An export takes precedence over --json, and --json
 * over the table. Times travel as microseconds since 1970 and become local time when printed. The
 * result is the exit code: 0 for success, 1 for a file problem, 2 for a bad argument.
 */
#include "app/AnalyticsCommand.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sdk/AnalyticsStore.h"

namespace tavrik {

namespace {

using Json = nlohmann::ordered_json;

std::tm LocalTime(int64_t micros) {
    std::time_t t = static_cast<std::time_t>(micros / 1000000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// LocalTime works in whole seconds, so the milliseconds are taken from the raw value:
// 1700000000123456 / 1000 is 1700000000123, and % 1000 leaves 123.
std::string TimeText(int64_t micros) {
    std::tm tm = LocalTime(micros);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(micros / 1000 % 1000));
    return buf;
}

// Keeps the stored type, so a number stays a JSON number and text becomes a JSON string. A new
// alternative in Value needs its own branch here and in ExportLine, as the last std::get throws
// for anything but a string.
Json ParamValue(const sdk::AnalyticsParameter::Value& v) {
    if (auto* n = std::get_if<int64_t>(&v)) return *n;
    if (auto* d = std::get_if<double>(&v)) return *d;
    return std::get<std::string>(v);
}

// The warehouse's own layout of one event.
Json ExportLine(const sdk::AnalyticsEvent& e, const std::string& installId) {
    std::tm tm = LocalTime(e.timestampMicros);
    char date[32];
    std::snprintf(date, sizeof date, "%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    Json params = Json::array();
    // Wraps a value under a key that names its type: a "level" of 3 becomes
    // {"key":"level","value":{"int_value":3}}.
    auto add = [&](const std::string& key, const sdk::AnalyticsParameter::Value& v) {
        Json value = Json::object();
        if (auto* n = std::get_if<int64_t>(&v))
            value["int_value"] = *n;
        else if (auto* d = std::get_if<double>(&v))
            value["double_value"] = *d;
        else
            value["string_value"] = std::get<std::string>(v);
        params.push_back(Json{{"key", key}, {"value", value}});
    };
    for (const auto& p : e.params)
        add(p.name, p.value);
    // The session id is a field of the event, not one of its params, so it is appended after them
    // as one more entry.
    add("ga_session_id", e.sessionId);
    Json line;
    // An ordered_json writes its keys in the order of these assignments, so moving a line changes
    // the exported text.
    line["event_date"] = date;
    line["event_timestamp"] = e.timestampMicros;
    line["event_name"] = e.name;
    line["event_params"] = params;
    line["user_pseudo_id"] = installId;
    line["platform"] = "LINUX";
    return line;
}

}  // namespace

std::optional<int64_t> ParseSince(const std::string& text, std::time_t now) {
    if (text.empty()) return std::nullopt;
    const char unit = text.back();
    const std::string number = text.substr(0, text.size() - 1);
    int64_t n = 0;
    auto [p, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
    // An age needs digits right up to the unit. "2024-01-31" fails here because parsing stops at
    // the first dash, and "-5m" because of n >= 0; both go on to the date form, which refuses
    // "-5m".
    if (!number.empty() && ec == std::errc() && p == number.data() + number.size() && n >= 0) {
        int64_t seconds = unit == 's'   ? 1
                          : unit == 'm' ? 60
                          : unit == 'h' ? 3600
                          : unit == 'd' ? 86400
                                        : 0;
        // "30m" gives n = 30 and seconds = 60, so the result is now less 1800 seconds, in
        // microseconds. An unknown unit leaves seconds at 0 and the text is tried as a date.
        if (seconds) return (static_cast<int64_t>(now) - n * seconds) * 1000000;
    }
    std::tm tm{};
    int used = 0;
    // %n stores how many characters were read and does not count towards the result, hence 3 for
    // four conversions.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &used) !=
        3)
        return std::nullopt;
    if (static_cast<size_t>(used) != text.size()) {
        int more = 0;
        const char* rest = text.c_str() + used;
        if (std::sscanf(rest, "T%2d:%2d%n", &tm.tm_hour, &tm.tm_min, &more) != 2)
            return std::nullopt;
        rest += more;
        if (*rest) {
            // For "T19:05:09" the first scan reads 6 characters and leaves ":09". After the
            // seconds, rest[more] must be the terminator, so trailing text is refused.
            if (std::sscanf(rest, ":%2d%n", &tm.tm_sec, &more) != 1 || rest[more])
                return std::nullopt;
        }
    }
    if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
        tm.tm_min > 59 || tm.tm_sec > 60)
        return std::nullopt;
    // tm counts years from 1900 and months from 0, so 2024-01 becomes 124 and 0. The range checks
    // above rely on the month still being 1 to 12. The -1 lets mktime work out whether daylight
    // saving applies.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == -1) return std::nullopt;
    return static_cast<int64_t>(t) * 1000000;
}

int RunAnalytics(const AppOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<int64_t> since;
    if (!options.since.empty()) {
        since = ParseSince(options.since, std::time(nullptr));
        if (!since) {
            err << "tavrik analytics: --since: '" << options.since
                << "' is no time (2024-01-31, 2024-01-31T19:05[:09], or an age: 90s, 30m, 2h, "
                   "7d)\n";
            return 2;
        }
    }
    const std::filesystem::path dir =
        options.dataDir.empty() ? prefs::DefaultDataDir() : std::filesystem::path(options.dataDir);
    const std::filesystem::path file = dir / sdk::AnalyticsStore::kFileName;

    sdk::AnalyticsStore::Contents contents;
    std::error_code ec;
    // An absent store is not an error: contents stays empty, and the run ends with an empty
    // export, [] or the "No analytics events" line.
    if (std::filesystem::exists(file, ec)) {
        auto read = sdk::AnalyticsStore::ReadFile(file, since);
        if (auto* why = std::get_if<std::string>(&read)) {
            err << "tavrik analytics: " << *why << "\n";
            return 1;
        }
        contents = std::get<sdk::AnalyticsStore::Contents>(std::move(read));
    }

    if (!options.exportFile.empty()) {
        std::ofstream f(options.exportFile, std::ios::trunc);
        if (!f) {
            err << "tavrik analytics: " << options.exportFile << ": cannot be written\n";
            return 1;
        }
        for (const auto& e : contents.events)
            f << ExportLine(e, contents.installId).dump() << "\n";
        // Closing flushes what is still buffered, so a write that fails late, on a full disk for
        // instance, shows in the check below before success is reported.
        f.close();
        if (!f) {
            err << "tavrik analytics: " << options.exportFile
                << ": the export was not written whole\n";
            return 1;
        }
        out << contents.events.size() << " events written to " << options.exportFile << "\n";
        return 0;
    }

    if (options.json) {
        // Starting from an array makes an empty store print [], where a default Json would print
        // null.
        Json list = Json::array();
        for (const auto& e : contents.events) {
            Json o;
            o["analytics"] = e.name;
            Json params = Json::object();
            for (const auto& p : e.params)
                params[p.name] = ParamValue(p.value);
            o["params"] = params;
            o["timestamp_us"] = e.timestampMicros;
            o["session_id"] = e.sessionId;
            list.push_back(std::move(o));
        }
        out << list.dump(2) << "\n";
        return 0;
    }

    if (contents.events.empty()) {
        out << "No analytics events" << (since ? " since then" : "") << " in " << file.string()
            << "\n";
        return 0;
    }
    for (const auto& e : contents.events) {
        out << TimeText(e.timestampMicros) << "  " << e.name;
        // dump() puts text values in quotes and leaves numbers bare, as in level=3 name="x".
        for (const auto& p : e.params)
            out << "  " << p.name << "=" << ParamValue(p.value).dump();
        out << "\n";
    }
    return 0;
}

}  // namespace tavrik
