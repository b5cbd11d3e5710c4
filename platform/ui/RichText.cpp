/*
 * Splits marked-up text into runs, each a stretch of text in one style or a single sprite. Parse
 * finds candidate tags between angle brackets and offers each to Parser::Tag with the plain text
 * before it. Tag either adds that text and applies the tag, or refuses and changes nothing, so the
 * characters stay as written. Open colours and sizes are stacks, bold and italic are counters, and
 * Styled copies their current state into each new run.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>
#include "platform/engine/Text.h"

namespace ui {

namespace {

using engine::text::ToLower;
using engine::text::Trim;

// Sprite sheets are small; an index past this is a typo, not a sprite.
constexpr int kMaxSpriteIndex = 99999;
// Limits the absolute form of a size only; ParseSize has a separate limit for percentages.
constexpr float kMaxTextSize = 1000.0f;

// Removes one pair of matching quotes. A lone quote or a mismatched pair is left in place, and so
// fails in the number and colour parsers.
std::string_view Unquote(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

bool ParseInt(std::string_view s, int& out) {
    s = Unquote(Trim(s));
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word must be used up, so "12px" is refused. By then out already holds 12, so
    // callers must not use it after a false result.
    return ec == std::errc() && end == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
    s = Unquote(Trim(s));
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also accepts "inf" and "nan", which would slip through or upset the range checks
    // in ParseSize.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // std::tolower is undefined for negative values other than EOF, so a char from a multi-byte
    // character has to pass through unsigned char.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "key=value" words of a tag, split at white space.
std::vector<std::pair<std::string, std::string_view>> Attributes(std::string_view tag) {
    // Keys are lower-cased; values keep their case and quotes and are views into the tag's
    // characters, so they must not outlive the text. A word without '=' gets an empty value.
    std::vector<std::pair<std::string, std::string_view>> out;
    size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && engine::text::IsSpace(tag[i]))
            ++i;
        size_t start = i;
        while (i < tag.size() && !engine::text::IsSpace(tag[i]))
            ++i;
        if (start == i) break;
        std::string_view word = tag.substr(start, i - start);
        size_t eq = word.find('=');
        if (eq == std::string_view::npos)
            out.emplace_back(ToLower(word), std::string_view{});
        else
            out.emplace_back(ToLower(word.substr(0, eq)), word.substr(eq + 1));
    }
    return out;
}

// Leaves out the sprite fields, as Text compares a run only after checking that it is a text run.
bool SameStyle(const RichText::Run& a, const RichText::Run& b) {
    return a.hasColor == b.hasColor && a.color == b.color && a.bold == b.bold &&
           a.italic == b.italic && a.size == b.size && a.sizeScale == b.sizeScale;
}

class Parser {
public:
    std::vector<RichText::Run> runs;

    void Text(std::string_view s) {
        if (s.empty()) return;
        RichText::Run r = Styled();
        // Joins equal neighbours, so tags without effect do not split the text: "a<b></b>b" gives
        // one run, "ab".
        if (!runs.empty() && runs.back().kind == RichText::Run::Kind::Text &&
            SameStyle(runs.back(), r)) {
            runs.back().text.append(s);
            return;
        }
        r.text.assign(s);
        runs.push_back(std::move(r));
    }

    // True when the tag was understood; then `before` (the plain text since the last tag) is
    // added in the style open before the tag, and the tag applied.
    bool Tag(std::string_view tag, std::string_view before) {
        // "< b >" is a comparison in a sentence, not a tag
        if (tag.empty() || engine::text::IsSpace(tag.front())) return false;
        const std::string lower = ToLower(Trim(tag));
        // Each accepted tag ends here, after its values have been checked. Adding `before` and
        // then refusing the tag would make Parse add the same text twice.
        auto apply = [&](auto&& change) {
            Text(before);
            change();
            return true;
        };
        if (lower == "b") return apply([&] { ++bold_; });
        // Counting keeps text bold until the outermost close tag, and stopping at 0 keeps a stray
        // close tag from cancelling a later open one.
        if (lower == "/b") return apply([&] { bold_ = std::max(0, bold_ - 1); });
        if (lower == "i") return apply([&] { ++italic_; });
        if (lower == "/i") return apply([&] { italic_ = std::max(0, italic_ - 1); });
        if (lower == "br" || lower == "br/") return apply([&] { Text("\n"); });
        if (lower == "/color")
            return apply([&] {
                // A close tag with nothing open is still accepted, so it disappears from the text.
                if (!colors_.empty()) colors_.pop_back();
            });
        if (lower == "/size")
            return apply([&] {
                if (!sizes_.empty()) sizes_.pop_back();
            });
        // Reads the tag as written, not `lower`, so that values keep their case.
        const auto attrs = Attributes(Trim(tag));
        if (attrs.empty()) return false;
        const std::string& name = attrs.front().first;
        if (name == "sprite") {
            RichText::Run sprite;
            if (!SpriteRun(attrs, sprite)) return false;
            return apply([&] { runs.push_back(std::move(sprite)); });
        }
        // Only sprite takes further attributes; "<color=red x>" stays plain text.
        if (attrs.size() != 1) return false;
        if (name == "color") {
            engine::Color c;
            if (!RichText::ParseColor(attrs.front().second, c)) return false;
            return apply([&] { colors_.push_back(c); });
        }
        if (name == "size") {
            std::pair<float, float> size;
            if (!ParseSize(attrs.front().second, size)) return false;
            return apply([&] { sizes_.push_back(size); });
        }
        return false;
    }

private:
    RichText::Run Styled() const {
        // The innermost tag wins and sizes do not multiply: 50% inside 200% gives a scale of 0.5.
        RichText::Run r;
        if (!colors_.empty()) {
            r.hasColor = true;
            r.color = colors_.back();
        }
        r.bold = bold_ > 0;
        r.italic = italic_ > 0;
        if (!sizes_.empty()) {
            r.size = sizes_.back().first;
            r.sizeScale = sizes_.back().second;
        }
        return r;
    }

    bool SpriteRun(const std::vector<std::pair<std::string, std::string_view>>& attrs,
                   RichText::Run& r) const {
        int index = -1;
        bool haveColor = false, tint = false;
        engine::Color color;
        for (size_t k = 0; k < attrs.size(); ++k) {
            const auto& [key, value] = attrs[k];
            // Accepts both "sprite=3" and "sprite index=3". With both given, the later one counts,
            // so "sprite=3 index=5" shows sprite 5.
            if (k == 0 ? key == "sprite" && !value.empty() : key == "index") {
                if (!ParseInt(value, index)) return false;
            } else if (k == 0) {
                continue;  // a bare "sprite" word; the index comes as an attribute
            } else if (key == "color") {
                if (!RichText::ParseColor(value, color)) return false;
                haveColor = true;
            } else if (key == "tint") {
                int t = 0;
                if (!ParseInt(value, t)) return false;
                tint = t != 0;
            }
            // other attributes (a sprite sheet's name, animation) are not ours: ignored
        }
        // The index is still -1 when none was given, so a bare "<sprite>" is refused here as well.
        if (index < 0 || index > kMaxSpriteIndex) return false;
        r = Styled();
        r.kind = RichText::Run::Kind::Sprite;
        r.sprite = index;
        r.tint = tint;
        // The sprite's own colour comes first; without one, a nonzero tint keeps the open colour
        // that Styled filled in.
        if (haveColor) {
            r.hasColor = true;
            r.color = color;
        } else if (!tint) {
            r.hasColor = false;  // white, whatever colour tag is open
            r.color = engine::Color::White();
        }
        return true;
    }

    // (absolute size, relative scale)
    static bool ParseSize(std::string_view value, std::pair<float, float>& out) {
        value = Unquote(Trim(value));
        float v = 0;
        if (!value.empty() && value.back() == '%') {
            if (!ParseFloat(value.substr(0, value.size() - 1), v) || v <= 0 || v > 100000)
                return false;
            // An absolute size of 0 means none was given: "150%" becomes (0, 1.5), while "24"
            // becomes (24, 1).
            out = {0.0f, v / 100.0f};
            return true;
        }
        if (!ParseFloat(value, v) || v <= 0 || v > kMaxTextSize) return false;
        out = {v, 1.0f};
        return true;
    }

    std::vector<engine::Color> colors_;
    std::vector<std::pair<float, float>> sizes_;
    int bold_ = 0;
    int italic_ = 0;
};

}  // namespace

bool RichText::ParseColor(std::string_view value, engine::Color& out) {
    value = Unquote(Trim(value));
    if (value.empty()) return false;
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        // Checks all digits up front, since the helpers below would mix HexDigit's -1 into the
        // colour.
        for (char c : hex)
            if (HexDigit(c) < 0) return false;
        auto pair = [&](size_t i) {
            // Two digits cover 0 to 255: "80" is 128 / 255, about 0.5.
            return (HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f;
        };
        // Multiplying by 17 doubles the digit, so "8" means the same as "88": 8 * 17 = 136.
        auto single = [&](size_t i) { return HexDigit(hex[i]) * 17 / 255.0f; };
        switch (hex.size()) {
            case 3:
                out = {single(0), single(1), single(2), 1};
                return true;
            case 4:
                out = {single(0), single(1), single(2), single(3)};
                return true;
            case 6:
                out = {pair(0), pair(2), pair(4), 1};
                return true;
            case 8:
                out = {pair(0), pair(2), pair(4), pair(6)};
                return true;
            default:
                return false;
        }
    }
    static const std::pair<const char*, engine::Color> kNames[] = {
        {"black", {0, 0, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"green", {0, 1, 0, 1}},
        {"orange", {1, 128 / 255.0f, 0, 1}},
        {"purple", {160 / 255.0f, 32 / 255.0f, 240 / 255.0f, 1}},
        {"red", {1, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
    };
    const std::string name = ToLower(value);
    for (const auto& [n, c] : kNames)
        if (name == n) {
            out = c;
            return true;
        }
    return false;
}

std::vector<RichText::Run> RichText::Parse(std::string_view text) {
    Parser p;
    size_t i = 0, plainStart = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = text.find('>', i + 1);
        const size_t nextOpen = text.find('<', i + 1);
        // Another '<' before the '>' means this one opens no tag: in "a < b <i>c</i>" the first
        // stays text and the scan goes on to find "<i>".
        if (close == std::string_view::npos ||
            (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;  // not a tag: shown as written
            continue;
        }
        if (p.Tag(text.substr(i + 1, close - i - 1), text.substr(plainStart, i - plainStart))) {
            i = close + 1;
            plainStart = i;
        } else {
            // plainStart stays put, so the refused tag goes out with the text around it at the
            // next accepted tag or at the end.
            ++i;  // unknown tag: it stays part of the plain text
        }
    }
    p.Text(text.substr(plainStart));
    // The move is needed because a member of a local object would otherwise be copied on return.
    return std::move(p.runs);
}

// Does not look for tags, so "<b>" is shown literally. Empty text gives no runs, as in Parse.
std::vector<RichText::Run> RichText::Plain(std::string_view text) {
    std::vector<Run> runs;
    if (!text.empty()) {
        Run r;
        r.text.assign(text);
        runs.push_back(std::move(r));
    }
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    // Sprites leave nothing behind, "<br>" becomes a line break, and refused tags remain:
    // "a<br>b<sprite=1>" gives "a", a line break and "b".
    for (const Run& r : Parse(text))
        if (r.kind == Run::Kind::Text) out += r.text;
    return out;
}

}  // namespace ui
