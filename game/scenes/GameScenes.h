#pragma once

namespace engine {
class Runtime;
}

namespace TavrikBattle {

// Registers the game's scenes ("Loading" = 0, "Main" = 1) and object templates with a runtime.
class GameScenes {
public:
    static void Register(engine::Runtime& runtime);
};

}  // namespace TavrikBattle
