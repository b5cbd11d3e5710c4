/*
 * Simulates particles on the CPU, from birth to the stop action. Advance ages, moves and drops the
 * living ones first, then feeds slices of the emission cycle to EmitOver, which works out how many
 * are due and has Spawn create them. Play and Stop only switch emission, and particles already out
 * keep ageing through Advance. The caller of Advance must apply the stop action itself when it
 * returns true. OnEnable enters the effect in the render system's list for stepping, and OnDisable
 * takes it out and drops its particles.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderSystem.h"

namespace render {

using engine::Mathf;
using engine::Vector3;

namespace {
// Bounds maxParticles whatever the settings say: 50000 there still gives 10000.
constexpr int kHardParticleCap = 10000;
// Bounds the cycle slices in one Advance. At the shortest cycle, 0.01 s, that covers about 10 s,
// and the rest of a longer dt is dropped.
constexpr int kMaxStepsPerFrame = 1000;

// Atomic, so effects created on different threads still take different seeds.
std::atomic<uint32_t> g_autoSeed{0x5eed1234u};

// The stream number fills the low 32 bits, so it must fit there: seed 1, stream 2 starts from
// 0x0000000100000002.
uint64_t SeedState(uint32_t seed, uint64_t stream) {
    // splitmix64 of the seed and stream number: well-spread starting states
    uint64_t z = (static_cast<uint64_t>(seed) << 32 | stream) + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
}  // namespace

// The top 24 bits over 2^24 fit a float exactly, so the largest result is just under 1. A zero
// state would stay zero, hence the seeding in the constructor.
float ParticleSystem::Stream::Next() {
    // xorshift64*
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    uint64_t r = state * 0x2545f4914f6cdd1dull;
    return static_cast<float>(r >> 40) / static_cast<float>(1u << 24);
}

ParticleSystem::ParticleSystem() : ParticleSystem(ParticleSettings{}) {}

ParticleSystem::ParticleSystem(ParticleSettings settings) : settings_(std::move(settings)) {
    uint32_t seed = settings_.randomSeed ? settings_.randomSeed : g_autoSeed.fetch_add(0x9e37u);
    lifeRandom_.state = SeedState(seed, 1);
    motionRandom_.state = SeedState(seed, 2);
    auto m = std::make_shared<Material>(ShaderKind::Particle);
    m->SetName("Default-Particle");
    m->SetBlend(BlendMode::Alpha);
    m->SetTexture(Texture::SoftDot());
    SetSharedMaterial(std::move(m));
}

// The search can return this effect too. It is left out because callers have already handled it,
// and they pass false on so that no child searches again.
std::vector<ParticleSystem*> ParticleSystem::Children() const {
    std::vector<ParticleSystem*> out;
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(false))
        if (p != this) out.push_back(p);
    return out;
}

// Resets the emission clock only: older particles live on and the random streams continue where
// they were.
void ParticleSystem::Restart() {
    playing_ = true;
    cycleTime_ = 0;
    delayLeft_ = std::max(settings_.startDelay, 0.0f);
    emitCarry_ = 0;
    pendingStopAction_ = true;
}

// An effect already playing keeps its place in the cycle, but its children are still told to play.
void ParticleSystem::Play(bool withChildren) {
    if (!playing_) Restart();
    if (withChildren)
        for (ParticleSystem* c : Children())
            c->Play(false);
}

// The pending stop action stays set, so the first Advance that finds no particles left reports it.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
    if (withChildren)
        for (ParticleSystem* c : Children())
            c->Stop(false, clear);
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (withChildren)
        for (ParticleSystem* c : Children())
            c->Clear(false);
}

// Works on a stopped effect as well. Without a render system, motion is on, so the particles get
// positions.
void ParticleSystem::Emit(int count) {
    bool motion = true;
    if (auto* rs = RenderSystem::Find()) motion = rs->SimulatesParticleMotion();
    Spawn(count, motion);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (withChildren)
        for (ParticleSystem* c : Children())
            if (c->IsAlive(false)) return true;
    return false;
}

// Local positions are converted at each call, so those particles follow the object as it moves.
Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return settings_.space == ParticleSettings::Space::Local
               ? transform()->TransformPoint(p.position)
               : p.position;
}

const Texture& ParticleSystem::Sprite(const Material& material) const {
    if (const auto& own = material.GetTexture()) return *own;
    return settings_.renderMode == ParticleSettings::RenderMode::Stretched ? *Texture::Streak()
                                                                           : *Texture::SoftDot();
}

// What does not fit under the cap is dropped, not queued: with a cap of 1000 and 990 alive, a
// count of 25 adds 10.
void ParticleSystem::Spawn(int count, bool motion) {
    const int cap = std::min(std::max(settings_.maxParticles, 0), kHardParticleCap);
    count = std::min(count, cap - static_cast<int>(particles_.size()));
    if (count <= 0) return;
    pendingStopAction_ = true;  // something to wait out again
    const engine::Transform* t = transform();
    for (int i = 0; i < count; ++i) {
        Particle p;
        // Drawn before the motion check, so the lifetime sequence is the same either way. The
        // floor keeps age / lifetime from dividing by zero.
        p.lifetime = std::max(settings_.startLifetime.Lerp(lifeRandom_.Next()), 1e-4f);
        if (motion) {
            Stream& r = motionRandom_;
            Vector3 pos, dir;
            if (settings_.shape == ParticleSettings::Shape::Sphere) {
                // uniform direction, then a radius (uniform in volume unless on the shell)
                float z = r.Next() * 2 - 1, a = r.Next() * Mathf::PI * 2;
                // Radius of the unit sphere's slice at height z: 0.6 gives 0.8. The max guards the
                // root against rounding below zero.
                float s = std::sqrt(std::max(0.0f, 1 - z * z));
                dir = {s * std::cos(a), s * std::sin(a), z};
                float rad = settings_.emitFromShell ? 1.0f : std::cbrt(r.Next());
                pos = dir * (settings_.radius * rad);
            } else {
                float a = r.Next() * Mathf::PI * 2;
                // The square root spreads points evenly over the disc: a draw of 0.25 lands at
                // half the radius, which encloses a quarter of the area.
                float rad = settings_.emitFromShell ? 1.0f : std::sqrt(r.Next());
                Vector3 radial{std::cos(a), std::sin(a), 0};
                pos = radial * (settings_.radius * rad);
                // The tilt grows with distance from the axis: at 45 degrees the rim has slope 1
                // and a point halfway out 0.5. The clamp keeps the tangent finite.
                float spread =
                    std::tan(Mathf::Clamp(settings_.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
                dir = (Vector3{0, 0, 1} + radial * (spread * rad)).Normalized();
            }
            float speed = settings_.startSpeed.Lerp(r.Next());
            p.startSize = p.size = std::max(settings_.startSize.Lerp(r.Next()), 0.0f);
            p.startColor = p.color =
                engine::Color::Lerp(settings_.startColor, settings_.startColorAlt, r.Next());
            // World particles are converted once, at birth, so later moves of the object leave
            // them behind.
            if (settings_.space == ParticleSettings::Space::World) {
                p.position = t->TransformPoint(pos);
                p.velocity = t->TransformDirection(dir) * speed;
            } else {
                p.position = pos;
                p.velocity = dir * speed;
            }
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::EmitOver(float t0, float t1, bool motion) {
    if (t1 <= t0) return;
    // The fraction carries over: 10 per second over 0.25 s is 2.5, so 2 now and 3 after the next
    // such slice.
    emitCarry_ += std::max(settings_.rateOverTime, 0.0f) * (t1 - t0);
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    for (const ParticleSettings::Burst& b : settings_.bursts)
        for (int c = 0; c < std::max(b.cycles, 1); ++c) {
            float bt = b.time + c * b.interval;
            // Half-open, so a burst on the border of two slices fires once, in the later one.
            if (bt >= t0 && bt < t1) n += std::max(b.count, 0);
        }
    Spawn(n, motion);
}

// Ageing comes before emission, so particles born in this call keep age 0 and their birth position
// until the next.
bool ParticleSystem::Advance(float dt, bool motion) {
    if (dt < 0) dt = 0;
    // age what is out there
    if (!particles_.empty()) {
        Vector3 gravity;
        if (motion && settings_.gravityModifier != 0) {
            Vector3 g{0, -9.81f, 0};
            if (auto* rs = RenderSystem::Find()) g = rs->environment().particleGravity;
            gravity = g * settings_.gravityModifier;
            // Gravity is given in world axes, while local velocities are in the object's own.
            if (settings_.space == ParticleSettings::Space::Local)
                gravity = transform()->InverseTransformDirection(gravity);
        }
        // Drag 2 over 0.1 s keeps 0.8 of the speed. The clamp stops a particle where a long step
        // would otherwise reverse it.
        const float damp = std::max(0.0f, 1.0f - settings_.drag * dt);
        size_t keep = 0;
        for (size_t i = 0; i < particles_.size(); ++i) {
            Particle& p = particles_[i];
            p.age += dt;
            if (p.age >= p.lifetime) continue;
            if (motion) {
                p.velocity = (p.velocity + gravity * dt) * damp;
                p.position += p.velocity * dt;
                const float life = p.age / p.lifetime;
                // Colour and size start again from the birth values, or the multipliers would
                // compound every step.
                p.color = p.startColor;
                if (settings_.colorOverLifetimeEnabled) {
                    engine::Color k = settings_.colorOverLifetime.Evaluate(life);
                    p.color = {p.color.r * k.r, p.color.g * k.g, p.color.b * k.b, p.color.a * k.a};
                }
                p.size = p.startSize * (settings_.sizeOverLifetimeEnabled
                                            ? settings_.sizeOverLifetime.Evaluate(life)
                                            : 1.0f);
            }
            // Survivors slide down over expired ones in the same array, in order. keep never
            // passes i, so nothing unread is overwritten.
            particles_[keep++] = p;
        }
        particles_.resize(keep);
    }
    // emit
    if (playing_) {
        float remaining = dt;
        // The delay uses up dt first: 0.05 s left of it in a 0.1 s step leaves 0.05 s for
        // emission.
        if (delayLeft_ > 0) {
            float d = std::min(delayLeft_, remaining);
            delayLeft_ -= d;
            remaining -= d;
        }
        const float duration = std::max(settings_.duration, 0.01f);
        for (int steps = 0; remaining > 0 && playing_ && steps < kMaxStepsPerFrame; ++steps) {
            // Slices end at the cycle's end: at 4.9 of 5 s, a dt of 0.3 runs 4.9 to 5, then 0 to
            // 0.2.
            float step = std::min(duration - cycleTime_, remaining);
            EmitOver(cycleTime_, cycleTime_ + step, motion);
            cycleTime_ += step;
            remaining -= step;
            // The tolerance absorbs float rounding that could leave the cycle a hair short of its
            // end.
            if (cycleTime_ >= duration - 1e-6f) {
                if (settings_.loop) {
                    cycleTime_ = 0;
                } else {
                    cycleTime_ = duration;
                    playing_ = false;
                }
            }
        }
    }
    if (!playing_ && particles_.empty() && pendingStopAction_) {
        // Cleared even for None, so one run reports at most once, until Restart or Spawn sets it
        // again.
        pendingStopAction_ = false;
        return settings_.stopAction != ParticleSettings::StopAction::None;
    }
    return false;
}

void ParticleSystem::ApplyStopAction() {
    switch (settings_.stopAction) {
        case ParticleSettings::StopAction::None:
            break;
        case ParticleSettings::StopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleSettings::StopAction::Destroy:
            engine::Destroy(gameObject());
            break;
    }
}

Bounds ParticleSystem::WorldBounds() const {
    Bounds b;
    for (const Particle& p : particles_) {
        Bounds one = Bounds::FromCenterSize(WorldPosition(p), Vector3::One() * p.size);
        b.Encapsulate(one);
    }
    // With no particles the bounds shrink to the object's position instead of staying empty.
    if (b.Empty()) b.Encapsulate(transform()->Position());
    return b;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Get creates the render system if needed, while OnDisable uses Find so that shutting down
    // never creates one.
    RenderSystem::Get().Register(this);
    // Children are left out, as each follows its own playOnAwake when enabled.
    if (settings_.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    if (auto* rs = RenderSystem::Find()) rs->Unregister(this);
    playing_ = false;
    particles_.clear();
    pendingStopAction_ = false;
}

}  // namespace render
