#include "game/scenes/LoadingScene.h"

#include "game/data/StaticValues.h"
#include "game/debug/EnableProdDebug.h"
#include "game/debug/VSyncSetting.h"
#include "game/scenes/ConsentScreenTemplate.h"
#include "game/scenes/LoadingScreenTemplate.h"
#include "game/services/ThirdPartyManager.h"
#include "game/shell/BattleLoading.h"
#include "game/shell/LoadingScreen.h"
#include "game/tables/SoundSetting.h"
#include "platform/engine/Runtime.h"

namespace TavrikBattle {

void LoadingScene::Build() {
    // One service object for the life of the process: a second boot keeps the first.
    if (!HyperCasualTemplate::StaticValues::ThirdPartyManager) {
        engine::GameObject* services = ThirdParty::ThirdPartyManager::Template().Instantiate();
        services->AddComponent<VSyncSetting>();
        // the production overlay decides once, after the fetch, and stays for the run
        engine::Runtime::Current().DontDestroyOnLoad(EnableProdDebug::CreateScreen()->gameObject());
    }
    auto* loading = engine::GameObject::Create("Loading")->AddComponent<Loading>();
    loading->gdpr = ConsentScreenTemplate::Template();
    // Reading and decoding the clips takes far longer than a fight frame; the first blow of
    // the run would stall on it. It waits for the loading picture to be up.
    LoadingScreenTemplate::Build(loading)->warmUp = [] { SoundSetting::Instance(); };
}

}  // namespace TavrikBattle
