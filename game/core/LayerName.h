/*
 * Layer indices come first and the masks are derived from them by shifting, so changing an index
 * moves its mask too.
 */
#pragma once

namespace GameLib {

// Physics and render layers, and their bit masks.
struct LayerName {
    static constexpr int DEFAULT = 0;
    static constexpr int TRANSPARENT_FX = 1;
    static constexpr int IGNORE_RAYCAST = 2;
    static constexpr int WATER = 4;
    static constexpr int UI = 5;
    static constexpr int PLAYER = 6;
    static constexpr int ENEMY = 7;

    // Masks combine with |: TRANSPARENT_FX_MASK 2, PLAYER_MASK 64 and ENEMY_MASK 128 give 194, the
    // value of GameManager::DeadlyCullingMask.
    static constexpr int DEFAULT_MASK = 1 << DEFAULT;
    static constexpr int TRANSPARENT_FX_MASK = 1 << TRANSPARENT_FX;
    static constexpr int IGNORE_RAYCAST_MASK = 1 << IGNORE_RAYCAST;
    static constexpr int WATER_MASK = 1 << WATER;
    static constexpr int UI_MASK = 1 << UI;
    static constexpr int PLAYER_MASK = 1 << PLAYER;
    static constexpr int ENEMY_MASK = 1 << ENEMY;
};

}  // namespace GameLib
