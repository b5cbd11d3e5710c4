/*
 * Reads comma-separated numbers into int or float lists, all or nothing: one bad piece rejects the
 * whole list. ReadInts and ReadFloats take the text from a setting, check each number against that
 * setting's rule and fall back to the built-in list. ParseInts and ParseFloats take the text
 * directly and apply no rule. An empty optional tells the caller to keep the values it has.
 */
#include "game/tables/CsvList.h"

#include <charconv>
#include <cmath>

#include "game/data/ConfigData.h"
#include "game/data/ConfigValueRule.h"
#include "game/data/DefaultValueAttribute.h"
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
        // Without this test "+-5" would lose its plus and pass as -5.
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = std::from_chars(s.data(), end, out, std::chars_format::general);
    else
        r = std::from_chars(s.data(), end, out, 10);
    // The whole piece must be used up: "12x" stops at the x and fails, as does "1.5" read as an
    // int. A number too large for T reports an error code and fails too.
    return r.ec == std::errc() && r.ptr == end;
}

// The piece's number, or why it is not one the list can take (nothing for `key` when no
// setting's rule applies).
template <class T>
std::string ReadPiece(std::string_view piece, std::optional<ThirdParty::Config> key, T& out) {
    if (!ParseNumber(piece, out)) return "is not a number";
    // from_chars accepts "inf" and "nan" as floating-point text, so they have to be turned away
    // here.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(out)) return "is not a finite number";
    if (!key) return {};
    return ThirdParty::ConfigValueRule::Check(*key, static_cast<double>(out),
                                              std::is_floating_point_v<T>);
}

// Pieces are counted from 1 for the message. An empty piece is an error, so "1,2," fails at piece
// 3 and an empty text fails at piece 1. badPiece may be null and is written only on failure.
template <class T>
std::optional<std::vector<T>> Parse(std::string_view csv, std::optional<ThirdParty::Config> key,
                                    std::string* badPiece) {
    std::vector<T> values;
    size_t start = 0;
    for (int index = 1;; ++index) {
        size_t comma = csv.find(',', start);
        // The last piece has no comma after it, so it runs to the end of the text.
        std::string_view piece = csv.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        T value{};
        const std::string why = ReadPiece(piece, key, value);
        if (!why.empty()) {
            if (badPiece)
                *badPiece = std::to_string(index) + " (\"" + std::string(piece) + "\") " + why;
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
    // An empty setting is not treated as a mistake: it gives no list and no warning.
    if (csv.empty()) return std::nullopt;
    std::string bad;
    if (auto values = Parse<T>(csv, key, &bad)) return values;
    // The built-in list is the designed one; a half-read list would leave a table of random
    // or stale values behind the typo.
    const auto builtIn = ThirdParty::DefaultValueAttribute::GetDefaultValue<std::string>(key);
    // The built-in text goes through the same parser and rule, so it can fail as well; the caller
    // then gets nullopt and the warning says the table keeps its own list.
    auto values = builtIn.empty() ? std::nullopt : Parse<T>(builtIn, key, nullptr);
    // bad holds the position, the text and the reason, as in: piece 2 ("x") is not a number.
    engine::Log::Warning(
        "Setting " + ThirdParty::ToString(key) + ": piece " + bad + "; " +
        (values ? "its built-in list is used instead" : "the table keeps its own list"));
    return values;
}

}  // namespace

std::optional<std::vector<int>> CsvList::ParseInts(std::string_view csv, std::string* badPiece) {
    return Parse<int>(csv, std::nullopt, badPiece);
}

std::optional<std::vector<float>> CsvList::ParseFloats(std::string_view csv,
                                                       std::string* badPiece) {
    return Parse<float>(csv, std::nullopt, badPiece);
}

std::optional<std::vector<int>> CsvList::ReadInts(ThirdParty::Config key) {
    return Read<int>(key);
}

std::optional<std::vector<float>> CsvList::ReadFloats(ThirdParty::Config key) {
    return Read<float>(key);
}

}  // namespace TavrikBattle
