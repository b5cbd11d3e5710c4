/*
 * Boots the whole game at level 1 and plays it through synthetic pointer input, checking what a
 * pull on a limb handle sets off. Pull presses on a handle, drags it in steps, holds and lifts,
 * running the runtime's frames in between, so input, springs and physics advance as in play. The
 * results are read back from three places: the event log that starts watching once the boot is
 * over, the haptics callback, and a probe placed on the fist's attack volume. The fixture holds
 * the runtime and plain pointers to both fighters, which are looked up only after the boot.
 */
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/Data.h"
#include "game/enemy/Enemy.h"
#include "game/fighters/CharacterAtkHit.h"
#include "game/fighters/CharacterDefHit.h"
#include "game/fighters/JointActionPlayer.h"
#include "game/fighters/Player.h"
#include "platform/physics/Collider.h"
#include "platform/sdk/Haptics.h"
#include "tests/game/GameBoot.h"
#include "tests/game/limbs/LimbFixture.h"

using namespace TavrikBattle;
using engine::Vector2;
using engine::Vector3;
using GameLib::GameEventType;
using JointId = JointAnchor::JointId;

namespace {

// Records which of the enemy's defence volumes an attack volume of the player touched while
// it was armed.
class ContactProbe : public engine::Component {
public:
    // Set by the test right after the probe is added; contacts with volumes of any other fighter
    // are ignored.
    Player* Enemy = nullptr;
    std::vector<std::string> Touched;

    void OnTriggerEnter(physics::Collider* other) override {
        auto* def = other->GetComponent<CharacterDefHit>();
        auto* own = GetComponent<physics::Collider>();
        // The probe shares its object with the attack collider, so an overlap reported while that
        // collider is disabled is not counted as a hit.
        if (def && def->Player == Enemy && own && own->Enabled())
            Touched.push_back(other->gameObject()->Name());
    }
    // The probe works from the trigger callback alone and needs no per-frame calls.
    bool WantsFrameCallbacks() const override { return false; }
};

// The game booted into "Main" at level 1, played with a finger as a player would.
class LimbSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        // The boot has to come first, because both fighters are fetched from PlayerManager right
        // after it. If either is missing, the fatal assertion keeps the test body from running,
        // while TearDown still runs.
        rt = gameboot::BootGame(1);
        player = PlayerManager::GetPlayer();
        enemy = PlayerManager::GetEnemy();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(enemy, nullptr);
        // The enemy stands still: its hops would move the camera under a held finger.
        enemy->GetComponent<Enemy>()->SetEnabled(false);
        // Watching begins after the boot, so the exact counts in the tests concern what the pulls
        // cause.
        bus.Watch();
    }
    void TearDown() override {
        // A test may have installed a callback that refers to a local vector, which is gone by
        // now. It is cleared before the game shuts down so that nothing can call it on the way.
        sdk::Haptics::SetPlayer(nullptr);
        gameboot::EndGame(rt);
    }

    void Frames(int n) { rt->Frames(n, kFrame); }
    // Searches the live handles on each call and gives null when none has the id. Pull uses the
    // result directly, so it needs a limb that has a handle.
    JointAnchorPoint* Handle(JointId id) const {
        for (auto* point : rt->FindObjectsOfType<JointAnchorPoint>(true))
            if (point->Id() == id) return point;
        return nullptr;
    }
    // Drops the depth of the projected point, since the pointer works in two dimensions.
    static Vector2 Screen(Vector3 world) {
        const Vector3 s = render::Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Vector3 RootOf(JointId id) const {
        return player->GetJointPoint(id)->LinkRootTransform->Position();
    }
    // A finger on the limb's handle, pulled along a straight line to `to` (a point at the depth
    // of the limb's root) over `moveFrames`, held there `holdFrames`, and lifted.
    void Pull(JointId id, Vector3 to, int moveFrames, int holdFrames) {
        ui::PointerInput& input = ui::PointerInput::Current();
        // The start is read once, before the press, because the handle's position may change as
        // soon as it is dragged.
        const Vector2 from = Handle(id)->ScreenPosition();
        input.Down(ui::PointerEvent::kMouse, from);
        Frames(1);
        // Counting from 1 to moveFrames makes the last step land exactly on the target: with 18
        // frames the finger covers 1/18 of the way in the first and 18/18 in the last. The target
        // is projected anew at each step, so it follows the camera if that moves.
        for (int i = 1; i <= moveFrames; ++i) {
            input.Move(ui::PointerEvent::kMouse,
                       Vector2::Lerp(from, Screen(to), static_cast<float>(i) / moveFrames));
            Frames(1);
        }
        // No move events are sent during the hold; the drag has to keep going on frames alone.
        Frames(holdFrames);
        input.Up(ui::PointerEvent::kMouse, Screen(to));
        // One frame after the lift lets the release take effect before the caller checks anything.
        Frames(1);
    }

    std::unique_ptr<engine::Runtime> rt;
    Player* player = nullptr;
    Player* enemy = nullptr;
    BusLog bus;
};

TEST_F(LimbSceneTest, FiveHandlesShowOverThePlayersLimbEnds) {
    int shown = 0;
    for (int i = 0; i < JointAnchor::JointIdCount; ++i) {
        const auto id = static_cast<JointId>(i);
        JointAnchorPoint* point = Handle(id);
        ASSERT_NE(point, nullptr) << JointAnchor::ToString(id);
        EXPECT_EQ(point->Player.Get(), player);
        const Vector2 end = Screen(player->GetJointPoint(id)->LinkTransform->Position());
        // The handle may lie up to two screen units from the projected end of the limb.
        EXPECT_LT((point->ScreenPosition() - end).Magnitude(), 2.0f) << JointAnchor::ToString(id);
        EXPECT_TRUE(point->AnchorImage->Enabled());
        EXPECT_FALSE(point->AnchorImage->RaycastTarget())
            << "the controller picks, not the picture";
        // The flag adds 0 or 1, so the sum is the number of handles shown.
        shown += point->IsShow;
    }
    EXPECT_EQ(shown, 5);
    auto* actions = dynamic_cast<JointActionPlayer*>(player->ActionPlayer);
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->JointAnchorPointList.size(), 5u);
}

