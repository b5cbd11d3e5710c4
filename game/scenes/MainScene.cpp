#include "game/scenes/MainScene.h"

#include "game/camera/CameraBrain.h"
#include "game/camera/CameraController.h"
#include "game/camera/ImpulseSource.h"
#include "game/camera/VirtualCamera.h"
#include "game/core/GameManager.h"
#include "game/core/LayerName.h"
#include "game/data/Data.h"
#include "game/effects/MoveLimiter.h"
#include "game/effects/SpeedEFController.h"
#include "game/fighters/FollowTarget.h"
#include "game/fighters/JointActionPlayer.h"
#include "game/fighters/JointAnchor.h"
#include "game/fighters/JointAnchorPoint.h"
#include "game/fighters/Player.h"
#include "game/fighters/PointerController.h"
#include "game/scenes/AppReviewTemplate.h"
#include "game/scenes/ArenaLook.h"
#include "game/scenes/BreakWallTemplate.h"
#include "game/scenes/FighterTemplate.h"
#include "game/scenes/HudTemplate.h"
#include "game/scenes/OptionMenuTemplate.h"
#include "game/scenes/ShapeModelView.h"
#include "game/scenes/StageObjectBuilder.h"
#include "game/tables/ShapeModelCollider.h"
#include "game/tables/ShapeModelRef.h"
#include "game/tables/SoundManager.h"
#include "game/ui/HudManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace TavrikBattle {

using engine::GameObject;
using engine::Vector3;

