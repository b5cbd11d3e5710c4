#include "game/bot/BotRandom.h"

namespace TavrikBattle {

namespace {
uint64_t Finalise(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
}  // namespace

uint64_t BotRandom::Next() {
    state_ += 0x9e3779b97f4a7c15ULL;
    return Finalise(state_);
}

float BotRandom::Value() {
    // the top 24 bits: every value is exact in a float and 1 is never reached
    return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
}

int BotRandom::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<int64_t>(Next() % span));
}

uint64_t BotRandom::Mix(uint64_t a, uint64_t b) {
    return Finalise(Finalise(a + 0x9e3779b97f4a7c15ULL) ^ (b * 0xd6e8feb86659fd93ULL));
}

}  // namespace TavrikBattle
