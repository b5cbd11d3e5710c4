#pragma once

#include <cstdint>

namespace TavrikBattle {

// The bot's own generator (SplitMix64), apart from the game's shared one: what the bot decides
// never shifts the game's draws, and the same seed gives the same choices on any machine.
class BotRandom {
public:
    explicit BotRandom(uint64_t seed = 0) : state_(seed) {}

    uint64_t Next();
    // Uniform in [0, 1).
    float Value();
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
    // Uniform in [lo, hi); lo when the range is empty.
    int Range(int lo, int hi);
    bool Chance(float p) { return Value() < p; }

    // A seed for stream `stream` of the same generator family, well apart from its neighbours
    // (bout seeds per level and bout index).
    static uint64_t Mix(uint64_t a, uint64_t b);

private:
    uint64_t state_;
};

}  // namespace TavrikBattle