namespace {

// A fighter of the bout, built from the fighter template where it stands before the level
// places it. Without its content it is a bare body, so the match still runs (and says why).
Player* BuildFighter(const char* name, int charactorId, float x) {
    GameObject* root = GameObject::Create(name);
    root->transform()->SetPosition({x, 0.0f, 0.0f});
    if (Player* player = FighterTemplate::Build(*root, charactorId)) return player;
    auto* player = root->AddComponent<Player>();
    player->CharactorId = charactorId;
    return player;
}

struct CameraRig {
    VirtualCamera* fight;
    CameraController* controller;
    ImpulseSource* impulse;
    GameObject* mainCamera;
};

// The fight camera rig: a virtual camera that the camera controller slides to keep both
// fighters in view (clamped by its limiter), the impulse source of the camera shake, the real
// camera that follows the virtual one after everything else has moved, the sun, and the look
// of the arena (sky, light, the arena's meshes).
// The brain must be made after the rig's controller so that it runs after it each frame.
CameraRig BuildCameraRig(Player* player, Player* enemy) {
    GameObject* rig = GameObject::Create("CameraRig");
    auto* impulse = rig->AddComponent<ImpulseSource>();

    // Framed for fighters at x -1 and 0.7 with their hips a metre up; the level start snaps
    // it to the exact fit.
    GameObject* fight = GameObject::Create("FightCamera", rig->transform());
    fight->transform()->SetPosition({-0.15f, 1.0f, -4.5f});
    auto* lens = fight->AddComponent<VirtualCamera>();
    lens->FieldOfView = MainScene::FightFieldOfView;
    auto* limiter = fight->AddComponent<MoveLimiter>();
    // Never nearer than the opening framing: fighters in a clinch stay whole on screen.
    limiter->Min = {-12.0f, 0.5f, -40.0f};
    limiter->Max = {12.0f, 12.0f, -4.6f};
    auto* controller = fight->AddComponent<CameraController>();
    controller->TargetCamera = lens;
    controller->TargetList = {player->GetCenterTransform(), enemy->GetCenterTransform()};
    controller->MargenTop = 0.1f;
    controller->MargenBottom = 0.3f;
    controller->MargenSide = 0.4f;
    controller->Stiffness = 0.2f;

    GameObject* main = GameObject::Create("MainCamera");
    main->SetTag(render::Camera::kMainCameraTag);
    main->transform()->SetPosition(fight->transform()->Position());
    auto* camera = main->AddComponent<render::Camera>();
    camera->SetFieldOfView(MainScene::FightFieldOfView);
    main->AddComponent<CameraBrain>()->ImpulseSources = {impulse};

    GameObject* sunObject = GameObject::Create("Sun");
    auto* sun = sunObject->AddComponent<render::Light>();
    auto* look = sunObject->AddComponent<ArenaLook>();
    look->Camera = camera;
    look->Sun = sun;

    return {lens, controller, impulse, main};
}

// The player's limb handles: a canvas under the HUD with one touch receiver over the whole
// screen (the pointer controller) and a round handle over each of the five limb ends, in limb
// order (which breaks ties when a touch is as near to two handles).
void BuildLimbHandles(Player* player, render::Camera* camera) {
    ui::RectTransform* canvas = ui::RectTransform::Create("LimbHandleCanvas");
    canvas->gameObject()->AddComponent<ui::Canvas>()->SetSortOrder(MainScene::LimbHandleSortOrder);
    auto* scaler = canvas->gameObject()->AddComponent<ui::CanvasScaler>();
    scaler->SetMatchWidthOrHeight(1.0f);  // handles keep their size against the fighters

    ui::RectTransform* receiver = ui::RectTransform::Create("PointerController", canvas);
    receiver->Stretch();
    receiver->gameObject()->AddComponent<ui::Image>()->SetColor(engine::Color::Clear());
    auto* controller = receiver->gameObject()->AddComponent<PointerController>();

    std::vector<JointAnchorPoint*> points;
    for (int i = 0; i < JointAnchor::JointIdCount; ++i) {
        const auto id = static_cast<JointAnchor::JointId>(i);
        JointAnchor* anchor = player->GetJointPoint(id);
        if (!anchor) continue;
        ui::RectTransform* handle = ui::RectTransform::Create(
            std::string("AnchorPoint_") + JointAnchor::ToString(id), canvas);
        handle->SetSize({MainScene::LimbHandleSize, MainScene::LimbHandleSize});
        auto* image = handle->gameObject()->AddComponent<ui::Image>();
        image->SetSprite(MainScene::LimbHandleSprite);
        image->SetColor(MainScene::LimbHandleColor);
        image->SetRaycastTarget(false);  // touches go to the controller, which picks
        auto* point = handle->gameObject()->AddComponent<JointAnchorPoint>();
        point->AnchorImage = image;
        point->JointAnchorObject = anchor->gameObject();
        point->Player = player;
        point->MainCamera = camera;
        points.push_back(point);
    }
    controller->AnchorPointList = points;
    if (auto* actions = dynamic_cast<JointActionPlayer*>(player->ActionPlayer))
        actions->JointAnchorPointList = points;
}

// A look of content/models drawn on the effects layer (the deadly view still shows it).
// One material for every part, so that an effect driving it drives the whole look.
GameObject* EffectModel(const char* name, engine::Transform* parent, const char* model,
                        const char* material, Vector3 localPosition) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(GameLib::LayerName::TRANSPARENT_FX);
    go->transform()->SetLocalPosition(localPosition);
    auto* ref = go->AddComponent<ShapeModelRef>();
    ref->Model = model;
    ref->Material = material;
    ShapeModelView::Build(*go);
    return go;
}

struct BonusStage {
    GameObject* bonusCamera;
    SpeedEFController* speedLines;
    GameObject* deadlyEffect;
};

