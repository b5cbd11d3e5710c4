#include "game/scenes/LoadingScene.h"

#include "game/data/ConfigData.h"
#include "game/shell/Loading.h"
#include "game/tables/SoundSetting.h"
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
    // Reading and decoding the clips takes far longer than a fight frame; the first blow of
    // the run would stall on it.
    SoundSetting::Instance();
    engine::GameObject::Create("Loading")->AddComponent<HyperCasualTemplate::Loading>();
}

}  // namespace TavrikBattle
