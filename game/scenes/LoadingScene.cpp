#include "game/scenes/LoadingScene.h"

#include "game/data/ConfigData.h"
#include "game/shell/Loading.h"
#include "platform/engine/Runtime.h"

namespace TavrikBattle {

void LoadingScene::Build() {
    engine::Runtime& rt = engine::Runtime::Current();
    // One service object for the life of the process: a second boot keeps the first.
    if (!ThirdParty::ConfigData::Instance()) {
        engine::GameObject* services = engine::GameObject::Create("ThirdPartyManager");
        services->AddComponent<ThirdParty::ConfigData>();
        rt.DontDestroyOnLoad(services);
    }
    engine::GameObject::Create("Loading")->AddComponent<HyperCasualTemplate::Loading>();
}

}  // namespace TavrikBattle
