/*
 * Builds a small thunderbolt in a live physics scene and follows it from Play to landing. Play
 * shows the falling part and starts the edge particles while the main part moves down; when its
 * trigger meets the floor, the fall ends, the edge stops and the landing burst starts. The tests
 * watch this through Fell, the particle systems, the active flag and the main part's height. The
 * bolt can then be played again from the top.
 */
#include <memory>

#include "VfxFixture.h"
#include "game/effects/TexSheetAnimation.h"
#include "game/effects/ThunderCheckLanding.h"
#include "game/effects/ThunderVFX.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"

using namespace TavrikBattle;
using engine::GameObject;
using engine::Vector3;

namespace {

// A thunderbolt 3 units above a floor whose top is at y = 0: its falling part carries a
// kinematic body with a trigger of radius 0.25, so it lands after 2.75 units, 1.375 s at the
// default speed.
class ThunderVFXTest : public VfxFixture {
protected:
    GameObject* root = nullptr;
    GameObject* main = nullptr;
    GameObject* fall = nullptr;
    TexSheetAnimation* body = nullptr;
    render::ParticleSystem* edge = nullptr;
    render::ParticleSystem* land = nullptr;
    ThunderVFX* thunder = nullptr;

    ThunderVFXTest() {
        GameObject* floor = rt.CreateGameObject("Floor");
        // The box is 1 high and centred on its position, so -0.5 puts its top at y = 0.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<physics::BoxCollider>()->SetSize({10, 1, 10});

        // Stays open to the end of the constructor, so the whole tree is made and ThunderVFX gets
        // its references inside it.
        engine::Runtime::BuildScope scope;
        root = rt.CreateGameObject("Thunder");
        root->transform()->SetPosition({0, 3, 0});
        main = rt.CreateGameObject("Main", root->transform());
        main->AddComponent<physics::Rigidbody>()->SetIsKinematic(true);
        auto* trigger = main->AddComponent<physics::SphereCollider>();
        trigger->SetRadius(0.25f);
        trigger->SetIsTrigger(true);
        auto* check = main->AddComponent<ThunderCheckLanding>();
        fall = rt.CreateGameObject("Fall", main->transform());
        // Starts inactive, so finding it active later shows that Play switched it on.
        fall->SetActive(false);
        render::MeshRenderer* quad = MakeQuad("Body", Lit());
        quad->transform()->SetParent(main->transform());
        body = quad->gameObject()->AddComponent<TexSheetAnimation>();
        body->_meshRenderer = quad;
        body->_mesh = quad->mesh();
        body->_displayTimeAtOnce = 0.1f;
        render::ParticleSettings burst;
        // Both particle systems stay silent at creation; otherwise the IsPlaying checks would not
        // show who started them.
        burst.playOnAwake = false;
        edge = rt.CreateGameObject("Edge", main->transform())
                   ->AddComponent<render::ParticleSystem>(burst);
        // A child of the root, not of the main part, so the fall does not carry it along.
        land = rt.CreateGameObject("Land", root->transform())
                   ->AddComponent<render::ParticleSystem>(burst);

        thunder = root->AddComponent<ThunderVFX>();
        thunder->_thunderMain = check;
        thunder->_thunderFall = fall;
        thunder->_thunderBody = body;
        thunder->_thunderEdge = edge;
        thunder->_thunderLand = land;
    }

    // Height relative to the root: 0 at the top and about -2.75 on landing.
    float MainHeight() const { return main->transform()->LocalPosition().y; }
};

TEST_F(ThunderVFXTest, IdleUntilPlayed) {
    Step(30);
    // Fell is already true before the first Play, so true means "not falling" rather than "has
    // landed once".
    EXPECT_TRUE(thunder->Fell());
    EXPECT_EQ(MainHeight(), 0.0f);
    EXPECT_FALSE(fall->ActiveSelf());
    EXPECT_FALSE(edge->IsPlaying());
}

TEST_F(ThunderVFXTest, FallsUntilItTouchesTheFloorThenBursts) {
    Step();
    thunder->Play();
    EXPECT_FALSE(thunder->Fell());
    EXPECT_TRUE(fall->ActiveSelf());
    EXPECT_TRUE(edge->IsPlaying());
    EXPECT_FALSE(body->IsStopped());

    Step(30);
    // Thirty frames are 0.5 s, which at 2 units a second is 1 unit down.
    EXPECT_NEAR(MainHeight(), -2.0f * 30 * kFrame, 1e-4f);
    EXPECT_FALSE(thunder->Fell());

    int frames = 30;
    // The cap of 200 frames ends the loop if the bolt never lands; the assertion after it then
    // fails.
    while (!thunder->Fell() && frames < 200) {
        Step();
        ++frames;
    }
    ASSERT_TRUE(thunder->Fell());
    // 1.375 s is 82.5 frames, and the tolerance of 0.05 s allows three frames either way for the
    // physics to report the touch.
    EXPECT_NEAR(frames * kFrame, 1.375f, 0.05f);
    EXPECT_FALSE(edge->IsPlaying());
    EXPECT_TRUE(land->IsPlaying());
    EXPECT_FALSE(fall->ActiveSelf());

    const float landed = MainHeight();
    Step(10);
    EXPECT_EQ(MainHeight(), landed) << "it stays where it landed";
}

TEST_F(ThunderVFXTest, PlayingAgainStartsFromTheTop) {
    Step();
    thunder->Play();
    // Two seconds, comfortably past the landing at 1.375 s.
    Step(120);
    ASSERT_TRUE(thunder->Fell());
    // Silences the first burst, so that the last check can pass only if the second landing starts
    // it again.
    land->Stop();

    thunder->Play();
    // Checked without a step in between: Play itself must put the main part back at the top.
    EXPECT_EQ(MainHeight(), 0.0f);
    EXPECT_TRUE(fall->ActiveSelf());
    Step(120);
    EXPECT_TRUE(thunder->Fell());
    EXPECT_TRUE(land->IsPlaying());
}

TEST_F(ThunderVFXTest, ATouchWhileIdleChangesNothing) {
    Step();
    // Calls the trigger callback by hand, without a collider, while no fall is under way.
    main->GetComponent<ThunderCheckLanding>()->OnTriggerEnter(nullptr);
    EXPECT_FALSE(land->IsPlaying());
    EXPECT_FALSE(fall->ActiveSelf());
}

TEST_F(ThunderVFXTest, AThunderboltWithNothingWiredDoesNothing) {
    auto* bare = rt.CreateGameObject("Bare")->AddComponent<ThunderVFX>();
    bare->Play();
    Step(5);
    // Play has left the idle state, and with no landing check assigned nothing reports a touch to
    // end the fall.
    EXPECT_FALSE(bare->Fell());
}

}  // namespace
