#include "game/scenes/LoadingScene.h"

#include "game/data/ConfigData.h"
#include "game/debug/EnableProdDebug.h"
#include "game/debug/VSyncSetting.h"
#include "game/shell/Loading.h"
#include "platform/engine/Runtime.h"

namespace TavrikBattle {

void LoadingScene::Build() {
    engine::Runtime& rt = engine::Runtime::Current();
    // One service object for the life of the process: a second boot keeps the first.
    if (!ThirdParty::ConfigData::Instance()) {
        engine::GameObject* services = engine::GameObject::Create("ThirdPartyManager");
        services->AddComponent<ThirdParty::ConfigData>();
        services->AddComponent<VSyncSetting>();
        rt.DontDestroyOnLoad(services);
        // the production overlay decides once, after the fetch, and stays for the run
        rt.DontDestroyOnLoad(EnableProdDebug::CreateScreen()->gameObject());
    }
    engine::GameObject::Create("Loading")->AddComponent<HyperCasualTemplate::Loading>();
}

}  // namespace TavrikBattle
