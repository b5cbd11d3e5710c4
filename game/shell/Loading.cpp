#include "game/shell/Loading.h"

#include "game/core/SceneName.h"
#include "platform/engine/SceneManager.h"

namespace HyperCasualTemplate {

void Loading::Start() {
    engine::SceneManager::LoadScene(GameLib::SceneName::Main);
}

}  // namespace HyperCasualTemplate
