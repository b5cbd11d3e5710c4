#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/GameEventManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/ConfigData.h"
#include "game/data/Data.h"
#include "game/fighters/Player.h"
#include "game/scenes/FighterTemplate.h"
#include "game/tables/SkinSetting.h"
#include "game/tables/StageSetting.h"
#include "game/tables/UpgradeSetting.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferenceStore.h"

// Two fighters from the content template on a bare floor (top at y = 0), the settings store
// on an in-memory preference store, and the bus watched. The fighters are built at level
// `Level()` when the test calls Build (tests may set saved data first).
class FighterFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Log::SetConsole(false);
        prefs::PlayerPrefs::OpenInMemory();
        Forget();
        runtime = std::make_unique<engine::Runtime>();
        engine::GameObject::Create("ThirdPartyManager")->AddComponent<ThirdParty::ConfigData>();
        physics::Physics::SetGravity({0, -4.9f, 0});
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<physics::BoxCollider>()->SetSize({30, 1, 6});
        GameLib::GameEventManager::SetObserver(
            [this](const GameLib::GameEvent& e) { seen.push_back(e.EventType); });
    }
    void TearDown() override {
        GameLib::GameEventManager::SetObserver(nullptr);
        runtime.reset();
        GameLib::GameEventManager::RemoveEventHandleAll();
        TavrikBattle::PlayerManager::Clear();
        Forget();
        prefs::PlayerPrefs::Close();
    }
    static void Forget() {
        TavrikBattle::StageSetting::DestroyInstance();
        TavrikBattle::UpgradeSetting::DestroyInstance();
        TavrikBattle::SkinSetting::DestroyInstance();
    }

    // Both fighters, placed and turned as the match controller places them.
    // Earlier fighters of the test are removed first.
    void Build(int level = 1) {
        for (TavrikBattle::Player* p : {player, enemy})
            if (p) engine::DestroyImmediate(p->gameObject());
        player = enemy = nullptr;
        seen.clear();
        HyperCasualTemplate::Data::SetCurrentLevel(level);
        {
            engine::Runtime::BuildScope scope;
            player = Make("Player", 0, -1.0f);
            enemy = Make("Enemy", 1, 0.7f);
        }
        player->transform()->SetRotation(engine::Quaternion::Euler(0, 120, 0));
        enemy->transform()->SetRotation(engine::Quaternion::Euler(0, -120, 0));
    }
    TavrikBattle::Player* Make(const char* name, int id, float x) {
        engine::GameObject* root = engine::GameObject::Create(name);
        root->transform()->SetPosition({x, 0, 0});
        TavrikBattle::Player* p = TavrikBattle::FighterTemplate::Build(*root, id);
        EXPECT_NE(p, nullptr);
        return p;
    }
    void Send(GameLib::GameEventType type, std::any param = {}) {
        GameLib::GameEventManager::SendEvent(type, std::move(param));
    }
    // Level set up and the fight started, as the match controller does it.
    void StartFight() {
        Send(GameLib::GameEventType::NotificationInitLevel);
        Send(GameLib::GameEventType::NotificationStartLevel);
    }
    void Frames(int n) { runtime->Frames(n, kFrame); }
    int Count(GameLib::GameEventType type) const {
        int n = 0;
        for (auto t : seen)
            n += t == type;
        return n;
    }

    std::unique_ptr<engine::Runtime> runtime;
    TavrikBattle::Player* player = nullptr;
    TavrikBattle::Player* enemy = nullptr;
    std::vector<GameLib::GameEventType> seen;
};
