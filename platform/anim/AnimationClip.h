#pragma once

// A keyframed animation of a skeleton: local rotations (and optionally local positions) of
// bones addressed by their path below the animating object, plus events that call methods on
// that object at given times.
//
// Clip files (content/.../<name>.json, loaded by resource name with AnimationClip::Load):
//
//   {
//     "name": "punch_high_L",          optional; defaults to the resource name
//     "length": 0.4,                   seconds; optional, defaults to the last key or event time
//     "loop": false,                   optional, default false
//     "bones": {
//       "hips/spine/chest": [          path below the animator's object ("" = that object)
//         { "time": 0.0,  "rotation": [0, 0, 0] },
//         { "time": 0.15, "rotation": [-20, 35, 0], "position": [0, 0.02, 0] },
//         { "time": 0.4,  "rotation": [0, 0, 0] }
//       ],
//       "hips/spine/chest/upperArm_L": [ { "time": 0, "rotation": [0, 0, 80] } ]
//     },
//     "events": [
//       { "time": 0.1,  "method": "EnableAtkHit", "int": 2 },
//       { "time": 0.2,  "method": "PlaySound", "string": "Punch" },
//       { "time": 0.25, "method": "SetTimeScale", "float": 0.5 },
//       { "time": 0.3,  "method": "DisableAtkHit" }
//     ]
//   }
//
// A key sets the bone's rotation (Euler degrees, applied z, then x, then y, as everywhere in the
// engine) and/or its local position at that time; a key may carry either or both. Between keys
// rotations are interpolated along the shortest arc (so 350 to 10 degrees turns through 0) and
// positions linearly; before the first key and after the last the nearest key holds. Keys may
// be listed in any order. An event carries at most one argument: "int" (passed as int), "float"
// (float) or "string" (std::string); without one the receiver gets an empty std::any.
//
// A clip shorter than one frame (1/60 s, for instance a single pose) lasts one frame.
// Malformed clips are rejected with an exception naming the clip and the problem.

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Json.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace anim {

struct AnimationEvent {
    float time = 0;
    std::string method;
    std::any argument;  // empty, int, float or std::string

    static AnimationEvent Call(float time, std::string method);
    static AnimationEvent WithInt(float time, std::string method, int value);
    static AnimationEvent WithFloat(float time, std::string method, float value);
    static AnimationEvent WithString(float time, std::string method, std::string value);
};

class AnimationClip {
public:
    static constexpr float kMinLength = 1.0f / 60.0f;

    struct RotationKey {
        float time;
        engine::Quaternion value;
    };
    struct PositionKey {
        float time;
        engine::Vector3 value;
    };
    // Derived from a pair of neighbouring rotation keys, so that sampling needs no acos.
    struct RotationSegment {
        engine::Quaternion to;  // the second key, on the first one's side of the sphere
        float angle = 0;        // half the turn between the keys, in radians
        float invSin = 0;       // 1 / sin(angle); 0 when the keys are too close to need it
    };
    struct BoneCurve {
        std::string path;
        std::vector<RotationKey> rotation;
        std::vector<PositionKey> position;
        std::vector<RotationSegment> segments;  // one per pair of rotation keys
    };

    // length 0: the clip's length follows its last key or event.
    explicit AnimationClip(std::string name, float length = 0, bool loop = false);

    // Loaded by resource name and cached for the life of the process; null (with a warning)
    // when the file is missing or malformed.
    static std::shared_ptr<const AnimationClip> Load(std::string_view resourceName);
    static void ClearCache();
    // Throws std::runtime_error on malformed input.
    static std::shared_ptr<AnimationClip> FromJson(const engine::Json& json,
                                                   std::string_view fallbackName = "");

    // --- building in code ---------------------------------------------------------------
    void AddRotationKey(std::string_view path, float time, engine::Vector3 eulerDegrees);
    void AddRotationKey(std::string_view path, float time, engine::Quaternion rotation);
    void AddPositionKey(std::string_view path, float time, engine::Vector3 position);
    // A bone's keys all at once (in any order; rotations are normalised here), as one
    // AddRotationKey and AddPositionKey each would add them but with the curve's segments
    // derived once: what a clip file's reader uses.
    void AddKeys(std::string_view path, std::vector<RotationKey> rotation,
                 std::vector<PositionKey> position);
    void AddEvent(AnimationEvent event);
    void SetLength(float seconds) { declaredLength_ = seconds; }
    void SetLoop(bool loop) { loop_ = loop; }

    // --- reading ------------------------------------------------------------------------
    const std::string& Name() const { return name_; }
    float Length() const;
    bool Loop() const { return loop_; }
    const std::vector<BoneCurve>& Curves() const { return curves_; }
    // Sorted by time.
    const std::vector<AnimationEvent>& Events() const { return events_; }

    // The clip time shown at `stateTime` seconds of play: wrapped for a looping clip, held at
    // the end otherwise.
    float ClipTime(double stateTime) const;
    // Sample one curve at a clip time; false when the curve has no keys of that kind.
    static bool SampleRotation(const BoneCurve& curve, float time, engine::Quaternion& out);
    static bool SamplePosition(const BoneCurve& curve, float time, engine::Vector3& out);

private:
    BoneCurve& CurveFor(std::string_view path);
    static void DeriveSegments(BoneCurve& curve);

    std::string name_;
    float declaredLength_ = 0;
    float lastKeyTime_ = 0;
    bool loop_ = false;
    std::vector<BoneCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace anim
