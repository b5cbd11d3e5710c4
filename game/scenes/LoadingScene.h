#pragma once

namespace TavrikBattle {

// Scene "Loading": the service object (the service manager with the settings store, kept
// across scene loads), the game's loading component with the consent screen's template, and
// the loading picture.
class LoadingScene {
public:
    static void Build();
};

}  // namespace TavrikBattle
