/*
 * Drives an action player, its animator driver and two animators through fixed 1/60 s frames and
 * checks what plays, how fast, and in what order events arrive. The fixture builds a small fighter
 * in code and records the driver's start, end and progress callbacks in two lists. Tests that call
 * Settle begin in idle with both lists empty, then call the player or the driver and step frames.
 * Expected values are frame counts measured from such a call, so adding or dropping a frame in a
 * test shifts them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/fighters/ActionPlayer.h"
#include "game/fighters/AnimatorDriver.h"
#include "game/fighters/JointActionPlayer.h"
#include "game/fighters/StringToHash.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

using namespace GameLib;
using engine::GameObject;
using engine::Runtime;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

const char* const kStates[] = {"idle",        "punch_high_L", "punch_high_R", "attack_head",
                               "kick_high_L", "kick_high_R",  "damage_high",  "damage_middle",
                               "damage_low",  "dead"};

// Gives each state a clip of its own: idle loops over 1 s, the others run 0.5 s, or 30 frames, and
// stop. The hips yaw grows by 10 per state, from 0 for idle to 90 for dead, so no two clips hold
// the same pose.
std::shared_ptr<anim::AnimatorController> FighterController(const std::string& name) {
    auto c = std::make_shared<anim::AnimatorController>(name);
    float yaw = 0;
    for (const char* state : kStates) {
        const bool idle = std::string(state) == "idle";
        auto clip = std::make_shared<anim::AnimationClip>(state, idle ? 1.0f : 0.5f, idle);
        clip->AddRotationKey("hips", 0, Vector3{0, yaw, 0});
        yaw += 10;
        c->AddState(state, clip);
    }
    return c;
}

// The fighter's animation rig: the action player on the root, the shake root below it, the
// model with its animator and driver below that.
class AnimationDriverTest : public ::testing::Test {
protected:
    Runtime rt;
    std::shared_ptr<anim::AnimatorController> controller = FighterController("default");
    GameObject* fighter = nullptr;
    Transform* posRoot = nullptr;
    anim::Animator* animator = nullptr;
    anim::Animator* moveAnimator = nullptr;
    AnimatorDriver* driver = nullptr;
    ActionPlayer* player = nullptr;
    std::vector<std::string> calls;  // "start idle", "end punch_high_L"
    std::vector<std::pair<int, float>> progress;

    void SetUp() override { Build<ActionPlayer>(); }

    // Replaces the fighter that SetUp made when a test needs another player class or a fresh one.
    // The callbacks write to the two lists, so these are emptied before a new driver is wired to
    // them.
    template <class Player>
    void Build() {
        if (fighter) engine::DestroyImmediate(fighter);
        calls.clear();
        progress.clear();
        // The scope stays open to the end of the function, so the player's references and the
        // callbacks are set before it closes.
        Runtime::BuildScope scope;
        fighter = GameObject::Create("fighter");
        posRoot = GameObject::Create("PosAnimRoot", fighter->transform())->transform();
        GameObject* model = GameObject::Create("model", posRoot);
        GameObject::Create("hips", model->transform());
        animator = model->AddComponent<anim::Animator>();
        animator->SetController(controller);
        driver = model->AddComponent<AnimatorDriver>();
        moveAnimator = fighter->AddComponent<anim::Animator>();
        moveAnimator->SetController(controller);
        player = fighter->AddComponent<Player>();
        player->PosAnimRoot = posRoot;
        player->m_MoveAnimPlayer = moveAnimator;
        driver->AddOnStartAnimationEvent([this](int h) { calls.push_back("start " + Name(h)); });
        driver->AddOnEndAnimationEvent([this](int h) { calls.push_back("end " + Name(h)); });
        driver->AddOnUpdateAnimationEvent([this](int h, float s) { progress.emplace_back(h, s); });
    }

    // Turns a hash back into a state name by hashing each known name; a hash that matches none
    // comes back as its decimal number.
    static std::string Name(int hash) {
        for (const char* s : kStates)
            if (StringToHash(s) == hash) return s;
        return std::to_string(hash);
    }
    void Frames(int n) { rt.Frames(n, kFrame); }
    anim::AnimatorStateInfo Current() const { return animator->GetCurrentAnimatorStateInfo(0); }
    // Past the first 1/6 s and settled in idle.
    void Settle() {
        // Twenty frames outlast both the 12-frame fade to idle and the 10-frame countdown a new
        // player starts with. The lists are cleared last, so the start of idle is not among the
        // calls a test sees.
        player->Play(ActionType::Idle);
        Frames(20);
        calls.clear();
        progress.clear();
    }
};

TEST_F(AnimationDriverTest, EachActionCrossFadesOverItsOwnTime) {
    struct Case {
        ActionType action;
        const char* state;
        int fadeFrames;
    };
    const Case cases[] = {
        {ActionType::Attack_Head, "attack_head", 4},
        {ActionType::Attack_HandL, "punch_high_L", 4},
        {ActionType::Attack_HandR, "punch_high_R", 4},
        {ActionType::Attack_FootL, "kick_high_L", 4},
        {ActionType::Attack_FootR, "kick_high_R", 4},
        {ActionType::Dead, "dead", 4},
        {ActionType::Attack, "punch_high_R", 12},
        {ActionType::DamageHigh, "damage_high", 12},
        {ActionType::DamageMiddle, "damage_middle", 12},
        {ActionType::DamageLow, "damage_low", 12},
        {ActionType::Idle, "idle", 12},
    };
    Settle();
    for (const Case& c : cases) {
        // Start from another action each time, since playing the current one restarts it without a
        // fade and would count 0 frames. Idle is therefore entered from DamageLow. The 30 frames
        // let that first fade finish before the measured one begins.
        player->Play(c.action == ActionType::Idle ? ActionType::DamageLow : ActionType::Idle);
        Frames(30);
        player->Play(c.action);
        EXPECT_EQ(player->CurrentAction(), c.action);
        EXPECT_EQ(player->GetCurrentAnimationName(), c.state);
        int frames = 0;
        // The cap of 100 turns a fade that never finishes into a failed comparison instead of an
        // endless loop. A count of 4 is about 0.067 s, 12 is 0.2 s.
        while (animator->IsInTransition(0) && frames < 100) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.fadeFrames) << ToString(c.action);
        EXPECT_TRUE(Current().IsName(c.state)) << ToString(c.action);
    }
}

TEST_F(AnimationDriverTest, PlayingTheCurrentActionRestartsItWithoutAFade) {
    Settle();
    player->Play(ActionType::Attack_HandL);
    Frames(20);
    // The clip's time runs from the Play call, so frames spent fading in count as well: 20/60 s of
    // 0.5 s is 0.667.
    EXPECT_NEAR(Current().normalizedTime, 20.0f / 30.0f, 1e-4f);  // 20 frames of a 0.5 s clip
    calls.clear();
    player->Play(ActionType::Attack_HandL);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(Current().IsName("punch_high_L"));
    EXPECT_FLOAT_EQ(Current().normalizedTime, 0);
    // A restart still reports the end of the old run before the start of the new one, although
    // both are the same state.
    EXPECT_EQ(calls, (std::vector<std::string>{"end punch_high_L", "start punch_high_L"}));
    EXPECT_EQ(driver->GetCurrentAnimationName(), "punch_high_L");
    player->Play(ActionType::Attack_HandR);  // a different action fades
    EXPECT_TRUE(animator->IsInTransition(0));
}

TEST_F(AnimationDriverTest, HitStopsFreezeOrSlowTheAnimationForExactFrameCounts) {
    struct Case {
        bool joint;
        float stop, speed, delay;
        int slowFrom, slowUntil;  // after this many frames the speed is `speed`, else 1
    };
    // The stop time is counted from the call and includes the delay: with 0.2 s and a delay of
    // 0.05 s the slow part is frames 3 to 11, nine frames, not twelve. A range of 0 to 0 means
    // speed 1 throughout.
    const Case cases[] = {
        {false, 0.2f, 0, 0, 0, 12},      // frozen at once, speed 1 again after 0.2 s
        {false, 0.2f, 0, 0.05f, 3, 12},  // 0.05 s at speed 1, then frozen until 0.2 s
        {false, 0.1f, 0.25f, 0, 0, 6},
        {true, 0.2f, 0, 0, 0, 12},     // the joint player freezes at once like the base
        {true, 0.2f, 0, 0.05f, 0, 0},  // but its delayed slow-down never happens
    };
    for (const Case& c : cases) {
        if (c.joint)
            Build<TavrikBattle::JointActionPlayer>();
        else
            Build<ActionPlayer>();
        Settle();
        player->StartHitStop(c.stop, c.speed, c.delay);
        EXPECT_TRUE(player->IsHitStop());
        // The speed is read before each step, so frame 0 is the moment right after the call and
        // frame 12 the state after 0.2 s. Going on to 15 shows that the speed stays at 1 once
        // restored.
        for (int frame = 0; frame <= 15; ++frame) {
            const float want = frame >= c.slowFrom && frame < c.slowUntil ? c.speed : 1.0f;
            ASSERT_FLOAT_EQ(driver->GetAnimationSpeed(), want)
                << "joint " << c.joint << " delay " << c.delay << " after " << frame;
            ASSERT_FLOAT_EQ(moveAnimator->Speed(), want) << "move animator, after " << frame;
            Frames(1);
        }
        EXPECT_FALSE(player->IsHitStop());
    }
}

TEST_F(AnimationDriverTest, PlayDuringAHitStopCancelsIt) {
    Settle();
    player->StartHitStop(0.5f, 0, 0);
    Frames(5);
    EXPECT_FLOAT_EQ(driver->GetAnimationSpeed(), 0);
    player->Play(ActionType::Attack_HandR);
    EXPECT_FLOAT_EQ(driver->GetAnimationSpeed(), 1);
    EXPECT_FLOAT_EQ(moveAnimator->Speed(), 1);
    EXPECT_FALSE(player->IsHitStop());
    Frames(40);
    EXPECT_FLOAT_EQ(driver->GetAnimationSpeed(), 1);
}

TEST_F(AnimationDriverTest, ANewActionPlayerCountsDownASixthOfASecond) {
    EXPECT_TRUE(player->IsHitStop());
    // The countdown runs from creation, so this test does without Settle. The odd speed set here
    // shows when the player writes to the driver: it is left alone for nine frames, then the tenth
    // puts it back to 1.
    driver->SetAnimationSpeed(0.3f);
    for (int frame = 1; frame <= 9; ++frame) {
        Frames(1);
        ASSERT_FLOAT_EQ(driver->GetAnimationSpeed(), 0.3f) << frame;
    }
    Frames(1);  // 10 frames = 1/6 s
    EXPECT_FLOAT_EQ(driver->GetAnimationSpeed(), 1);
    EXPECT_FALSE(player->IsHitStop());
}

TEST_F(AnimationDriverTest, ProgressIsReportedInSecondsWithinTheLoop) {
    Settle();
    player->Play(ActionType::Attack_HandL);
    Frames(12);
    // reported before the frame's animation step: 11 frames of the punch so far, found as the
    // fade's target during the fade and as the current state after it
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().first, StringToHash("punch_high_L"));
    EXPECT_NEAR(progress.back().second, 11.0f / 60.0f, 1e-4f);

    player->Play(ActionType::Idle);
    Frames(90);
    const float t = progress.back().second;
    EXPECT_EQ(progress.back().first, StringToHash("idle"));
    EXPECT_NEAR(t, std::fmod(89.0f / 60.0f, 1.0f), 1e-3f);  // 1.48 s into a 1 s loop
    EXPECT_TRUE(calls.back() == "start idle");              // a loop never ends
}

TEST_F(AnimationDriverTest, AClipThatDoesNotLoopEndsOnce) {
    Settle();
    player->Play(ActionType::Attack_HandL);
    Frames(29);
    EXPECT_FALSE(driver->IsEndCurrentAnimation());
    Frames(1);  // the clip reaches its end in this frame's animation step...
    EXPECT_TRUE(driver->IsEndCurrentAnimation());
    EXPECT_EQ(calls, (std::vector<std::string>{"end idle", "start punch_high_L"}));
    Frames(1);  // ...and the driver ends it in the next frame's update
    EXPECT_EQ(calls,
              (std::vector<std::string>{"end idle", "start punch_high_L", "end punch_high_L"}));
    // Once the end is reported the driver has no current animation: hash 0, an empty name, and
    // still counted as ended.
    EXPECT_EQ(driver->GetCurrentAnimation(), 0);
    EXPECT_EQ(driver->GetCurrentAnimationName(), "");
    EXPECT_TRUE(driver->IsEndCurrentAnimation());
    const size_t reports = progress.size();
    Frames(30);
    EXPECT_EQ(progress.size(), reports);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(AnimationDriverTest, AStateTheAnimatorLacksIsEnteredButNeverEnds) {
    Settle();
    driver->Play("nowhere");
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "end idle", std::to_string(StringToHash("nowhere")).insert(0, "start ")}));
    EXPECT_EQ(driver->GetCurrentAnimation(), GameLib::StringToHash("nowhere"));
    EXPECT_TRUE(Current().IsName("idle"));  // the animator plays on
    // 200 frames are more than three loops of idle, yet the clip that is really playing gives
    // neither progress nor an end for the state the driver has entered.
    Frames(200);
    EXPECT_FALSE(driver->IsEndCurrentAnimation());
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(calls.size(), 2u);
    driver->Crossfade("idle", 0.2f);
    EXPECT_EQ(calls.back(), "start idle");
    EXPECT_EQ(calls[2], "end " + std::to_string(StringToHash("nowhere")));
}

TEST_F(AnimationDriverTest, AnActionWithoutAStateIsAnErrorAndPlaysNothing) {
    Settle();
    player->StartHitStop(0.5f, 0, 0);
    engine::LogCapture log;
    player->Play(ActionType::Run);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "ActionPlayer.Play: action Run has no animation state"));
    EXPECT_EQ(player->CurrentAction(), ActionType::Idle);
    EXPECT_TRUE(Current().IsName("idle"));
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(driver->GetAnimationSpeed(), 1);  // the speeds were reset before the lookup
    // A Play that finds its state cancels the hit stop; this one gives up at the lookup, so the
    // stop is still pending.
    EXPECT_TRUE(player->IsHitStop());
}

TEST_F(AnimationDriverTest, TheShakeMovesTheModelAndPutsItBackAtZero) {
    engine::Random::InitState(3);
    Settle();
    // A twelfth of a second is 5 frames. The second call comes after 2 of them and starts its own
    // 5, so the shake covers the 4 frames of the loop and ends on the one after it.
    player->StartShake(1.0f / 12.0f, 0.1f);
    Frames(2);
    player->StartShake(1.0f / 12.0f, 0.1f);  // a second blow takes over
    float moved = 0;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        const Vector3 p = posRoot->LocalPosition();
        for (int a = 0; a < 3; ++a)
            EXPECT_LE(std::fabs(p[a]), 0.1f + 1e-5f);
        // The offset is random and may be small in one frame, so the largest of the four is what
        // must be above zero.
        moved = std::max(moved, p.Magnitude());
    }
    EXPECT_GT(moved, 0.0f);
    Frames(1);
    EXPECT_EQ(posRoot->LocalPosition(), Vector3::Zero());

    player->PosAnimRoot = nullptr;
    player->StartShake(1, 1);  // nothing to shake
    Frames(5);
    EXPECT_EQ(posRoot->LocalPosition(), Vector3::Zero());
}

TEST_F(AnimationDriverTest, ControllersAreChosenByIndex) {
    auto shield = FighterController("shield");
    driver->AnimatorControllerList = {controller, shield};
    driver->SetAnimatorContoller(1);
    EXPECT_EQ(animator->Controller(), shield);
    for (int bad : {-1, 2}) {
        driver->SetAnimatorContoller(bad);
        EXPECT_EQ(animator->Controller(), shield);
    }
    driver->SetAnimatorContoller(0);
    EXPECT_EQ(animator->Controller(), controller);
}

TEST_F(AnimationDriverTest, HandlersCanBeRemovedEvenWhileBeingCalled) {
    int first = 0, second = 0;
    int id = 0;
    // The handler captures id by reference because it gets its value only after the lambda has
    // been made. Removing itself during the first call must neither skip the second handler in
    // that round nor leave the first one for the next.
    id = driver->AddOnStartAnimationEvent([&](int) {
        ++first;
        driver->RemoveOnStartAnimationEvent(id);
    });
    driver->AddOnStartAnimationEvent([&](int) { ++second; });
    driver->Play("idle");
    driver->Play("idle");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(AnimationDriverTest, AnActionPlayerWithoutAnAnimationPlayerDoesNothing) {
    GameObject* bare = GameObject::Create("bare");
    // This object has no driver or animator. Both calls must return quietly, and the action stays
    // None because nothing was played.
    auto* lone = bare->AddComponent<ActionPlayer>();
    lone->Play(ActionType::Idle);
    lone->StartHitStop(0.2f, 0, 0);
    Frames(20);
    EXPECT_EQ(lone->CurrentAction(), ActionType::None);
    EXPECT_EQ(lone->GetCurrentAnimationName(), "");
    EXPECT_EQ(lone->AnimPlayer(), nullptr);
}

}  // namespace
