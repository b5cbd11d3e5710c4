/*
 * Shared base of the stage tests: it boots a real game, steps it by frames and gives short ways to
 * reach walls, fighters, events and log lines. A test calls Boot or BootIn first, because the
 * helpers use the runtime, the match and the capture that these set up. Settings, the StageSetting
 * instance and the GameManager are global, so both booting and TearDown clear what another test
 * could have left.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/BoxedValue.h"
#include "game/data/Config.h"
#include "game/data/ConfigData.h"
#include "game/fighters/Player.h"
#include "game/stage/BreakWall.h"
#include "game/tables/StageSetting.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/GameBoot.h"

// The main scene booted at a level, with run values of settings (as the simulator's --set
// gives them) in force from the start, the bus watched and the log captured.
class StageFixture : public ::testing::Test {
protected:
    using Setting = std::pair<ThirdParty::Config, ThirdParty::BoxedValue>;

    // The capture ends before the game does, so lines logged during shutdown are not kept. rt is
    // still null when a test never booted.
    void TearDown() override {
        logs.reset();
        if (rt) gameboot::EndGame(rt);
        ThirdParty::ConfigData::ClearRunOverrides();
        TavrikBattle::StageSetting::DestroyInstance();
    }

    // The order matters: overrides are set before BootGame so that the boot already reads them,
    // and the capture starts before it so that boot messages are kept. The observer comes last, so
    // `seen` holds only events sent after the boot. A failed ASSERT leaves this method only, not
    // the calling test.
    void Boot(int level, const std::vector<Setting>& settings = {}) {
        gameboot::ResetGame();
        TavrikBattle::StageSetting::DestroyInstance();
        for (const auto& [key, value] : settings) {
            std::string why;
            ASSERT_TRUE(ThirdParty::ConfigData::SetRunOverride(key, value, &why)) << why;
        }
        logs = std::make_unique<engine::LogCapture>();
        seen.clear();
        rt = gameboot::BootGame(level);
        ASSERT_NE(TavrikBattle::GameManager::Instance, nullptr);
        player = TavrikBattle::PlayerManager::GetPlayer();
        enemy = TavrikBattle::PlayerManager::GetEnemy();
        GameLib::GameEventManager::SetObserver(
            [this](const GameLib::GameEvent& e) { seen.push_back(e.EventType); });
    }
    // Level `level` fought in the arena of StageType `arena`, as are the levels up to
    // `levels` (at least `level`).
    void BootIn(int level, int arena, std::vector<Setting> settings = {}, int levels = 0) {
        // One entry per level, separated by commas: level 1 with levels 2 and arena 5 gives "5,5".
        // With levels left at 0 the list ends at `level`.
        std::string list;
        for (int i = 0; i < std::max(level, levels); ++i)
            list += (i ? "," : "") + std::to_string(arena);
        settings.emplace_back(ThirdParty::Config::StageBG_CSV, ThirdParty::BoxedValue(list));
        Boot(level, settings);
    }

    void Frames(int n) { rt->Frames(n); }
    static TavrikBattle::GameManager& Match() { return *TavrikBattle::GameManager::Instance; }

    // Gives null when there is no stage or no child of that name, which lets Wall pass the null on
    // and tests assert absence.
    engine::GameObject* StageChild(const char* name) const {
        engine::GameObject* stage = Match().StageObject();
        engine::Transform* t = stage ? stage->transform()->FindDeep(name) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    TavrikBattle::BreakWall* Wall(const char* name) const {
        engine::GameObject* go = StageChild(name);
        return go ? go->GetComponent<TavrikBattle::BreakWall>() : nullptr;
    }
    // One of a fighter's own colliders, as it would enter a wall's volume.
    static physics::Collider* BodyCollider(TavrikBattle::Player* p) {
        return p->HipRigidbody->gameObject()->GetComponent<physics::Collider>();
    }
    // The fighter knocked into ragdoll and flying with `force` (its Velocity).
    static void Fling(TavrikBattle::Player* p, engine::Vector3 force) {
        // The old force is cleared between the switch to ragdoll and the new push, so a second
        // throw does not add to what the first left.
        p->ToRagdoll();
        p->ClearForceRagdoll();
        p->AddForceRagdoll(force);
    }

    // Counts since the last Boot, which empties `seen`.
    int Seen(GameLib::GameEventType type) const {
        int n = 0;
        for (auto t : seen)
            n += t == type;
        return n;
    }
    bool Logged(const std::string& text) const {
        return logs->Contains(engine::LogLevel::Info, text);
    }
    // Keeps the order of logging; the text must begin with `prefix`, whereas Logged looks for it
    // through Contains.
    std::vector<std::string> InfoLines(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : logs->Lines())
            if (l.level == engine::LogLevel::Info && l.text.rfind(prefix, 0) == 0)
                out.push_back(l.text);
        return out;
    }

    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::LogCapture> logs;
    // Looked up again by each Boot; a pointer copied from an earlier game must not be used after
    // the next one.
    TavrikBattle::Player* player = nullptr;
    TavrikBattle::Player* enemy = nullptr;
    std::vector<GameLib::GameEventType> seen;
};
