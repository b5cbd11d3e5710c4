// The match controller's bonus stage: on a won bonus level the beaten enemy flies through two
// rows of breakable objects beyond the side limit while the bonus camera follows it and time
// runs faster under the speed lines; every object it smashes counts towards the reward. Also
// the deadly view of the finishing blow.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "game/camera/VirtualCamera.h"
#include "game/core/BonusFlightWatch.h"
#include "game/core/GameManager.h"
#include "game/data/Data.h"
#include "game/data/OptionSetting.h"
#include "game/effects/SpeedEFController.h"
#include "game/fighters/FollowTarget.h"
#include "game/fighters/Player.h"
#include "game/stage/BreakWall.h"
#include "game/tables/RewardSetting.h"
#include "game/tables/StageSetting.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

namespace TavrikBattle {

using engine::GameObject;
using engine::Vector3;
using GameLib::GameEventType;
using HyperCasualTemplate::Data;
using ThirdParty::OptionSetting;

namespace {

std::string Number(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string Place(Vector3 p) {
    return "(" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + ")";
}

}  // namespace

std::vector<GameObject*> GameManager::BonusBreakObjectList() const {
    std::vector<GameObject*> out;
    for (const auto& ref : m_BonusBreakObjectList)
        if (GameObject* go = ref.Get()) out.push_back(go);
    return out;
}

void GameManager::CreateBonusBreakObject() {
    ClearBonusBreakObject();
    const BonusBreakObjectSetting& setting =
        StageSetting::Instance()->GetWallBonusSetting(Data::CurrentLevel());
    const float startX = OptionSetting::BonusWallStartX();
    const float interval = OptionSetting::BonusWallInterval();
    engine::Transform* enemyCentre =
        PlayerList.size() > 1 && PlayerList[1] ? PlayerList[1]->GetCenterTransform() : nullptr;
    const int count = std::max(BonusBreakObjectNum, 0);
    const int total = 2 * count;
    int number = 0;
    for (const int side : {-1, 1}) {
        const std::string& name = side < 0 ? setting.BonusBrwakObjectL : setting.BonusBrwakObjectR;
        const engine::Prefab prefab =
            BonusBreakObjectTemplate ? BonusBreakObjectTemplate(name) : engine::Prefab();
        if (!prefab) {
            engine::Log::Warning("Bonus object " + (name.empty() ? "(none)" : name) +
                                 " is not available; the " + (side < 0 ? "left" : "right") +
                                 " row stays empty");
            number += count;
            continue;
        }
        for (int i = 0; i < count; ++i) {
            const Vector3 position{side * (startX + interval * static_cast<float>(i)),
                                   setting.InitY, 0.0f};
            // At the scene's root rather than under the controller: a follower then moves in
            // world space without inverting its parent at every step, which keeps 30 of them
            // cheap. They go with the scene, or with ClearBonusBreakObject.
            GameObject* go = prefab.Instantiate(position, engine::Quaternion::Identity());
            go->SetName(std::string(side < 0 ? "BonusL" : "BonusR") + std::to_string(i + 1));
            ++number;
            engine::Log::Info("Bonus object " + std::to_string(number) + "/" +
                              std::to_string(total) + " " + go->Name() + ": " + name + " at " +
                              Place(position));
            auto* follow = go->GetComponent<GameLib::FollowTarget>();
            if (BreakWall* wall = go->GetComponent<BreakWall>()) {
                wall->OnBreakWallEvent.AddListener([this] { OnBreakBonusWall(); });
                // A broken object stays where it broke: its pieces fall from there.
                if (follow)
                    wall->OnBreakWallEvent.AddListener(
                        [ref = engine::Ref<GameLib::FollowTarget>(follow)] {
                            if (GameLib::FollowTarget* f = ref.Get()) f->SetEnabled(false);
                        });
            }
            if (follow) {
                follow->SetEnabled(setting.EnableFollowY && enemyCentre);
                if (setting.EnableFollowY) follow->Target = enemyCentre;
            }
            m_BonusBreakObjectList.emplace_back(go);
        }
    }
}

void GameManager::ClearBonusBreakObject() {
    for (const auto& ref : m_BonusBreakObjectList)
        if (GameObject* go = ref.Get()) engine::Destroy(go);
    m_BonusBreakObjectList.clear();
    m_BreakWallCount = 0;
}

void GameManager::SetBonusBreakObjectLife(int life) {
    for (const auto& ref : m_BonusBreakObjectList)
        if (GameObject* go = ref.Get())
            if (BreakWall* wall = go->GetComponent<BreakWall>()) wall->WallLife = life;
}

void GameManager::OnBreakBonusWall() {
    ++m_BreakWallCount;
    SendEvent(GameEventType::NotificationBreakBonusWall);
}

void GameManager::StartSpeedEffect() {
    if (m_bSpeedEffect) return;
    m_bSpeedEffect = true;
    if (SpeedEFControllerRef) SpeedEFControllerRef->DisplayEffect();
    engine::Log::Info("Speed lines on, time scale " + Number(engine::Time::TimeScale()));
}

void GameManager::EndSpeedEffect() {
    if (!m_bSpeedEffect) return;
    m_bSpeedEffect = false;
    if (SpeedEFControllerRef) SpeedEFControllerRef->HideEffect();
    engine::Log::Info("Speed lines off");
}

int GameManager::ResultRewardCoin() const {
    // Counted wide and held within the int range, so a huge bonus never wraps round.
    const int64_t coin =
        static_cast<int64_t>(OptionSetting::WallBreakBonusCoin()) * m_BreakWallCount +
        RewardSetting::Instance()->RewardCoin();
    return static_cast<int>(std::clamp<int64_t>(coin, 0, std::numeric_limits<int>::max()));
}

void GameManager::ShowDeadlyEffect() {
    render::Camera* camera = MainCamera ? MainCamera->GetComponent<render::Camera>() : nullptr;
    // Shown twice, the first mask is the one to give back.
    if (camera && !m_DeadlyShown) backLayer = camera->CullingMask();
    if (camera) camera->SetCullingMask(DeadlyCullingMask);
    m_DeadlyShown = camera != nullptr;
    if (DeadlyEffect) DeadlyEffect->SetActive(true);
    engine::Log::Info("Deadly view on");
}

void GameManager::HideDeadlyEffect() {
    render::Camera* camera = MainCamera ? MainCamera->GetComponent<render::Camera>() : nullptr;
    if (camera && m_DeadlyShown) camera->SetCullingMask(backLayer);
    m_DeadlyShown = false;
    if (DeadlyEffect) DeadlyEffect->SetActive(false);
    engine::Log::Info("Deadly view off");
}

// The bonus demo of the result routine: the rows, the bonus camera on the launched enemy, and
// after a moment the speed-up, until the enemy has fallen below the stage (or come to rest on
// it: the HUD's result waits on the same watch).
engine::Routine GameManager::BonusDemoRoutine() {
    CreateBonusBreakObject();
    GameLib::FollowTarget* follow = nullptr;
    if (BonusCamera) {
        // The bonus camera pulls back from where the fight camera left the view.
        if (MainCamera) BonusCamera->transform()->SetPosition(MainCamera->transform()->Position());
        BonusCamera->SetActive(true);
        follow = BonusCamera->GetComponent<GameLib::FollowTarget>();
        if (follow) {
            follow->SetEnabled(true);
            follow->Offset = {0.0f, 0.0f, -OptionSetting::BonusCameraDist()};
        }
    }
    Player* enemy = PlayerList.size() > 1 ? PlayerList[1] : nullptr;
    BonusFlightWatch flight(enemy);
    float demoTime = 0.0f;
    while (flight.Flying(engine::Time::DeltaTime())) {
        demoTime += engine::Time::DeltaTime();
        if (demoTime > OptionSetting::BonusDemoTimeScaleStartTime()) {
            const float scale = OptionSetting::BonusDemoTimeScale();
            engine::Time::SetTimeScale(scale);
            if (scale != 1.0f) StartSpeedEffect();
        }
        co_await engine::NextFrame{};
    }
    if (follow) follow->SetEnabled(false);
    if (BonusCamera)
        if (auto* lens = BonusCamera->GetComponentInChildren<VirtualCamera>(true))
            lens->LookAt = nullptr;
    SetBonusBreakObjectLife(100);
    EndSpeedEffect();
    engine::Time::SetTimeScale(1.0f);
    engine::Log::Info("Bonus demo over: " + std::to_string(m_BreakWallCount) +
                      " bonus objects broken");
    SendLevelEndEvents(true);
}

}  // namespace TavrikBattle
