#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/fighters/CharacterAtkHit.h"
#include "game/fighters/CharacterDefHit.h"
#include "platform/physics/Collider.h"
#include "tests/game/enemy/EnemyFixture.h"

using TavrikBattle::CharacterAtkHit;
using TavrikBattle::CharacterDefHit;
using TavrikBattle::Enemy;

namespace {

// Sits on an attack volume and counts the defence volumes of `owner` that it starts touching.
class TouchProbe : public engine::Component {
public:
    const TavrikBattle::Player* owner = nullptr;
    int touches = 0;
    void OnTriggerEnter(physics::Collider* other) override {
        if (auto* def = other->gameObject()->GetComponent<CharacterDefHit>())
            touches += def->Player == owner;
    }
    bool WantsFrameCallbacks() const override { return false; }
};

// The real fighters on the floor, facing each other: the enemy strikes from where a pattern
// decides to (anywhere from bodies touching to just inside ATTACK_RANGE), and its blows must
// reach the player's fighter.
class EnemyReachTest : public EnemyFixture {
protected:
    // How many of the player's defence volumes the armed volume `hit` starts touching during
    // attack `index`, started `distance` in front of the player's fighter.
    int Touches(int level, int index, float distance, bool weapon = false) {
        BuildEnemy(level);
        dt = 0;  // no pattern runs
        Place(-1.0f + distance, -1.0f);
        Frames(40);  // stand and face each other
        CharacterAtkHit* hit = weapon ? ai->AtkHit : ai->AtkHitList[static_cast<size_t>(index)];
        auto* probe = hit->gameObject()->AddComponent<TouchProbe>();
        probe->owner = player;
        ai->Attack(index);
        for (int i = 0; i < 90 && ai->GetState() == Enemy::State::Attack; ++i)
            Frames(1);
        return probe->touches;
    }
};

// From bodies touching (their root capsules keep 0.48 apart) to the edge of ATTACK_RANGE.
constexpr float kDistances[] = {0.5f, 0.8f, 1.1f, 1.3f, 1.49f};

TEST_F(EnemyReachTest, EveryAttackStartedWithinRangeReachesThePlayer) {
    for (int index = 0; index < Enemy::ATTACK_STATE_COUNT; ++index)
        for (float d : kDistances)
            EXPECT_GT(Touches(1, index, d), 0) << Enemy::AttackStateName(index) << " at " << d;
}

TEST_F(EnemyReachTest, EveryWeaponReachesThePlayer) {
    for (int weapon = 0; weapon < 6; ++weapon) {
        const int level = LevelWithWeapon(weapon);
        if (level == 0) continue;  // no stage gives it
        for (float d : {0.5f, 1.0f, 1.49f})
            EXPECT_GT(Touches(level, 0, d, true), 0) << "weapon " << weapon << " at " << d;
    }
}

// Out of range the blow misses: the reach is a blow's, not the whole arena's.
TEST_F(EnemyReachTest, AnAttackFromAfarMisses) {
    EXPECT_EQ(Touches(1, 0, 2.5f), 0);
    EXPECT_EQ(Touches(1, 3, 2.5f), 0);
}

// The patterns' pushes on the real body: a hop towards the player brings the enemy nearer, a
// push away takes it further, and it lands again.
TEST_F(EnemyReachTest, PushesCarryTheEnemyTowardsOrAwayFromThePlayer) {
    struct PushCase {
        const char* letter;
        float distance;
        bool nearer;
    };
    for (const PushCase& c :
         {PushCase{"N", 2.5f, true}, PushCase{"O", 2.5f, true}, PushCase{"G", 1.2f, false}}) {
        BuildEnemy(1);
        dt = 0;
        Place(-1.0f + c.distance, -1.0f);
        Frames(20);
        ai->SetClock(nullptr);  // the engine's clock from here
        ai->SetAction(c.letter, 10, 0.5f, 15);
        const float before = std::fabs(enemy->transform()->Position().x - (-1.0f));
        Frames(120);  // a move after half a second, and the landing
        const float after = std::fabs(enemy->transform()->Position().x - (-1.0f));
        if (c.nearer)
            EXPECT_LT(after, before - 0.2f) << c.letter;
        else
            EXPECT_GT(after, before + 0.2f) << c.letter;
        EXPECT_TRUE(ai->IsGround()) << c.letter;
    }
}

}  // namespace
