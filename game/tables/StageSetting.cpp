#include "game/tables/StageSetting.h"

#include "platform/engine/Resources.h"

namespace TavrikBattle {

StageSetting* StageSetting::s_instance = nullptr;

StageSetting* StageSetting::Instance() {
    if (!s_instance) s_instance = new StageSetting();
    return s_instance;
}

void StageSetting::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

engine::Prefab StageSetting::GetStagePrefab(int level) const {
    (void)level;
    return engine::Resources::LoadPrefab("Stage");
}

}  // namespace TavrikBattle
