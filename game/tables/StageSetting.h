#pragma once

#include "platform/engine/Prefab.h"

namespace TavrikBattle {

// The stage catalogue: which arena each level is fought on.
class StageSetting {
public:
    static StageSetting* Instance();
    static void DestroyInstance();

    // The object template of the arena of a level.
    engine::Prefab GetStagePrefab(int level) const;

private:
    static StageSetting* s_instance;
};

}  // namespace TavrikBattle
