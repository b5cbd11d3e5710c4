/*
 * Holds an animation clip as rotation and position keys per bone path plus timed events, and
 * samples them at a given time. Keys and events are kept sorted by time as they are added, which
 * the binary searches and Length rely on. Each change of rotation keys also rebuilds the segments
 * that SampleRotation reads, so that the costly trigonometry of a key pair is done once. ClipTime
 * turns a running state time into a time within the clip for sampling. FromJson fills a clip
 * through the same adding methods, and Load puts a cache in front of the reading.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/engine/AssetCache.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/anim/ClipText.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace anim {

using engine::Json;
using engine::Quaternion;
using engine::Vector3;

AnimationEvent AnimationEvent::Call(float time, std::string method) {
    return AnimationEvent{time, std::move(method), {}};
}
AnimationEvent AnimationEvent::WithInt(float time, std::string method, int value) {
    return AnimationEvent{time, std::move(method), value};
}
AnimationEvent AnimationEvent::WithFloat(float time, std::string method, float value) {
    return AnimationEvent{time, std::move(method), value};
}
AnimationEvent AnimationEvent::WithString(float time, std::string method, std::string value) {
    return AnimationEvent{time, std::move(method), std::move(value)};
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), declaredLength_(length), loop_(loop) {}

// A declared length wins; otherwise the clip lasts until its last key or event, whichever is
// later. With keys up to 1.2 and an event at 1.5 the length is 1.5. The lower bound keeps an empty
// clip from having length zero, by which ClipTime would divide.
float AnimationClip::Length() const {
    float length = declaredLength_;
    if (length <= 0) {
        length = lastKeyTime_;
        if (!events_.empty()) length = std::max(length, events_.back().time);
    }
    return std::max(length, kMinLength);
}

// Finds the bone's curve by a linear search or appends an empty one. Use the reference before the
// next call, since adding a curve may move the others.
AnimationClip::BoneCurve& AnimationClip::CurveFor(std::string_view path) {
    for (auto& c : curves_)
        if (c.path == path) return c;
    curves_.push_back(BoneCurve{std::string(path), {}, {}, {}});
    return curves_.back();
}

namespace {
// Inserts after keys of the same time, so equal times keep the order in which they were added.
template <class Key>
void InsertSorted(std::vector<Key>& keys, Key key) {
    auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float t, const Key& k) { return t < k.time; });
    keys.insert(at, std::move(key));
}

// Index of the last key at or before t (keys non-empty, t past the first key).
template <class Key>
size_t SegmentStart(const std::vector<Key>& keys, float t) {
    // upper_bound finds the first key later than t, and the one before it starts the segment. With
    // keys at 0, 1 and 2, t = 0.5 gives 0 and t = 1 gives 1. For t before the first key the
    // subtraction would wrap round, hence the precondition.
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float time, const Key& k) { return time < k.time; });
    return static_cast<size_t>(it - keys.begin()) - 1;
}
}  // namespace

void AnimationClip::AddRotationKey(std::string_view path, float time, Vector3 eulerDegrees) {
    AddRotationKey(path, time, Quaternion::Euler(eulerDegrees));
}

void AnimationClip::AddRotationKey(std::string_view path, float time, Quaternion rotation) {
    BoneCurve& curve = CurveFor(path);
    // Unit length is needed because DeriveSegments takes the dot product of two keys as the cosine
    // of the angle between them.
    InsertSorted(curve.rotation, RotationKey{time, rotation.Normalized()});
    lastKeyTime_ = std::max(lastKeyTime_, time);
    // All segments of the curve are rebuilt for each key added here; AddKeys does it once for a
    // whole batch.
    DeriveSegments(curve);
}

// Segment i runs from rotation key i to key i + 1, so there is one fewer than there are keys.
// SampleRotation indexes both lists together, so this must follow every change to the rotation
// keys.
void AnimationClip::DeriveSegments(BoneCurve& curve) {
    curve.segments.clear();
    curve.segments.reserve(curve.rotation.empty() ? 0 : curve.rotation.size() - 1);
    for (size_t i = 0; i + 1 < curve.rotation.size(); ++i) {
        const Quaternion a = curve.rotation[i].value;
        Quaternion b = curve.rotation[i + 1].value;
        float d = Quaternion::Dot(a, b);
        // A quaternion and its negation are the same rotation, but blending towards the one with a
        // negative dot product would turn the long way. The flipped end is stored in the segment;
        // the key itself stays as it was.
        if (d < 0) {  // the short way round
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        RotationSegment seg{b, 0, 0};
        // Nearly equal keys keep invSin at 0, the mark for a plain blend, as dividing by a sine
        // close to zero would lose precision. Keys 90 degrees apart have d = 0.7071, which gives
        // angle 0.785 and invSin 1.414.
        if (d < 0.9995f) {
            seg.angle = std::acos(std::min(d, 1.0f));
            seg.invSin = 1.0f / std::sin(seg.angle);
        }
        curve.segments.push_back(seg);
    }
}

void AnimationClip::AddKeys(std::string_view path, std::vector<RotationKey> rotation,
                            std::vector<PositionKey> position) {
    BoneCurve& curve = CurveFor(path);
    // Keys of equal time keep the order they came in, as one insertion after another does.
    const auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    for (RotationKey& k : rotation) {
        k.value = k.value.Normalized();
        lastKeyTime_ = std::max(lastKeyTime_, k.time);
    }
    for (const PositionKey& k : position)
        lastKeyTime_ = std::max(lastKeyTime_, k.time);
    // New keys go behind the existing ones, and the stable sort then keeps the older key first
    // where times are equal.
    curve.rotation.insert(curve.rotation.end(), rotation.begin(), rotation.end());
    std::stable_sort(curve.rotation.begin(), curve.rotation.end(), byTime);
    curve.position.insert(curve.position.end(), position.begin(), position.end());
    std::stable_sort(curve.position.begin(), curve.position.end(), byTime);
    DeriveSegments(curve);
}

void AnimationClip::AddPositionKey(std::string_view path, float time, Vector3 position) {
    InsertSorted(CurveFor(path).position, PositionKey{time, position});
    lastKeyTime_ = std::max(lastKeyTime_, time);
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // Events stay sorted, with equal times in the order added, so Length can take the last one as
    // the latest.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

// A looping clip wraps and any other holds its end: with length 2, state time 5 gives 1 when
// looping and 2 when not. A looping clip at exactly 2 is back at 0.
float AnimationClip::ClipTime(double stateTime) const {
    const double length = Length();
    if (stateTime <= 0) return 0;
    if (!loop_) return static_cast<float>(std::min(stateTime, length));
    return static_cast<float>(std::fmod(stateTime, length));
}

bool AnimationClip::SampleRotation(const BoneCurve& curve, float time, Quaternion& out) {
    const auto& keys = curve.rotation;
    // Without keys the result is false and out is left untouched, so the caller's own value
    // stands. Times outside the keys take the nearest end key.
    if (keys.empty()) return false;
    if (time <= keys.front().time) {
        out = keys.front().value;
    } else if (time >= keys.back().time) {
        out = keys.back().value;
    } else {
        // The time lies strictly between the first and last key here, so key i + 1 exists and is
        // later than key i. The division for u is therefore never by zero, even where several keys
        // share a time.
        const size_t i = SegmentStart(keys, time);
        const Quaternion& a = keys[i].value;
        const RotationSegment& seg = curve.segments[i];
        const float u = (time - keys[i].time) / (keys[i + 1].time - keys[i].time);
        const Quaternion& b = seg.to;
        float wa = 1 - u, wb = u;  // close keys: a normalised blend is exact enough
        // Spherical interpolation turns at an even speed between the keys. Halfway between keys 90
        // degrees apart both weights are sin(0.393) * 1.414 = 0.541, not 0.5, which keeps the
        // result at unit length.
        if (seg.invSin != 0) {
            wa = std::sin(wa * seg.angle) * seg.invSin;
            wb = std::sin(wb * seg.angle) * seg.invSin;
        }
        out = Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                         a.w * wa + b.w * wb};
        // Only the plain blend shortens the quaternion and needs this; the spherical weights
        // already give unit length.
        if (seg.invSin == 0) out = out.Normalized();
    }
    return true;
}

bool AnimationClip::SamplePosition(const BoneCurve& curve, float time, Vector3& out) {
    const auto& keys = curve.position;
    if (keys.empty()) return false;
    if (time <= keys.front().time) {
        out = keys.front().value;
    } else if (time >= keys.back().time) {
        out = keys.back().value;
    } else {
        // As with rotations, the search ensures a later key at i + 1, so the two times differ.
        // Positions are blended in a straight line, with no stored segments.
        size_t i = SegmentStart(keys, time);
        const PositionKey& a = keys[i];
        const PositionKey& b = keys[i + 1];
        out = Vector3::LerpUnclamped(a.value, b.value, (time - a.time) / (b.time - a.time));
    }
    return true;
}

// --- JSON --------------------------------------------------------------------------------

namespace {
[[noreturn]] void Fail(const std::string& clip, const std::string& what) {
    throw std::runtime_error("clip '" + clip + "': " + what);
}

float ReadTime(const Json& obj, const std::string& clip, const std::string& where) {
    auto it = obj.find("time");
    if (it == obj.end() || !it->is_number()) Fail(clip, where + " has no numeric \"time\"");
    float t = it->get<float>();
    if (!std::isfinite(t) || t < 0) Fail(clip, where + " has a negative time");
    return t;
}

Vector3 ReadVector(const Json& value, const std::string& clip, const std::string& where) {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number())
        Fail(clip, where + " is not an array of three numbers");
    Vector3 v{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        Fail(clip, where + " is not finite");
    return v;
}

engine::AssetCache<const AnimationClip>& ClipCache() {
    static engine::AssetCache<const AnimationClip> cache;
    return cache;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json,
                                                       std::string_view fallbackName) {
    // The fallback name labels errors until the clip's own name has been read, and stays in use if
    // the JSON gives none.
    std::string name(fallbackName);
    if (!json.is_object()) Fail(name, "not a JSON object");
    if (auto it = json.find("name"); it != json.end()) {
        if (!it->is_string()) Fail(name, "\"name\" is not a string");
        name = it->get<std::string>();
    }
    if (name.empty()) Fail(name, "has no name");

    // Zero means undeclared and makes Length work from the keys and events. The JSON cannot say so
    // itself: a given length of 0 is refused, only leaving it out has this effect.
    float length = 0;
    if (auto it = json.find("length"); it != json.end()) {
        if (!it->is_number() || !(it->get<float>() > 0)) Fail(name, "\"length\" is not positive");
        length = it->get<float>();
    }
    bool loop = false;
    if (auto it = json.find("loop"); it != json.end()) {
        if (!it->is_boolean()) Fail(name, "\"loop\" is not true or false");
        loop = it->get<bool>();
    }
    auto clip = std::make_shared<AnimationClip>(name, length, loop);

    if (auto bones = json.find("bones"); bones != json.end()) {
        if (!bones->is_object()) Fail(name, "\"bones\" is not an object of bone paths");
        for (const auto& [path, keys] : bones->items()) {
            const std::string where = "bone '" + path + "'";
            if (!keys.is_array()) Fail(name, where + " is not a list of keys");
            for (const Json& key : keys) {
                if (!key.is_object()) Fail(name, "a key of " + where + " is not an object");
                float t = ReadTime(key, name, "a key of " + where);
                const std::string at = where + " at " + std::to_string(t) + " s";
                // One key may carry a rotation, a position or both at the same time; one with
                // neither is refused as a mistake in the data.
                bool any = false;
                if (auto r = key.find("rotation"); r != key.end()) {
                    clip->AddRotationKey(path, t, ReadVector(*r, name, "rotation of " + at));
                    any = true;
                }
                if (auto p = key.find("position"); p != key.end()) {
                    clip->AddPositionKey(path, t, ReadVector(*p, name, "position of " + at));
                    any = true;
                }
                if (!any) Fail(name, "the key of " + at + " has neither rotation nor position");
            }
        }
    }

    if (auto events = json.find("events"); events != json.end()) {
        if (!events->is_array()) Fail(name, "\"events\" is not a list");
        for (const Json& ev : *events) {
            if (!ev.is_object()) Fail(name, "an event is not an object");
            auto m = ev.find("method");
            if (m == ev.end() || !m->is_string() || m->get<std::string>().empty())
                Fail(name, "an event has no \"method\"");
            const std::string method = m->get<std::string>();
            const std::string where = "event '" + method + "'";
            float t = ReadTime(ev, name, where);
            // The argument holds a single value, so a second kind would overwrite the first.
            // Counting them lets an event with both "int" and "string" be refused instead; one
            // with none stays a plain call.
            int args = 0;
            AnimationEvent out = AnimationEvent::Call(t, method);
            if (auto a = ev.find("int"); a != ev.end()) {
                if (!a->is_number_integer()) Fail(name, where + " has a non-integer \"int\"");
                out.argument = a->get<int>();
                ++args;
            }
            if (auto a = ev.find("float"); a != ev.end()) {
                if (!a->is_number()) Fail(name, where + " has a non-numeric \"float\"");
                out.argument = a->get<float>();
                ++args;
            }
            if (auto a = ev.find("string"); a != ev.end()) {
                if (!a->is_string()) Fail(name, where + " has a non-string \"string\"");
                out.argument = a->get<std::string>();
                ++args;
            }
            if (args > 1) Fail(name, where + " has more than one argument");
            clip->AddEvent(std::move(out));
        }
    }

    // Checked last, when all keys and events are in. A derived length reaches the latest event by
    // itself, so only a declared length can fail: with length 1, an event at 1.2 is refused. The
    // small tolerance lets rounding at the very end pass.
    const float end = clip->Length();
    for (const auto& ev : clip->Events())
        if (ev.time > end + 1e-6f)
            Fail(name, "event '" + ev.method + "' at " + std::to_string(ev.time) +
                           " s lies past the clip's end (" + std::to_string(end) + " s)");
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view resourceName) {
    // The quick reader takes the plain files we ship; anything it is not sure of is read as
    // JSON, which also says what is wrong.
    return ClipCache().Load(
        resourceName, "Animation clip",
        [](const engine::Json& json, std::string_view name) { return FromJson(json, name); },
        [](std::string_view text, std::string_view name) { return ReadPlainClip(text, name); });
}

// Clips that callers still hold live on through their shared pointers; the cache just lets go of
// its own.
void AnimationClip::ClearCache() {
    ClipCache().Clear();
}

}  // namespace anim
