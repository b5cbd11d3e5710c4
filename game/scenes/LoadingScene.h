#pragma once

namespace TavrikBattle {

// Scene "Loading": the service object (kept across scene loads) and the loader.
class LoadingScene {
public:
    static void Build();
};

}  // namespace TavrikBattle
