/*
 * Hands the runtime two scenes, each as a name, an index and a callback that builds it, then
 * registers the object templates, a call that does not take the runtime.
 */
#include "game/scenes/GameScenes.h"

#include "game/core/SceneName.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainScene.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"

namespace TavrikBattle {

void GameScenes::Register(engine::Runtime& runtime) {
    runtime.RegisterScene(GameLib::SceneName::Loading, GameLib::SceneName::LoadingIndex,
                          [] { LoadingScene::Build(); });
    runtime.RegisterScene(GameLib::SceneName::Main, GameLib::SceneName::MainIndex,
                          [] { MainScene::Build(); });
    MainScene::RegisterTemplates();
}

}  // namespace TavrikBattle
