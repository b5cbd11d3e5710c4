/*
 * Boots the game through its Loading scene at a chosen level and checks the two fighters that come
 * out of it. Levels 1 to 12 are booted in turn and the enemy is compared with what the settings
 * tables say for that level; further tests look at standing on the floor, the side limit and the
 * enemy's attack list. Each test calls Boot itself, because the level must be stored before the
 * scene loads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/ConfigData.h"
#include "game/data/Data.h"
#include "game/fighters/CharacterAtkHit.h"
#include "game/fighters/CharacterDefHit.h"
#include "game/fighters/Player.h"
#include "game/fighters/ShieldController.h"
#include "game/scenes/FighterRig.h"
#include "game/scenes/FighterTemplate.h"
#include "game/scenes/GameScenes.h"
#include "game/tables/ShapeModelRef.h"
#include "game/tables/SkinSetting.h"
#include "game/tables/StageSetting.h"
#include "game/tables/UpgradeSetting.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "tests/game/GameBoot.h"

using namespace TavrikBattle;
using HyperCasualTemplate::Data;

namespace {

// The game booted into "Main" at a chosen level, as a player would reach it.
class FighterSceneTest : public ::testing::Test {
protected:
    void SetUp() override { gameboot::ResetGame(); }
    void TearDown() override { gameboot::EndGame(rt); }
    void Boot(int level) {
        // The old runtime goes first, then the event handlers and the player list, which are kept
        // outside it and would otherwise carry entries of the last boot into the next. The level
        // is stored before the scene is loaded, since the fighters are built to match it.
        rt.reset();
        GameLib::GameEventManager::RemoveEventHandleAll();
        PlayerManager::Clear();
        rt = std::make_unique<engine::Runtime>();
        GameScenes::Register(*rt);
        Data::SetCurrentLevel(level);
        rt->LoadSceneNow("Loading");
        rt->Frames(3);
        ASSERT_NE(GameManager::Instance, nullptr);
        ASSERT_NE(PlayerManager::GetEnemy(), nullptr);
    }
    // A missing object and one without a model reference both give an empty string, so an empty
    // slot compares equal to the text expected for a negative id.
    static std::string ModelOf(const engine::GameObject* go) {
        const auto* ref = go ? go->GetComponent<ShapeModelRef>() : nullptr;
        return ref ? ref->Model : std::string();
    }

    std::unique_ptr<engine::Runtime> rt;
};

// What `tavrik levels` reads from the tables is what the built enemy wears.
TEST_F(FighterSceneTest, TheEnemyIsDressedAndPlacedByTheLevelTables) {
    int bosses = 0, armed = 0, hatless = 0, hatted = 0;
    for (int level = 1; level <= 12; ++level) {
        Boot(level);
        const StageSettingItem& stage = StageSetting::Instance()->GetStageSetting(level);
        const SkinSetting* skins = SkinSetting::Instance();
        Player* enemy = PlayerManager::GetEnemy();
        Player* player = PlayerManager::GetPlayer();
        const std::string at = "level " + std::to_string(level);

        const bool boss = GameManager::IsBossLevel(level);
        // Only the enemy is scaled on a boss level, by the configured factor; the player keeps 1.
        const float scale =
            boss ? ThirdParty::ConfigData::GetValue<float>(ThirdParty::Config::BossEnemyScale)
                 : 1.0f;
        EXPECT_FLOAT_EQ(enemy->ScaleRoot->LocalScale().x, scale) << at;
        EXPECT_FLOAT_EQ(player->ScaleRoot->LocalScale().x, 1.0f) << at;
        bosses += boss;

        EXPECT_EQ(ModelOf(enemy->CurrentWeapon()),
                  stage.EnemyWeaponId < 0 ? "" : skins->GetWeaponPrefab(stage.EnemyWeaponId))
            << at;
        // The body brings five attack volumes, and a weapon adds a sixth.
        EXPECT_EQ(enemy->AttackColliderList.size(), stage.EnemyWeaponId < 0 ? 5u : 6u) << at;
        if (stage.EnemyWeaponId >= 0) {
            auto* weaponHit =
                enemy->WeaponRoot->gameObject()->GetComponentInChildren<CharacterAtkHit>(true);
            ASSERT_NE(weaponHit, nullptr) << at;
            EXPECT_EQ(weaponHit->Player, enemy);
            EXPECT_EQ(weaponHit->gameObject()->Layer(), enemy->gameObject()->Layer());
            ++armed;
        }
        EXPECT_EQ(ModelOf(enemy->CurrentHat()),
                  stage.EnemyHatId < 0 ? "" : skins->GetHatPrefab(stage.EnemyHatId))
            << at;
        (stage.EnemyHatId < 0 ? hatless : hatted) += 1;

        // The colours are compared, not the material objects, so the renderer may hold an instance
        // of its own.
        auto material = render::Material::Load(skins->GetCharacterMaterial(stage.EnemyMaterialId));
        EXPECT_EQ(enemy->Renderer->sharedMaterial()->GetColor(), material->GetColor()) << at;

        EXPECT_EQ(enemy->AtkLevel, stage.EnemyAtkLevel) << at;
        EXPECT_EQ(enemy->DefLevel, stage.EnemyDefLevel) << at;
        EXPECT_FLOAT_EQ(enemy->transform()->Position().x,
                        UpgradeSetting::Instance()->GetEnemyPosition(level))
            << at;
        // The table value is wrapped by the number of hit volumes: with 4 of them, for example, a
        // value of 6 picks index 2.
        const int n = static_cast<int>(enemy->DefHitList.size());
        EXPECT_EQ(enemy->GetWeekPoint(),
                  enemy
                      ->DefHitList[static_cast<size_t>(
                          UpgradeSetting::Instance()->GetEnemyWeekPoint(level) % n)]
                      ->transform())
            << at;
        EXPECT_EQ(enemy->ShieldController->gameObject()->ActiveSelf(),
                  UpgradeSetting::Instance()->GetEnemyUseShield(level))
            << at;
        EXPECT_EQ(enemy->WeekLockBonusObject->ActiveSelf(), GameManager::IsBonusLevel(level)) << at;
    }
    // The first levels hold every case the check is about.
    EXPECT_GT(bosses, 0);
    EXPECT_GT(armed, 0);
    EXPECT_GT(hatless, 0);
    EXPECT_GT(hatted, 0);
}

TEST_F(FighterSceneTest, TheFightersStandOnTheArenasFloor) {
    Boot(1);
    GameLib::GameEventManager::SendEvent(GameLib::GameEventType::CommandStartLevel);
    // The fight runs for 300 frames before the check, so a fighter that sinks or topples has time
    // to do so.
    rt->Frames(300);
    engine::GameObject* floor =
        GameManager::Instance->StageObject()->transform()->Find("Floor")->gameObject();
    ASSERT_NE(floor->GetComponent<physics::Collider>(), nullptr);
    ASSERT_NE(floor->GetComponent<render::Renderer>(), nullptr);
    for (Player* p : PlayerManager::PlayerList()) {
        EXPECT_TRUE(p->IsAlive());
        EXPECT_FALSE(p->IsRagdoll());
        EXPECT_NEAR(p->transform()->Position().y, 0.0f, 0.05f);
    }
}

// The side limit moved inside the player's start, as `tavrik sim --set XLimit=0.8` does: the
// player's fighter is past it, the enemy (at 0.7) is not.
TEST_F(FighterSceneTest, AFighterPastTheSideLimitLosesTheBout) {
    Boot(1);
    std::string error;
    // Set after the scene is built, so the limit takes effect only because the running fight reads
    // the config value anew.
    ASSERT_TRUE(ThirdParty::ConfigData::SetRunOverride(ThirdParty::Config::XLimit, 0.8f, &error))
        << error;
    rt->Frames(30);
    EXPECT_TRUE(PlayerManager::GetPlayer()->IsAlive());  // waiting for the fight: no death check
    GameLib::GameEventManager::SendEvent(GameLib::GameEventType::CommandStartLevel);
    // Two frames after the start are enough for the limit to decide: the player's fighter is dead,
    // the enemy's is not, and the match counts as Lost.
    rt->Frames(2);
    EXPECT_FALSE(PlayerManager::GetPlayer()->IsAlive());
    EXPECT_TRUE(PlayerManager::GetEnemy()->IsAlive());
    EXPECT_EQ(GameManager::Instance->DecidedResult(), GameManager::Result::Lost);
}

TEST_F(FighterSceneTest, TheEnemysAttackStatesEachHaveAnAttackVolume) {
    Boot(1);
    auto rig = FighterRig::Load();
    ASSERT_TRUE(rig);
    auto list = FighterTemplate::EnemyAttackHitList(*PlayerManager::GetEnemy()->gameObject(), *rig);
    ASSERT_EQ(list.size(), 11u);
    // The eleven entries match in number the eleven states checked below; none may be null, and
    // each volume must name the enemy as its owner.
    for (CharacterAtkHit* hit : list) {
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->Player, PlayerManager::GetEnemy());
    }
    // A plain pointer for reading; the enemy's own member keeps hold of the controller.
    const auto* controller = PlayerManager::GetEnemy()->AnimatorController_Default.get();
    for (int i = 0; i <= 10; ++i) {
        // Two digits with a leading zero, so the names run from Attack00 to Attack10; with the
        // terminator they take 9 of the 16 characters.
        char name[16];
        std::snprintf(name, sizeof name, "Attack%02d", i);
        EXPECT_GE(controller->FindState(name), 0) << name;
    }
}

}  // namespace
