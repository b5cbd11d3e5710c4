#include "game/shell/Loading.h"

#include "game/core/SceneName.h"
#include "game/data/StaticValues.h"
#include "game/services/ThirdPartyManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdk/NetworkReachability.h"

namespace HyperCasualTemplate {

void Loading::Start() {
    StartCoroutine(_InitCheck());
}

engine::Routine Loading::_InitCheck() {
    while (!StaticValues::ThirdPartyManager)
        co_await engine::NextFrame{};
    if (sdk::NetworkReachability::InternetReachability() ==
        sdk::NetworkReachability::Reachability::NotReachable) {
        engine::SceneManager::LoadScene(GameLib::SceneName::Main);
        co_return;
    }
    while (!StaticValues::ThirdPartyManager->IsFetchFirebase())
        co_await engine::NextFrame{};
    engine::SceneManager::LoadScene(GameLib::SceneName::Main);
}

}  // namespace HyperCasualTemplate
