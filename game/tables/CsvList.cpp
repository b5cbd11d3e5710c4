/*
 * Turns comma-separated text into number lists, all or nothing: one bad piece discards the whole
 * list. The Parse functions take the text as given, while the Read functions fetch it from the
 * settings store first and log a warning on failure. Both pairs share one template that cuts the
 * text and hands each piece to ParseNumber.
 */
#include "game/tables/CsvList.h"

#include <charconv>
#include <cmath>

#include "game/data/ConfigData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"

namespace TavrikBattle {

namespace {

using engine::text::Trim;

// std::from_chars never consults the locale; it takes a leading '-' but not a '+'.
template <class T>
bool ParseNumber(std::string_view piece, T& out) {
    std::string_view s = Trim(piece);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // Without this check "+-5" would lose its plus and be read as -5.
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = std::from_chars(s.data(), end, out, std::chars_format::general);
    else
        r = std::from_chars(s.data(), end, out, 10);
    // The whole piece must be used up, so "12abc" fails, and so does "3.5" when read as an int. A
    // value out of range is reported through ec.
    if (r.ec != std::errc() || r.ptr != end) return false;
    // from_chars accepts "inf" and "nan" as floating-point text, so they are turned away here.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(out)) return false;
    return true;
}

template <class T>
std::optional<std::vector<T>> Parse(std::string_view csv, std::string* badPiece) {
    std::vector<T> values;
    size_t start = 0;
    // Even an empty text yields one piece, which is empty and therefore bad. "1,2," fails at piece
    // 3 for the same reason.
    for (int index = 1;; ++index) {
        size_t comma = csv.find(',', start);
        std::string_view piece = csv.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        T value{};
        if (!ParseNumber(piece, value)) {
            if (badPiece) *badPiece = std::to_string(index) + " (\"" + std::string(piece) + "\")";
            return std::nullopt;
        }
        values.push_back(value);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return values;
}

template <class T>
std::optional<std::vector<T>> Read(ThirdParty::Config key) {
    const std::string csv = ThirdParty::ConfigData::GetValue<std::string>(key);
    // Tested before parsing, since Parse would report an empty text as a bad first piece and cause
    // a warning for a setting that is merely unset.
    if (csv.empty()) return std::nullopt;
    std::string bad;
    auto values = Parse<T>(csv, &bad);
    if (!values)
        engine::Log::Warning("Setting " + ThirdParty::ToString(key) + " ignored: piece " + bad +
                             " is not a number");
    return values;
}

}  // namespace

std::optional<std::vector<int>> CsvList::ParseInts(std::string_view csv, std::string* badPiece) {
    return Parse<int>(csv, badPiece);
}

std::optional<std::vector<float>> CsvList::ParseFloats(std::string_view csv,
                                                       std::string* badPiece) {
    return Parse<float>(csv, badPiece);
}

std::optional<std::vector<int>> CsvList::ReadInts(ThirdParty::Config key) {
    return Read<int>(key);
}

std::optional<std::vector<float>> CsvList::ReadFloats(ThirdParty::Config key) {
    return Read<float>(key);
}

}  // namespace TavrikBattle
