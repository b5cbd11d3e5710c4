/*
 * One process-wide Mersenne Twister supplies the numbers drawn here, so an extra draw shifts the
 * results that follow, and the same seed with the same calls repeats a run.
 */
#include "platform/engine/Random.h"

#include <chrono>
#include <cmath>
#include <random>

namespace engine {

namespace {
uint32_t& SeedValue() {
    static uint32_t seed =
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return seed;
}

std::mt19937& Gen() {
    static std::mt19937 gen(SeedValue());
    return gen;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    // Both must change together, or Seed() would report a value the generator did not start from.
    SeedValue() = seed;
    Gen().seed(seed);
}

uint32_t Random::Seed() {
    return SeedValue();
}

float Random::Value() {
    // 24 random bits over [0, 2^24] gives a float grid with both ends reachable
    uint32_t bits = Gen()() % ((1u << 24) + 1u);
    return static_cast<float>(bits) / static_cast<float>(1u << 24);
}

float Random::Range(float lo, float hi) {
    return lo + (hi - lo) * Value();
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // The distribution includes both ends, hence hi - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(lo, hi - 1);
    return d(Gen());
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // Rejecting cube points outside the sphere keeps the density even; about 52 in 100 pass,
        // so the number of draws varies.
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 v = InsideUnitSphere();
        if (v.SqrMagnitude() > 1e-4f) return v.Normalized();
    }
}

Quaternion Random::RotationUniform() {
    return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

}  // namespace engine
