/*
 * Parses a clip's text in one forward pass and builds the AnimationClip only after the whole text
 * has been accepted. ReadPlainClip drives a Reader, whose Object and Array walk the punctuation
 * and call back into lambdas that read each value; bones and events gather in local vectors
 * meanwhile. Any refusal is a false that travels up through those callbacks and ends as a null
 * result. The cursor is not rewound on failure, so a Reader is finished after its first false.
 * Names, paths and methods stay views into the text until they are handed over, so the text must
 * outlive the call.
 */
#include "platform/anim/ClipText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace anim {

namespace {

using engine::Quaternion;
using engine::Vector3;

// Deeper than any clip nests its unknown members: past it the JSON path reads the file.
constexpr int kMaxSkipDepth = 32;
// Integers of more digits may not be exact as doubles; the JSON path reads those.
constexpr size_t kMaxIntegerDigits = 15;

// The flag outlives the conversion because "1" and "1.0" give the same double, yet only the first
// may fill an event's "int".
struct Number {
    double value = 0;
    bool integer = false;  // written without a fraction or an exponent
};

// Reads the plain shape of a clip file; every read returns false at the first thing it is
// not sure of, and the whole read then gives up.
class Reader {
public:
    // Keeps a view, not a copy: the text must outlive the Reader and every view String gives out.
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() {
        SkipSpace();
        return at_ == text_.size();
    }

    // On a mismatch the cursor has moved over white space at most, so the caller can go on to try
    // another token.
    bool Take(char c) {
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }

    bool Peek(char c) {
        SkipSpace();
        return at_ < text_.size() && text_[at_] == c;
    }

    // A string of printable ASCII without escapes.
    bool String(std::string_view& out) {
        if (!Take('"')) return false;
        const size_t start = at_;
        for (; at_ < text_.size(); ++at_) {
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                out = text_.substr(start, at_ - start);
                ++at_;
                return true;
            }
            // With escapes refused, the first quote met is the end of the string, and the view
            // needs no decoding.
            if (c == '\\' || c < 0x20 || c >= 0x7f) return false;
        }
        return false;
    }