// The bonus stage's scene objects: the bonus camera that follows the launched enemy (its
// distance set by the match controller), and, on the main camera, the speed lines and the
// dark backdrop of the deadly view.
BonusStage BuildBonusStage(Player* enemy, GameObject* mainCamera) {
    GameObject* bonusCamera = GameObject::Create("BonusCamera");
    auto* follow = bonusCamera->AddComponent<GameLib::FollowTarget>();
    follow->Target = enemy->GetCenterTransform();
    follow->MovePow = MainScene::BonusCameraFollowPow;
    follow->SetEnabled(false);
    GameObject* lensObject = GameObject::Create("BonusVirtualCamera", bonusCamera->transform());
    auto* lens = lensObject->AddComponent<VirtualCamera>();
    lens->FieldOfView = MainScene::FightFieldOfView;
    lens->Priority = MainScene::BonusCameraPriority;
    lens->LookAt = enemy->GetCenterTransform();
    bonusCamera->SetActive(false);

    GameObject* lines =
        EffectModel("SpeedEffect", mainCamera->transform(), MainScene::SpeedLinesModel,
                    MainScene::SpeedLinesMaterial, {0, 0, MainScene::SpeedLinesDepth});
    auto* speed = lines->AddComponent<SpeedEFController>();
    speed->_meshRenderer = lines->GetComponent<render::Renderer>();

    GameObject* deadly =
        EffectModel("DeadlyEffect", mainCamera->transform(), MainScene::DeadlyBackdropModel, "",
                    {0, 0, MainScene::DeadlyBackdropDepth});
    deadly->SetActive(false);
    return {bonusCamera, speed, deadly};
}

}  // namespace

void MainScene::RegisterTemplates() {
    engine::Resources::RegisterPrefab(
        "Stage", [](GameObject& root) { GameObject::Create("Floor", root.transform()); });
    HudTemplate::RegisterTemplates();
}

void MainScene::Build() {
    // The fighters come first: they join the registry when they wake, before the controller
    // records their start positions.
    Player* player = BuildFighter("Player", 0, PlayerStartX);
    Player* enemy = BuildFighter("Enemy", 1, EnemyStartX);

    // The arena is placed under the stage root by the match controller; the root gives its
    // floor and walls their colliders.
    GameObject* stageRoot = GameObject::Create("StageRoot");
    stageRoot->AddComponent<StageObjectBuilder>();
    stageRoot->AddComponent<ShapeModelCollider>();

    GameObject* sound = GameObject::Create("SoundManager");
    auto* soundSource = sound->AddComponent<audio::AudioSource>();
    sound->AddComponent<SoundManager>()->AudioSource = soundSource;

    CameraRig rig = BuildCameraRig(player, enemy);
    // A finishing blow's slow motion narrows the fight camera's lens and holds it still.
    for (Player* p : {player, enemy})
        p->TargetCamera = rig.fight;
    BuildLimbHandles(player, rig.mainCamera->GetComponent<render::Camera>());

    BonusStage bonus = BuildBonusStage(enemy, rig.mainCamera);

    GameObject* controller = GameObject::Create("GameManager");
    // The power-up of a watched ad shows on the player's fighter, stronger at each level.
    std::vector<GameObject*> powerUps;
    for (int i = 1; i <= PowerUpEffectCount; ++i) {
        const std::string name = "PowerUpEffect" + std::to_string(i);
        engine::Prefab look = FighterTemplate::EffectPrefab("FX_PowerUp" + std::to_string(i));
        GameObject* fx = look ? look.Instantiate(player->GetCenterTransform())
                              : GameObject::Create(name, controller->transform());
        fx->SetName(name);
        fx->SetActive(false);
        powerUps.push_back(fx);
    }
    auto* gm = controller->AddComponent<GameManager>();
    gm->PlayerList = {player, enemy};
    gm->StageRoot = stageRoot->transform();
    gm->PowerUpEffectList = powerUps;
    gm->CameraControllerRef = rig.controller;
    gm->ImpulseSourceRef = rig.impulse;
    gm->MainCamera = rig.mainCamera;
    gm->BonusCamera = bonus.bonusCamera;
    gm->SpeedEFControllerRef = bonus.speedLines;
    gm->DeadlyEffect = bonus.deadlyEffect;
    gm->BonusBreakObjectTemplate = [](const std::string& name) {
        return BreakWallTemplate::BonusObject(name);
    };

    OptionMenuTemplate::Build(HudTemplate::Build(player, enemy), soundSource);
    AppReviewTemplate::Build();

    // The arena's looks and stage objects are read and meshed now, in the frame that loads the
    // bout, rather than inside its first frames; so is the skin a won bout's offer would show.
    StageObjectBuilder::Prepare(HyperCasualTemplate::Data::CurrentLevel());
    HudManager::PrepareMysteriousOffer();
}

}  // namespace TavrikBattle
