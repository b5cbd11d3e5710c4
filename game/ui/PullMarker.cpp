/*
 * Plays a looping hint of the slingshot pull. PoseAt turns a time into a pose without touching the
 * scene, and Update applies that pose to the hand, band and flash, after moving the marker to its
 * target's screen point. The loop has no state of its own: game time alone decides the pose.
 */
#include "game/ui/PullMarker.h"

#include <cmath>

#include "game/fighters/FrameOrder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/tween/Easing.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace TavrikBattle {

namespace {
// The steps of the loop, in seconds from its start.
constexpr float kTouchEnd = 0.3f;
constexpr float kPullEnd = 1.1f;
constexpr float kHoldEnd = 1.3f;
constexpr float kReleaseEnd = 1.55f;

float Between(float t, float a, float b) {
    // Progress from a to b, held at 0 before and 1 after; b must differ from a.
    return engine::Mathf::Clamp01((t - a) / (b - a));
}
}  // namespace

int PullMarker::ExecutionOrder() const {
    return FrameOrder::Hud;
}

PullMarker::Pose PullMarker::PoseAt(float seconds) const {
    // Negative times count as 0, and 2.5 s wraps to 0.3 s.
    const float t = std::fmod(std::max(seconds, 0.0f), kLoopSeconds);
    Pose p;
    if (t < kTouchEnd) {
        const float k = Between(t, 0, kTouchEnd);
        p.handAlpha = k;
        p.handScale = 1.3f - 0.3f * k;
    } else if (t < kHoldEnd) {
        // Progress stops at 1 from kPullEnd on, so this branch also holds the hand still until
        // kHoldEnd. At 0.7 s k is 0.5 and the hand is halfway, at (-55, -35).
        const float k =
            tween::Easing::Evaluate(tween::Ease::InOutSine, Between(t, kTouchEnd, kPullEnd));
        p.hand = PullOffset * k;
        p.handAlpha = 1;
        p.handScale = 0.92f;  // holding on
    } else if (t < kReleaseEnd) {
        const float k = Between(t, kHoldEnd, kReleaseEnd);
        p.hand = PullOffset;
        p.handAlpha = 1 - k;
        // Half a sine wave: dark at both ends of the release, brightest in its middle.
        p.flashAlpha = std::sin(k * engine::Mathf::PI);
    }
    // From kReleaseEnd to the loop's end the default pose stands, all transparent: a pause of 0.65
    // s.
    return p;
}

void PullMarker::Update() {
    const render::Camera* camera = render::Camera::Main();
    if (Target && camera) {
        const engine::Vector3 s = camera->WorldToScreenPoint(Target->Position());
        transform()->SetPosition({s.x, s.y, 0});
    }
    const Pose p = PoseAt(engine::Time::GameTime());
    if (Hand) {
        Hand->SetAnchoredPosition(p.hand);
        Hand->SetLocalScale({p.handScale, p.handScale, 1});
    }
    if (HandImage) {
        engine::Color c = HandImage->Color();
        c.a = p.handAlpha;
        HandImage->SetColor(c);
    }
    if (Band) {
        const float length = p.hand.Magnitude();
        Band->SetSizeDelta({length, BandWidth});
        const float angle = std::atan2(p.hand.y, p.hand.x) * engine::Mathf::Rad2Deg;
        Band->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
    }
    if (BandImage) {
        engine::Color c = BandImage->Color();
        // Within one canvas unit of the limb end the band stays hidden, as it has hardly any
        // length or direction yet.
        c.a = p.handAlpha > 0 && p.hand.SqrMagnitude() > 1 ? p.handAlpha * 0.85f : 0;
        BandImage->SetColor(c);
    }
    if (Flash) {
        engine::Color c = Flash->Color();
        c.a = p.flashAlpha;
        Flash->SetColor(c);
        // The flash points against the pull: an offset of (-110, -70) turns it to about 32
        // degrees.
        const float angle = std::atan2(-PullOffset.y, -PullOffset.x) * engine::Mathf::Rad2Deg;
        Flash->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
    }
}

}  // namespace TavrikBattle
