#include "game/scenes/MainScene.h"

#include "game/camera/CameraController.h"
#include "game/camera/ImpulseSource.h"
#include "game/core/GameManager.h"
#include "game/fighters/Player.h"
#include "game/tables/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"

namespace TavrikBattle {

using engine::GameObject;
using engine::Vector3;

namespace {

Player* BuildFighter(const char* name, int charactorId, float x) {
    GameObject* root = GameObject::Create(name);
    root->SetTag(charactorId == 0 ? "Player" : "Enemy");
    root->transform()->SetPosition({x, 0.0f, 0.0f});
    GameObject* hips = GameObject::Create("Hips", root->transform());
    hips->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    auto* player = root->AddComponent<Player>();
    player->CharactorId = charactorId;
    player->HipTransform = hips->transform();
    return player;
}

}  // namespace

void MainScene::RegisterTemplates() {
    engine::Resources::RegisterPrefab("Stage", [](GameObject& root) {
        GameObject::Create("Floor", root.transform());
    });
}

void MainScene::Build() {
    // The fighters come first: they join the registry when they wake, before the controller
    // records their start positions.
    Player* player = BuildFighter("Player", 0, PlayerStartX);
    Player* enemy = BuildFighter("Enemy", 1, EnemyStartX);

    GameObject* stageRoot = GameObject::Create("StageRoot");

    GameObject* sound = GameObject::Create("SoundManager");
    sound->AddComponent<SoundManager>()->AudioSource = sound->AddComponent<audio::AudioSource>();

    GameObject* rig = GameObject::Create("CameraRig");
    auto* camera = rig->AddComponent<CameraController>();
    camera->TargetList = {player->transform(), enemy->transform()};
    auto* impulse = rig->AddComponent<ImpulseSource>();

    GameObject* bonusCamera = GameObject::Create("BonusCamera");
    bonusCamera->SetActive(false);

    GameObject* controller = GameObject::Create("GameManager");
    std::vector<GameObject*> powerUps;
    for (int i = 1; i <= 3; ++i) {
        GameObject* fx = GameObject::Create("PowerUpEffect" + std::to_string(i), controller->transform());
        fx->SetActive(false);
        powerUps.push_back(fx);
    }
    auto* gm = controller->AddComponent<GameManager>();
    gm->PlayerList = {player, enemy};
    gm->StageRoot = stageRoot->transform();
    gm->PowerUpEffectList = powerUps;
    gm->CameraControllerRef = camera;
    gm->ImpulseSourceRef = impulse;
    gm->BonusCamera = bonusCamera;
}

}  // namespace TavrikBattle
