#pragma once

#include <vector>

namespace render {

// A number over 0..1 given by keys, linear between them; ends hold. No keys means 1.
struct Curve {
    struct Key {
        float time = 0;
        float value = 1;
    };
    std::vector<Key> keys;  // in rising time

    static Curve Constant(float v) { return {{{0, v}}}; }
    static Curve Linear(float from, float to) { return {{{0, from}, {1, to}}}; }

    float Evaluate(float t) const {
        if (keys.empty()) return 1;
        if (t <= keys.front().time) return keys.front().value;
        for (size_t i = 1; i < keys.size(); ++i)
            if (t <= keys[i].time) {
                const Key& a = keys[i - 1];
                const Key& b = keys[i];
                float span = b.time - a.time;
                float u = span > 0 ? (t - a.time) / span : 1;
                return a.value + (b.value - a.value) * u;
            }
        return keys.back().value;
    }
};

}  // namespace render