    // A number in JSON's grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    bool Read(Number& out) {
        SkipSpace();
        const size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        // Marks the place after the sign, so that a minus does not count towards the digit limit.
        const size_t digits = at_;
        // A leading zero stands alone: "012" reads as 0 and leaves "12", on which the caller's
        // next Take fails.
        if (at_ < text_.size() && text_[at_] == '0') {
            ++at_;
        } else if (!Digits()) {
            return false;
        }
        out.integer = true;
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            if (!Digits()) return false;
            out.integer = false;
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
            if (!Digits()) return false;
            out.integer = false;
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + at_;
        if (out.integer) {
            // As JSON readers keep them: an integer, so "-0" is a plain zero.
            if (static_cast<size_t>(last - (text_.data() + digits)) > kMaxIntegerDigits)
                return false;
            // Fifteen digits at most fit a long long and stay below 2^53, so neither the parse nor
            // the cast to double loses anything.
            long long whole = 0;
            if (std::from_chars(first, last, whole).ptr != last) return false;
            out.value = static_cast<double>(whole);
            return true;
        }
        // An exponent out of range, as in 1e999, comes back as an error code and is refused.
        const auto read = std::from_chars(first, last, out.value);
        return read.ptr == last && read.ec == std::errc() && std::isfinite(out.value);
    }

    bool Read(float& out) {
        Number n;
        if (!Read(n)) return false;
        // A finite double can still be too large here: 1e39 turns into infinity, which the next
        // line refuses.
        out = static_cast<float>(n.value);
        return std::isfinite(out);
    }

    bool Read(Vector3& out) {
        return Take('[') && Read(out.x) && Take(',') && Read(out.y) && Take(',') && Read(out.z) &&
               Take(']');
    }

    bool Bool(bool& out) {
        SkipSpace();
        // Word matches a prefix only; in "truex" the "x" is left over and fails the caller's next
        // Take.
        if (Word("true")) {
            out = true;
            return true;
        }
        if (Word("false")) {
            out = false;
            return true;
        }
        return false;
    }

    // Any value, read and thrown away: a member the clip does not know.
    bool Skip(int depth = 0) {
        // Bounds the recursion, and so the stack a nested text can use. The outermost value has
        // depth 0; one at depth 32 is still read, one at depth 33 gives up.
        if (depth > kMaxSkipDepth) return false;
        SkipSpace();
        if (at_ >= text_.size()) return false;
        const char c = text_[at_];
        if (c == '"') {
            std::string_view ignored;
            return String(ignored);
        }
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++at_;
            // The empty container is settled first because the loop demands an element on each
            // turn. That is also what refuses a trailing comma: after ',' another element has to
            // follow.
            if (Take(close)) return true;
            do {
                if (c == '{') {
                    std::string_view key;
                    if (!String(key) || !Take(':')) return false;
                }
                if (!Skip(depth + 1)) return false;
            } while (Take(','));
            return Take(close);
        }
        if (Word("true") || Word("false") || Word("null")) return true;
        Number ignored;
        return Read(ignored);
    }

    // The members of an object, each handed to `member(key)`, which reads its value.
    template <class Member>
    bool Object(Member&& member) {
        // `member` must consume exactly its value, since the next token looked at is the comma or
        // the closing brace.
        if (!Take('{')) return false;
        if (Take('}')) return true;
        do {
            std::string_view key;
            if (!String(key) || !Take(':') || !member(key)) return false;
        } while (Take(','));
        return Take('}');
    }

    // The items of an array, each read by `item()`.
    template <class Item>
    bool Array(Item&& item) {
        if (!Take('[')) return false;
        if (Take(']')) return true;
        do {
            if (!item()) return false;
        } while (Take(','));
        return Take(']');
    }

private:
    void SkipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                      text_[at_] == '\r' || text_[at_] == '\t'))
            ++at_;
    }
    bool Digits() {
        const size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
            ++at_;
        return at_ > start;
    }
    bool Word(std::string_view word) {
        // Near the end of the text substr gives a shorter view, which compares unequal; at_ never
        // exceeds the size, so substr does not throw.
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    std::string_view text_;
    size_t at_ = 0;
};

// A member seen for the first time; a second one gives up (JSON readers keep the last).
bool First(bool& seen) {
    // Callers put this before the read in an && chain, so a repeated member stops there and does
    // not overwrite the first value.
    if (seen) return false;
    seen = true;
    return true;
}

// Rotation and position are separate tracks because a key may carry either or both.
struct Bone {
    std::string_view path;
    std::vector<AnimationClip::RotationKey> rotation;
    std::vector<AnimationClip::PositionKey> position;
};

// Nothing is pushed until the object is complete, as "time" may come after the values it belongs
// to. A key with time 0.5 and only a position adds one position key and leaves the rotation track
// alone.
bool ReadKey(Reader& in, Bone& bone) {
    bool seenTime = false, seenRotation = false, seenPosition = false;
    float time = 0;
    Vector3 rotation, position;
    const bool read = in.Object([&](std::string_view key) {
        if (key == "time") return First(seenTime) && in.Read(time) && time >= 0;
        if (key == "rotation") return First(seenRotation) && in.Read(rotation);
        if (key == "position") return First(seenPosition) && in.Read(position);
        return in.Skip();
    });
    if (!read || !seenTime || (!seenRotation && !seenPosition)) return false;
    if (seenRotation) bone.rotation.push_back({time, Quaternion::Euler(rotation)});
    if (seenPosition) bone.position.push_back({time, position});
    return true;
}

