#pragma once

namespace TavrikBattle {

// Scene "Loading": the service object (the service manager with the settings store, kept
// across scene loads) and the loader.
class LoadingScene {
public:
    static void Build();
};

}  // namespace TavrikBattle
