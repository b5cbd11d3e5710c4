#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/data/BoxedValue.h"
#include "game/data/Config.h"
#include "game/data/ConfigData.h"
#include "game/data/OptionSetting.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyAction.h"
#include "game/enemy/EnemyActionSetting.h"
#include "game/enemy/EnemyAttackSetting.h"
#include "game/tables/StageSetting.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Transform.h"
#include "tests/game/fighters/FighterFixture.h"

// The two content fighters of FighterFixture with the enemy's controller under a controlled
// clock (Step advances it by `dt`) and a controlled random source (`roll`, in [0, 1]). The
// enemy's tables are forgotten around each test and its debug options put back.
class EnemyFixture : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        ForgetEnemyTables();
    }
    void TearDown() override {
        ThirdParty::OptionSetting::ForceEnemyAction.clear();
        ThirdParty::OptionSetting::ForceEnemyActionParam1 = 0;
        ThirdParty::OptionSetting::ForceEnemyActionParam2 = 0;
        ThirdParty::OptionSetting::ShowEnemyActionInfo = false;
        FighterFixture::TearDown();
        ForgetEnemyTables();
    }
    static void ForgetEnemyTables() {
        TavrikBattle::EnemyActionSetting::DestroyInstance();
        TavrikBattle::EnemyAttackSetting::DestroyInstance();
    }

    // The fighters of `level` with the controller awake and started (its first pattern drawn),
    // the fight on, and the clock and random source under the test's control. Nothing moves
    // until the test runs frames.
    void BuildEnemy(int level = 1) {
        Build(level);
        ai = enemy->GetComponent<TavrikBattle::Enemy>();
        ASSERT_NE(ai, nullptr);
        ai->SetClock([this] { return dt; });
        ai->SetRandom([this] { return roll; });
        runtime->Frames(1, kFrame);  // the start pass: target, weapon, first pattern
        StartFight();
    }

    // Stands the enemy at x = `enemyX` (on the ground or `height` above it) and the player's
    // fighter at x = `playerX`, both on the floor line.
    void Place(float enemyX, float playerX, float height = 0) {
        enemy->transform()->SetPosition({enemyX, height, 0});
        player->transform()->SetPosition({playerX, 0, 0});
    }

    // A setting value for this test, as --set gives it.
    static void Set(ThirdParty::Config key, const ThirdParty::BoxedValue& value) {
        std::string why;
        ASSERT_TRUE(ThirdParty::ConfigData::SetRunOverride(key, value, &why)) << why;
        ForgetEnemyTables();
    }

    // The first level whose enemy holds weapon `weaponId` (-1: unarmed), or 0.
    static int LevelWithWeapon(int weaponId) {
        for (int level = 1; level <= 200; ++level)
            if (TavrikBattle::StageSetting::Instance()->GetStageSetting(level).EnemyWeaponId ==
                weaponId)
                return level;
        return 0;
    }

    bool Playing(const std::string& state) const {
        return enemy->Animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    TavrikBattle::Enemy* ai = nullptr;
    float dt = 0.25f;
    float roll = 0.0f;
};