TEST_F(LimbSceneTest, ARightHandPulledBackAndLetGoLandsOnTheEnemy) {
    // The probe goes on the collider's own object, because it looks up its collider there and
    // receives that object's trigger callbacks.
    auto* probe = player->GetJointPoint(JointId::HandR)
                      ->AttackCollider->gameObject()
                      ->AddComponent<ContactProbe>();
    probe->Enemy = enemy;
    std::vector<sdk::HapticTypes> haptics;
    sdk::Haptics::SetPlayer([&](sdk::HapticTypes t) { haptics.push_back(t); });

    // Taken before the pull, so the target stays fixed while the limb moves.
    const Vector3 root = RootOf(JointId::HandR);
    Pull(JointId::HandR, root + Vector3{-3.5f, 0, 0}, 18, 30);

    // The drag: started (which starts the fight), reported every frame, fired, ended.
    EXPECT_EQ(bus.Count(GameEventType::NotificationDragStart), 1);
    EXPECT_EQ(bus.Count(GameEventType::NotificationStartLevel), 1);
    const int dragFrames = bus.Count(GameEventType::NotificationDragPow);
    // 18 frames of movement and 30 of holding make at least 48 reports.
    EXPECT_GE(dragFrames, 48);
    EXPECT_EQ(bus.Count(GameEventType::NotificationDragPos), dragFrames);
    // The root position is expected once more than the power and the finger position.
    EXPECT_EQ(bus.Count(GameEventType::NotificationDragRootPos), dragFrames + 1);
    // 1 / 0.98 is about 1.02, so a full pull reports slightly more than 1.
    EXPECT_NEAR(*bus.Last<float>(GameEventType::NotificationDragPow), 1.0f / 0.98f, 0.01f);
    // Fatal on failure, because the next line dereferences the last such event.
    ASSERT_EQ(bus.Count(GameEventType::NotificationAttackPlayer), 1);
    EXPECT_EQ(*bus.Last<JointId>(GameEventType::NotificationAttackPlayer), JointId::HandR);
    EXPECT_LT(bus.IndexOf(GameEventType::NotificationAttackPlayer),
              bus.IndexOf(GameEventType::NotificationDragEnd));
    EXPECT_FALSE(haptics.empty()) << "a held drag buzzes";
    EXPECT_EQ(haptics.back(), sdk::HapticTypes::MediumImpact) << "at full stretch";

    // Within a second the armed fist has touched the enemy's body, flying towards it.
    for (int i = 0; i < 60 && probe->Touched.empty(); ++i)
        Frames(1);
    // Reached on the first contact or after 60 frames without one, which fails here.
    ASSERT_FALSE(probe->Touched.empty());
    const auto* atk =
        player->GetJointPoint(JointId::HandR)->AttackCollider->GetComponent<CharacterAtkHit>();
    // The pull went towards negative x, so the blow has to push towards positive x.
    EXPECT_GT(atk->Force.x, 20.0f);
    EXPECT_GE(atk->Force.y, 10.0f);
    // Another second gives the limb time to fly back before the handles are counted as shown
    // again.
    Frames(60);
    EXPECT_EQ(bus.Count(GameEventType::CommandAnchorPointOn), 1) << "home again: all handles show";
}

TEST_F(LimbSceneTest, HeldAtFullStretchTheLimbChargesTheExAttack) {
    const Vector3 root = RootOf(JointId::HandL);
    Pull(JointId::HandL, root + Vector3{-4, 0.5f, 0}, 12, 192);  // 3.2 s at full stretch
    EXPECT_EQ(bus.Count(GameEventType::NotificationChargeMax), 1);
    EXPECT_EQ(*bus.Last<JointId>(GameEventType::NotificationChargeMax), JointId::HandL);
    EXPECT_EQ(bus.Count(GameEventType::NotificationExAttackPlayer), 1);
    EXPECT_EQ(*bus.Last<JointId>(GameEventType::NotificationExAttackPlayer), JointId::HandL);
    // The charged attack replaces the ordinary one; a single release must not fire both.
    EXPECT_EQ(bus.Count(GameEventType::NotificationAttackPlayer), 0);
    EXPECT_EQ(bus.Count(GameEventType::NotificationDragEnd), 1);
}

TEST_F(LimbSceneTest, EachLimbFliesForItsOwnAttackTime) {
    struct Case {
        JointId id;
        float springTime;
    };
    // The foot's time is 19 frames at 60 frames a second, about 0.317 s.
    const Case cases[] = {{JointId::Head, 0.15f}, {JointId::FootR, 19.0f / 60.0f}};
    for (const Case& c : cases) {
        Pull(c.id, RootOf(c.id) + Vector3{-1.5f, 0.2f, 0}, 6, 6);
        const auto* spring = player->GetJointPoint(c.id)->GetComponent<SpringMove>();
        EXPECT_FLOAT_EQ(spring->SpringTime, c.springTime) << JointAnchor::ToString(c.id);
        // Only one frame has passed since the lift, so even the head, with 9 frames of flight, is
        // still on its way out.
        EXPECT_EQ(spring->GetState(), SpringMove::State::SpringFront);
        // 1.5 seconds let the limb finish its flight and return before the next handle is pressed.
        Frames(90);
    }
}

}  // namespace