bool ReadEvent(Reader& in, std::vector<AnimationEvent>& events) {
    bool seenTime = false, seenMethod = false, seenInt = false, seenFloat = false,
         seenString = false;
    float time = 0;
    std::string_view method, text;
    Number whole;
    float number = 0;
    const bool read = in.Object([&](std::string_view key) {
        if (key == "time") return First(seenTime) && in.Read(time) && time >= 0;
        if (key == "method") return First(seenMethod) && in.String(method) && !method.empty();
        // 3.0 and 1e3 are refused as not written as integers, and 2147483648 as above INT_MAX; the
        // cast to int further down relies on this range.
        if (key == "int")
            return First(seenInt) && in.Read(whole) && whole.integer && whole.value >= INT_MIN &&
                   whole.value <= INT_MAX;
        if (key == "float") {
            Number n;
            if (!First(seenFloat) || !in.Read(n)) return false;
            number = static_cast<float>(n.value);
            return true;
        }
        if (key == "string") return First(seenString) && in.String(text);
        return in.Skip();
    });
    // The flags add up as integers: "int" together with "float" makes 2 and is refused, while no
    // argument at all makes 0 and is accepted.
    if (!read || !seenTime || !seenMethod || seenInt + seenFloat + seenString > 1) return false;
    AnimationEvent event = AnimationEvent::Call(time, std::string(method));
    if (seenInt) event.argument = static_cast<int>(whole.value);
    if (seenFloat) event.argument = number;
    if (seenString) event.argument = std::string(text);
    events.push_back(std::move(event));
    return true;
}

}  // namespace

std::shared_ptr<AnimationClip> ReadPlainClip(std::string_view text, std::string_view fallbackName) {
    Reader in(text);
    bool seenName = false, seenLength = false, seenLoop = false, seenBones = false,
         seenEvents = false;
    // A "name" member replaces the fallback even when it is empty, and an empty name is refused
    // after the read.
    std::string_view name = fallbackName;
    float length = 0;
    bool loop = false;
    std::vector<Bone> bones;
    std::vector<AnimationEvent> events;
    const bool read = in.Object([&](std::string_view key) {
        if (key == "name") return First(seenName) && in.String(name);
        if (key == "length") return First(seenLength) && in.Read(length) && length > 0;
        if (key == "loop") return First(seenLoop) && in.Bool(loop);
        if (key == "bones")
            return First(seenBones) && in.Object([&](std::string_view path) {
                // The bone is added before its keys are read, so bones.back() is the one being
                // filled; nothing else is added to `bones` until its array ends.
                bones.push_back({path, {}, {}});
                return in.Array([&] { return ReadKey(in, bones.back()); });
            });
        if (key == "events")
            return First(seenEvents) && in.Array([&] { return ReadEvent(in, events); });
        return in.Skip();
    });
    // AtEnd refuses text that goes on after the closing brace.
    if (!read || !in.AtEnd() || name.empty()) return nullptr;

    // Bones in the order of their paths, as a JSON object keeps its members.
    std::stable_sort(bones.begin(), bones.end(),
                     [](const Bone& a, const Bone& b) { return a.path < b.path; });
    // Sorting has put equal paths side by side, so comparing neighbours finds every duplicate.
    for (size_t i = 1; i < bones.size(); ++i)
        if (bones[i].path == bones[i - 1].path) return nullptr;

    auto clip = std::make_shared<AnimationClip>(std::string(name), length, loop);
    // A bone whose key array was empty is accepted but adds nothing to the clip.
    for (Bone& bone : bones)
        if (!bone.rotation.empty() || !bone.position.empty())
            clip->AddKeys(bone.path, std::move(bone.rotation), std::move(bone.position));
    for (AnimationEvent& event : events)
        clip->AddEvent(std::move(event));
    // Asked of the clip once the keys are in, not taken from `length`, which is still 0 when the
    // text gives none. With an end of 1, an event at 1.1 rejects the clip; the small margin lets
    // rounding through.
    const float end = clip->Length();
    for (const AnimationEvent& event : clip->Events())
        if (event.time > end + 1e-6f) return nullptr;
    return clip;
}

}  // namespace anim
