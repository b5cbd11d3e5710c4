#pragma once

#include <vector>

#include "platform/engine/Color.h"

namespace render {

// Colour keys over 0..1, blended linearly; before the first and after the last key the end
// colours hold. No keys means white.
struct Gradient {
    struct Key {
        float time = 0;
        engine::Color color;
    };
    std::vector<Key> keys;  // in rising time

    static Gradient Between(engine::Color from, engine::Color to) { return {{{0, from}, {1, to}}}; }

    engine::Color Evaluate(float t) const {
        if (keys.empty()) return engine::Color::White();
        if (t <= keys.front().time) return keys.front().color;
        for (size_t i = 1; i < keys.size(); ++i)
            if (t <= keys[i].time) {
                const Key& a = keys[i - 1];
                const Key& b = keys[i];
                float span = b.time - a.time;
                return engine::Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1);
            }
        return keys.back().color;
    }
};

}  // namespace render
