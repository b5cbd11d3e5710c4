/*
 * Drives an animation event component and a target follower through a live runtime and checks what
 * each does to the objects around it. The fixture builds a root with a message recorder and a
 * child model that carries the event component; its tests send the model messages by name and read
 * the effect on the recorder, the colliders, the time scale or the animator. The follower is
 * tested apart, with a new runtime for each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/fighters/FollowTarget.h"
#include "game/fighters/StdAnimationEvent.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/physics/SphereCollider.h"

using namespace TavrikBattle;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Remembers the messages sent to its object.
class MessageProbe : public engine::Component {
public:
    std::vector<std::string> got;
    // Takes every message, whatever its name, and drops the argument, so a test sees the names in
    // order of arrival.
    bool OnMessage(std::string_view method, const std::any&) override {
        got.emplace_back(method);
        return true;
    }
};

class StdAnimationEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        // The sink captures this fixture, so TearDown has to remove it before the fixture and its
        // log are gone.
        logSink = engine::Log::AddSink(
            [this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
        root = GameObject::Create("Root");
        probe = root->AddComponent<MessageProbe>();
        model = GameObject::Create("Model", root->transform());
        model->transform()->SetPosition({1, 2, 0});
        events = model->AddComponent<StdAnimationEvent>();
    }
    void TearDown() override { engine::Log::RemoveSink(logSink); }

    engine::Runtime rt;
    GameObject* root = nullptr;
    GameObject* model = nullptr;
    MessageProbe* probe = nullptr;
    StdAnimationEvent* events = nullptr;
    std::vector<std::string> log;
    int logSink = 0;
};

TEST_F(StdAnimationEventTest, SendMessageRootReachesTheRootsComponentsOnlyWhenSet) {
    model->SendMessage("SendMessageRoot", std::string("OnAnimationEventGatup"));
    EXPECT_TRUE(probe->got.empty());  // no root object yet
    events->RootObject = root;
    model->SendMessage("SendMessageRoot", std::string("OnAnimationEventGatup"));
    EXPECT_EQ(probe->got, (std::vector<std::string>{"OnAnimationEventGatup"}));
    EXPECT_NE(std::find(log.begin(), log.end(), "SendMessageRootOnAnimationEventGatup"), log.end());
}

TEST_F(StdAnimationEventTest, CollisionEventsSwitchTheTargetColliders) {
    auto* a = model->AddComponent<physics::SphereCollider>();
    auto* b = GameObject::Create("B")->AddComponent<physics::SphereCollider>();
    events->TargetCollider = a;
    // The single collider and the list are switched by the same message, and the null entry has to
    // be passed over.
    events->TargetColliderList = {b, nullptr};
    model->SendMessage("DisableCollision");
    EXPECT_FALSE(a->Enabled());
    EXPECT_FALSE(b->Enabled());
    model->SendMessage("EnableCollision");
    EXPECT_TRUE(a->Enabled());
    EXPECT_TRUE(b->Enabled());
}

TEST_F(StdAnimationEventTest, ObjectsAreMadeAtTheComponentAndDestroyedThroughIt) {
    engine::Resources::RegisterPrefab("StdEventSpark", [](GameObject& go) {
        go.transform()->SetRotation(engine::Quaternion::Euler(0, 0, 45));
    });
    // The model's turn about Y differs from the template's 45 degrees about Z, so the checks show
    // whose rotation was used: CreateObject keeps the template's, CreateObjectDirection takes the
    // component's.
    model->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    GameObject* plain = events->CreateObject("StdEventSpark");
    ASSERT_NE(plain, nullptr);
    EXPECT_NEAR(Vector3::Distance(plain->transform()->Position(), {1, 2, 0}), 0, 1e-5f);
    EXPECT_NEAR(engine::Quaternion::Angle(plain->transform()->Rotation(),
                                          engine::Quaternion::Euler(0, 0, 45)),
                0, 0.01f);
    GameObject* turned = events->CreateObjectDirection("StdEventSpark");
    EXPECT_NEAR(
        engine::Quaternion::Angle(turned->transform()->Rotation(), model->transform()->Rotation()),
        0, 0.01f);
    EXPECT_EQ(events->CreateObject("NoSuchTemplate"), nullptr);

    // These references turn false once their object is destroyed, which the raw pointers in the
    // fixture cannot show.
    engine::Ref<GameObject> own = model;
    engine::Ref<GameObject> top = root;
    events->RootObject = root;
    model->SendMessage("DestroyMe");
    rt.Frames(1, kFrame);
    EXPECT_FALSE(top);  // the root, and the model with it
    EXPECT_FALSE(own);
}

TEST_F(StdAnimationEventTest, TimeScaleAndAnimationEvents) {
    model->SendMessage("SetTimeScale", 0.5f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    // Put back to 1 so that the half speed does not carry over into the frame run below.
    engine::Time::SetTimeScale(1);

    auto c = std::make_shared<anim::AnimatorController>("c");
    c->AddState("a", std::make_shared<anim::AnimationClip>("a", 1.0f, true));
    c->AddState("b", std::make_shared<anim::AnimationClip>("b", 1.0f, true));
    auto* animator = model->AddComponent<anim::Animator>();
    animator->SetController(c);
    rt.Frames(1, kFrame);
    model->SendMessage("PlayAnimation", std::string("b"));
    // No frame runs between the message and this check, so the switch to b must show at once.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("b"));
    EXPECT_FALSE(events->OnMessage("NoSuchMethod", {}));
}

// --- FollowTarget ----------------------------------------------------------------------------

TEST(FollowTargetTest, MovesByItsFactorOfTheWayPerAxisAfterTheUpdates) {
    // The follower starts at the origin, and one frame takes it to after. The goal is {4, 2, 0}
    // plus the offset {0, 1, 0}, so {4, 3, 0}; a factor of 0.5 gives {2, 1.5, 0}, and a factor of
    // 0 leaves that axis alone.
    struct Case {
        Vector3 movePow;
        Vector3 after;
    };
    const Case cases[] = {
        {{1, 1, 1}, {4, 3, 0}},  // on the target plus the offset
        {{1, 0, 1}, {4, 0, 0}},  // sideways only
        {{0.5f, 0.5f, 0.5f}, {2, 1.5f, 0}},
    };
    for (const Case& c : cases) {
        engine::Runtime rt;
        GameObject* target = GameObject::Create("Target");
        target->transform()->SetPosition({4, 2, 0});
        auto* follow = GameObject::Create("Follower")->AddComponent<GameLib::FollowTarget>();
        follow->Offset = {0, 1, 0};
        follow->MovePow = c.movePow;
        follow->Target = target->transform();
        rt.Frames(1, kFrame);
        const Vector3 p = follow->transform()->Position();
        EXPECT_NEAR(Vector3::Distance(p, c.after), 0, 1e-5f) << c.movePow.x << " " << c.movePow.y;
        // FixPosition ignores MovePow and covers the whole way, so even the follower that only
        // moved sideways ends at {4, 3, 0}.
        follow->FixPosition();
        EXPECT_NEAR(Vector3::Distance(follow->transform()->Position(), {4, 3, 0}), 0, 1e-5f);
        engine::DestroyImmediate(target);
        // A place far from the old goal, so any further pull towards it would show, from the frame
        // or from FixPosition.
        follow->transform()->SetPosition({9, 9, 9});
        rt.Frames(1, kFrame);  // the target is gone: it stays
        follow->FixPosition();
        EXPECT_NEAR(Vector3::Distance(follow->transform()->Position(), {9, 9, 9}), 0, 1e-5f);
    }
}

}  // namespace
