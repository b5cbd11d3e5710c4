/*
 * Plays the bonus stage from its parts up to the whole finish. The first tests call the match
 * controller directly to make, break and clear the objects the enemy flies through, and to switch
 * the deadly view and speed lines. The later ones start the level and let frames run until a
 * result is decided and the flight ends. A second fixture watches the HUD through the UI trace:
 * the count popups and the final tally. Object order matters throughout: indices 0 to 14 are the
 * left row and 15 to 29 the right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/camera/VirtualCamera.h"
#include "game/data/Data.h"
#include "game/data/OptionSetting.h"
#include "game/effects/SpeedEFController.h"
#include "game/fighters/CharacterAtkHit.h"
#include "game/fighters/CharacterDefHit.h"
#include "game/fighters/FollowTarget.h"
#include "game/tables/RewardSetting.h"
#include "game/ui/BonusComboUI.h"
#include "game/ui/BonusResultText.h"
#include "game/ui/HudManager.h"
#include "game/ui/HudSprites.h"
#include "game/ui/UiTrace.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/game/stage/StageFixture.h"

using namespace TavrikBattle;
using GameLib::GameEventType;
using HyperCasualTemplate::Data;
using ThirdParty::Config;
using ThirdParty::OptionSetting;

namespace {

// The match controller's bonus stage on a bonus level (level 3 with the default settings).
class BonusStageTest : public StageFixture {
protected:
    // Level 3 is the first bonus level with the default settings.
    void BootBonus(std::vector<Setting> settings = {}) {
        // The level must be chosen before the boot, as the match decides from it whether this is a
        // bonus stage. The ASSERT returns from this helper only, so a test goes on after a failure
        // here.
        Boot(bonusLevel, settings);
        ASSERT_TRUE(Match().IsBonusStage());
    }

    // Keeps the order of the object list, so an index means the same in both. An object without
    // the component gives a null entry, which the first test checks for.
    std::vector<BreakWall*> Walls() const {
        std::vector<BreakWall*> out;
        for (engine::GameObject* go : Match().BonusBreakObjectList())
            out.push_back(go->GetComponent<BreakWall>());
        return out;
    }
    // A weak-point blow of the player's right hand on the enemy's chest: a knock-down that, on
    // a bonus level, launches the enemy with the bonus force and the finishing slow motion.
    void KnockDownEnemy() {
        auto* atk = player->transform()
                        ->FindDeep("AtkHand_R")
                        ->gameObject()
                        ->GetComponent<CharacterAtkHit>();
        auto* def =
            enemy->transform()->FindDeep("DefChest")->gameObject()->GetComponent<CharacterDefHit>();
        // The hit record is filled by hand and given straight to Damage, so no punch has to
        // connect in the physics. The hit position is the chest's own.
        atk->Force = {25, 10, 0};
        atk->Collider->SetEnabled(true);
        Player::HitPool hit;
        hit.atk = atk;
        hit.def = def;
        hit.HitPosition = def->transform()->Position();
        hit.WeekHit = true;
        enemy->Damage(0, hit);
    }
    GameLib::FollowTarget* BonusFollow() const {
        return Match().BonusCamera->GetComponent<GameLib::FollowTarget>();
    }
    // Follows the instance without a check, so it may be called only once the scene with the HUD
    // is up.
    static HudManager& Hud() { return *HudManager::Instance; }
    VirtualCamera* BonusLens() const {
        // The argument includes inactive objects, as the bonus camera stays switched off until the
        // demo begins.
        return Match().BonusCamera->GetComponentInChildren<VirtualCamera>(true);
    }

    int bonusLevel = 3;
};

TEST_F(BonusStageTest, ThirtyObjectsStandInTwoRowsLeftRowFirst) {
    BootBonus();
    Match().CreateBonusBreakObject();
    const auto objects = Match().BonusBreakObjectList();
    ASSERT_EQ(objects.size(), 30u);
    const BonusBreakObjectSetting& setting =
        StageSetting::Instance()->GetWallBonusSetting(bonusLevel);
    const auto lines = InfoLines("Bonus object ");
    ASSERT_EQ(lines.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        // Index 17 gives row 2 on the right side, so x is 22.5 + 20 = 42.5, the name is BonusR3
        // and its log line starts with 18/30. The farthest objects stand at 162.5 on either side.
        const int row = i % 15;
        const float side = i < 15 ? -1.0f : 1.0f;
        const engine::Vector3 p = objects[i]->transform()->Position();
        EXPECT_FLOAT_EQ(p.x, side * (22.5f + 10.0f * row)) << i;
        EXPECT_FLOAT_EQ(p.y, setting.InitY) << i;
        EXPECT_EQ(objects[i]->Name(), (i < 15 ? "BonusL" : "BonusR") + std::to_string(row + 1));
        // A reverse search limited to position 0 is a test for a prefix, so the rest of the log
        // line may vary.
        EXPECT_EQ(lines[i].rfind("Bonus object " + std::to_string(i + 1) + "/30 ", 0), 0u)
            << lines[i];
        auto* follow = objects[i]->GetComponent<GameLib::FollowTarget>();
        ASSERT_NE(follow, nullptr);
        // The component is present either way; the setting only decides whether it is enabled, and
        // its target is checked only then.
        EXPECT_EQ(follow->Enabled(), setting.EnableFollowY);
        if (setting.EnableFollowY) {
            EXPECT_EQ(follow->Target.Get(), enemy->GetCenterTransform());
        }
    }
    // The lives are read after a frame, once the new walls have had a chance to start.
    Frames(1);
    for (BreakWall* wall : Walls()) {
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(wall->WallLife, 1) << "a bonus level's walls break at the first hit";
    }
}

TEST_F(BonusStageTest, EveryBreakCountsAndTellsTheBusAndThePayRisesWithIt) {
    BootBonus();
    Match().CreateBonusBreakObject();
    Frames(1);
    // With nothing broken yet the pay is the plain reward, the base on which the sum after three
    // breaks is built.
    EXPECT_EQ(Match().ResultRewardCoin(), RewardSetting::Instance()->RewardCoin());
    const auto walls = Walls();
    // Breaks the first three objects of the right row, so the count, the events and the pay must
    // all speak of 3.
    for (int i : {15, 16, 17})
        walls[i]->ExecBreakWall();
    walls[15]->ExecBreakWall();  // a second break of the same object does not count
    EXPECT_EQ(Match().BreakWallCount(), 3);
    EXPECT_EQ(Seen(GameEventType::NotificationBreakBonusWall), 3);
    EXPECT_EQ(Match().ResultRewardCoin(),
              3 * OptionSetting::WallBreakBonusCoin() + RewardSetting::Instance()->RewardCoin());

    // A broken object stays where it broke while the others follow the flier on.
    EXPECT_FALSE(walls[15]->GetComponent<GameLib::FollowTarget>()->Enabled());

    // Clearing empties the list and sets the count back to zero, so a later flight does not
    // inherit the breaks of this one.
    Match().ClearBonusBreakObject();
    EXPECT_EQ(Match().BreakWallCount(), 0);
    EXPECT_TRUE(Match().BonusBreakObjectList().empty());
    Frames(1);
    Match().CreateBonusBreakObject();
    EXPECT_EQ(Match().BonusBreakObjectList().size(), 30u) << "made again from scratch";
}

TEST_F(BonusStageTest, OnceTheDemoIsOverHitsOnlyWearTheLifeDownFromAHundred) {
    BootBonus();
    Match().CreateBonusBreakObject();
    Frames(1);
    // Puts the walls in the state they have after the demo. From 100, one hit leaves 99 and breaks
    // nothing; at the life of 1 used during the flight the same hit would have been a break.
    Match().SetBonusBreakObjectLife(100);
    BreakWall* first = Walls()[15];
    Fling(enemy, {500, 100, 0});
    // Calls the trigger handler by hand with the flung enemy's body, so the test depends on no
    // real collision.
    first->OnTriggerEnter(BodyCollider(enemy));
    EXPECT_EQ(first->WallLife, 99);
    EXPECT_FALSE(first->IsBreak());
    EXPECT_EQ(Match().BreakWallCount(), 0);
}

TEST_F(BonusStageTest, TheDeadlyViewDrawsOnlyFightersAndEffectsAndGivesTheViewBack) {
    Boot(1);
    auto* camera = Match().MainCamera->GetComponent<render::Camera>();
    // A starting mask different from the deadly view's makes the give-back visible: a Hide that
    // did nothing would leave 194.
    camera->SetCullingMask(0x3ff);
    Match().ShowDeadlyEffect();
    EXPECT_EQ(camera->CullingMask(), 194);
    EXPECT_TRUE(Match().DeadlyEffect->ActiveSelf());
    // If the second call stored the current mask again, it would store 194, and Hide would then
    // bring back the deadly view instead of 0x3ff.
    Match().ShowDeadlyEffect();  // twice: the first mask is still the one given back
    Match().HideDeadlyEffect();
    EXPECT_EQ(camera->CullingMask(), 0x3ff);
    EXPECT_FALSE(Match().DeadlyEffect->ActiveSelf());
}

TEST_F(BonusStageTest, TheSpeedLinesShowOnceAndHideOnce) {
    Boot(1);
    SpeedEFController* lines = Match().SpeedEFControllerRef;
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->SetValue(), 0.0f);
    Match().StartSpeedEffect();
    Frames(15);
    Match().StartSpeedEffect();  // no restart half-way
    // Together with the 15 frames before the second call this makes 31, enough for the lines to
    // reach 1. Had that call restarted them, 16 frames would leave them only part of the way.
    Frames(16);
    EXPECT_FLOAT_EQ(lines->SetValue(), 1.0f);
    Match().EndSpeedEffect();
    Match().EndSpeedEffect();
    Frames(31);
    EXPECT_FLOAT_EQ(lines->SetValue(), 0.0f);
    // One log line for two calls shows that the repeated start and the repeated end were both
    // ignored.
    EXPECT_EQ(InfoLines("Speed lines on").size(), 1u);
    EXPECT_EQ(InfoLines("Speed lines off").size(), 1u);
}

TEST_F(BonusStageTest, AMissingBonusObjectIsSkippedWithAWarningAndTheLevelPlaysOn) {
    BootBonus();
    auto* stages = StageSetting::Instance();
    // The arena's settings sit in a list indexed by the level's prefab type, so the level number
    // itself cannot be used as the index.
    const int arena = static_cast<int>(stages->GetStageSetting(bonusLevel).StagePrefabType);
    stages->StagePrefabSettingList[arena].BonusBreakObjectSetting.BonusBrwakObjectR =
        "Bonus_NoSuchThing";
    Match().CreateBonusBreakObject();
    const auto objects = Match().BonusBreakObjectList();
    // Half of the thirty remain. The size is asserted first, since the loop over positions would
    // pass on an empty list.
    ASSERT_EQ(objects.size(), 15u);
    for (engine::GameObject* go : objects)
        EXPECT_LT(go->transform()->Position().x, 0.0f) << "the left row stands";
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning,
                               "Bonus object Bonus_NoSuchThing is not available; the right row "
                               "stays empty"));
    Frames(30);
    EXPECT_NE(GameManager::Instance, nullptr);
}

// The whole finish: the launch, the death past the side limit, the rows, the bonus camera and
// the speed-up, and the end once the enemy has fallen below the stage.
TEST_F(BonusStageTest, AWonBonusLevelLaunchesTheEnemyThroughTheRowsUnderTheBonusCamera) {
    BootBonus();
    GameLib::GameEventManager::SendEvent(GameEventType::CommandStartLevel);
    Frames(5);
    KnockDownEnemy();
    int frames = 0;
    // Waits for the result with a limit of 600 frames, because the length of the flight comes from
    // the physics. If the limit is reached, the ASSERT below ends the test.
    while (Match().DecidedResult() == GameManager::Result::None && frames++ < 600)
        Frames(1);
    ASSERT_EQ(Match().DecidedResult(), GameManager::Result::Won);
    EXPECT_GT(std::fabs(enemy->GetCenterPos().x), OptionSetting::XLimit());
    EXPECT_EQ(Match().BonusBreakObjectList().size(), 30u);
    EXPECT_TRUE(Match().BonusCamera->ActiveSelf());
    EXPECT_TRUE(BonusFollow()->Enabled());
    // The distance is a positive setting, but the offset is negative, so the camera stands on the
    // negative z side of the flier.
    EXPECT_FLOAT_EQ(BonusFollow()->Offset.z, -OptionSetting::BonusCameraDist());
    // The camera object is already active here, but its lens is checked as the live one only after
    // two more frames.
    Frames(2);
    EXPECT_EQ(VirtualCamera::Live(), BonusLens());

    bool spedUp = false;
    // The raised time scale lasts only for part of the flight, so it is looked for after every
    // frame; one look at the end would find 1 again. The loop ends with the speed lines, or after
    // 1200 frames if they never go off.
    for (frames = 0; frames < 60 * 20 && !Logged("Speed lines off"); ++frames) {
        Frames(1);
        if (engine::Time::TimeScale() == OptionSetting::BonusDemoTimeScale()) spedUp = true;
    }
    EXPECT_TRUE(spedUp);
    EXPECT_TRUE(Logged("Speed lines on, time scale 1.7"));
    EXPECT_LE(enemy->GetCenterPos().y, 0.0f);
    EXPECT_GE(Match().BreakWallCount(), 3) << "the enemy smashes through the near objects";
    // Each counted break must have sent exactly one event, however many objects this flight
    // happens to hit.
    EXPECT_EQ(Seen(GameEventType::NotificationBreakBonusWall), Match().BreakWallCount());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // At the end the camera neither follows nor looks at anything, so it stays behind while the
    // enemy falls.
    EXPECT_FALSE(BonusFollow()->Enabled());
    EXPECT_EQ(BonusLens()->LookAt, nullptr);
    for (BreakWall* wall : Walls())
        if (!wall->IsBreak()) {
            // The end of the demo raises the remaining walls to a life of 100. A value of 99
            // allows for one late hit by the falling enemy.
            EXPECT_GE(wall->WallLife, 99);
        }
}

TEST_F(BonusStageTest, ALostBoutOnABonusLevelRunsNoDemo) {
    BootBonus();
    GameLib::GameEventManager::SendEvent(GameEventType::CommandStartLevel);
    Frames(2);
    // The player's death decides the bout as lost. The level is still a bonus level, so it is the
    // result that keeps the objects and the camera away.
    player->Dead();
    Frames(2);
    EXPECT_EQ(Match().DecidedResult(), GameManager::Result::Lost);
    EXPECT_TRUE(Match().BonusBreakObjectList().empty());
    EXPECT_FALSE(Match().BonusCamera->ActiveSelf());
}

// An enemy that dies on the stage (past the side limit, short of the floor's end) never falls
// below it; the demo ends once it has lain still, so the bout still reaches its result, and
// the HUD's logos come in the same frame.
TEST_F(BonusStageTest, AnEnemyThatComesToRestOnTheStageEndsTheDemo) {
    BootBonus();
    // Being placed past the side limit is enough to lose the bout, so no blow is struck and no
    // object is broken.
    enemy->transform()->SetPosition({14.5f, 0.0f, 0.0f});  // at the floor's far end
    GameLib::GameEventManager::SendEvent(GameEventType::CommandStartLevel);
    // Holds the first frame in which each thing was seen, with -1 for not yet. The loop stops when
    // both are known or after 360 frames.
    int demoOver = -1, logos = -1;
    for (int f = 0; f < 60 * 6 && (demoOver < 0 || logos < 0); ++f) {
        Frames(1);
        if (demoOver < 0 && Logged("Speed lines off")) demoOver = f;
        if (logos < 0 && Hud().WinLogo->ActiveSelf()) logos = f;
    }
    EXPECT_EQ(Match().DecidedResult(), GameManager::Result::Won);
    EXPECT_GT(enemy->GetCenterPos().y, 0.0f);
    EXPECT_TRUE(Logged("Bonus demo over: 0 bonus objects broken"));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // Needed beside the next check, because two values still at -1 would be equal as well.
    EXPECT_GE(demoOver, 0);
    EXPECT_EQ(logos, demoOver) << "the HUD waits on the same watch";
}

// The HUD's side of a bonus flight: a popup of the count at every break, the newest alone on
// the screen and told to the trace, then the tally with the level's object icon and the pay.
class BonusHudTest : public BonusStageTest {
protected:
    void SetUp() override {
        // The observer keeps a pointer to this fixture and collects text changes only, in the
        // order they happen.
        UiTrace::SetObserver([this](const UiTrace::Change& c) {
            if (c.kind == UiTrace::Kind::Text) texts.push_back(c.name + " " + c.text);
        });
    }
    void TearDown() override {
        // Removed before the fixture goes, or the next text change would call into a destroyed
        // object.
        UiTrace::SetObserver(nullptr);
        BonusStageTest::TearDown();
    }
    // Counts only the active children, so a popup that was switched off but still hangs under the
    // root does not count as being on the screen.
    std::vector<BonusComboUI*> Popups() const {
        std::vector<BonusComboUI*> out;
        for (engine::Transform* t : Hud().BreakCountRoot->Children())
            if (t->gameObject()->ActiveSelf()) out.push_back(t->GetComponent<BonusComboUI>());
        return out;
    }
    std::vector<std::string> texts;
};

TEST_F(BonusHudTest, EveryBreakPopsUpTheNewCountAloneOnTheScreen) {
    BootBonus();
    Match().CreateBonusBreakObject();
    Frames(1);
    const auto walls = Walls();
    for (int n = 1; n <= 5; ++n) {
        // The first pass breaks index 15, the start of the right row, and the fifth breaks index
        // 19, so no object is hit twice and the count rises by one each time.
        walls[14 + n]->ExecBreakWall();
        const auto popups = Popups();
        ASSERT_EQ(popups.size(), 1u) << "after break " << n;
        BonusComboUI* popup = popups[0];
        EXPECT_EQ(popup->_text, std::to_string(n));
        // the first counts are picture numbers, the later ones digits
        const bool picture = n <= static_cast<int>(popup->_stepNums.size());
        // The index stops at the third picture. For a count of 2 it is the second one; for 4 and 5
        // it is the third, which must then be hidden while the digits show.
        EXPECT_EQ(picture,
                  popup->_stepNums[std::min<size_t>(n, 3) - 1]->gameObject()->ActiveSelf());
        EXPECT_EQ(!picture, popup->_richLabel->gameObject()->ActiveSelf());
        Frames(3);
    }
    EXPECT_EQ(Popups()[0]->_richLabel->Text(), "<sprite=5>");
    std::vector<std::string> counts;
    // The trace carries the text changes of other widgets too, so only the popup's lines are kept
    // before the order is compared.
    for (const std::string& t : texts)
        if (t.rfind("BreakCountPrefab ", 0) == 0) counts.push_back(t);
    EXPECT_EQ(counts, (std::vector<std::string>{"BreakCountPrefab 1", "BreakCountPrefab 2",
                                                "BreakCountPrefab 3", "BreakCountPrefab 4",
                                                "BreakCountPrefab 5"}));
    Frames(120);
    EXPECT_TRUE(Popups().empty()) << "a popup has its moment and goes";
}

TEST_F(BonusHudTest, TheTallyShowsTheLevelsObjectsAndTheRewardPaysForEveryOne) {
    BootBonus();
    Match().CreateBonusBreakObject();
    Frames(1);
    const auto walls = Walls();
    // Breaks indices 15 to 21, seven objects in all, the number behind the tally and the pay
    // below.
    for (int i = 15; i < 22; ++i)
        walls[i]->ExecBreakWall();
    Hud().ShowBonusResult();
    Hud().ShowRewardCoin();
    BonusResultText* tally = Hud().BonusResultTextRef;
    EXPECT_TRUE(tally->gameObject()->ActiveSelf());
    // The two texts use different runs of digit pictures: 7 is sprite 37 here, while 4 and 0 are
    // sprites 14 and 10 in the pay for each object.
    EXPECT_EQ(tally->BrokeObjText(), "<sprite=37>") << "7 in the tally's digits";
    EXPECT_EQ(tally->Text(), "<sprite=14><sprite=10>") << "40 coins each";
    const std::string& icon =
        StageSetting::Instance()->GetWallBonusSetting(bonusLevel).BonusBreakObjectIcon;
    EXPECT_EQ(tally->BrokeObjIcon()->Sprite(), icon);
    EXPECT_TRUE(render::Texture::IsRegistered(icon));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "BonusResultText.BrokeObjText <sprite=37>"),
              texts.end());
    // Seven objects at 40 coins give 280 on top of the plain reward. The check after it holds the
    // HUD's amount to the match's own sum, so the two cannot drift apart.
    EXPECT_EQ(Hud().RewardCoinAmount(), 7 * 40 + RewardSetting::Instance()->RewardCoin());
    EXPECT_EQ(Hud().RewardCoinAmount(), Match().ResultRewardCoin());
}

TEST_F(BonusHudTest, AnArenaWithoutADrawableIconShowsAPlainBoxInTheTally) {
    BootBonus();
    auto* stages = StageSetting::Instance();
    const int arena = static_cast<int>(stages->GetStageSetting(bonusLevel).StagePrefabType);
    // Changed after the boot and still effective, since the tally looks the icon up when it is
    // shown. The plain box keeps the tally readable without it.
    stages->StagePrefabSettingList[arena].BonusBreakObjectSetting.BonusBreakObjectIcon =
        "Icon_NoSuchThing";
    Hud().ShowBonusResult();
    EXPECT_EQ(Hud().BonusResultTextRef->BrokeObjIcon()->Sprite(), HudSprites::BonusBox);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning,
                               "Bonus tally icon Icon_NoSuchThing is not an icon; the tally shows "
                               "a plain box"));
}

}  // namespace
