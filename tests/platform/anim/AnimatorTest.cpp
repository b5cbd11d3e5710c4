/*
 * Drives animators inside a real runtime with fixed frame steps and checks what comes out: bone
 * yaw, state info, clip events and behaviour callbacks. Controllers are built in code from small
 * clips, handed over with SetController, then stepped with Frames. Play and the cross-fades change
 * the reported state at once, while poses, events and enter or exit callbacks follow with the next
 * step, so many checks need a frame in between. Messages are collected by Receiver, callbacks by
 * Tracker through the shared g_log. Expected values come from counting frames, mostly at 60 a
 * second.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

using namespace anim;
using engine::GameObject;
using engine::Quaternion;
using engine::Runtime;
using engine::Transform;
using engine::Vector3;

namespace {

// 60 frames make one second, so 30 frames on a 1 s clip mean normalised time 0.5. The step is not
// exact in binary, hence the small tolerances.
constexpr float kFrame = 1.0f / 60.0f;

// Records every message the animator sends to its object.
class Receiver : public engine::Component {
public:
    struct Call {
        std::string method;
        std::any arg;
        int64_t frame;
    };
    std::vector<Call> calls;
    // Called after the message is recorded; one test uses it to destroy the object in mid-event.
    std::function<void(std::string_view)> onCall;

    bool OnMessage(std::string_view method, const std::any& arg) override {
        calls.push_back({std::string(method), arg, engine::Time::FrameCount()});
        if (onCall) onCall(method);
        return true;
    }
    int Count(std::string_view method) const {
        int n = 0;
        for (const auto& c : calls)
            n += c.method == method;
        return n;
    }
};

// Points at the running fixture's log, and is null between tests. Trackers check it before
// writing, as they can be called when no log exists.
std::vector<std::string>* g_log = nullptr;

class Tracker : public StateMachineBehaviour {
public:
    std::string tag;
    explicit Tracker(std::string t) : tag(std::move(t)) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override {
        if (g_log) g_log->push_back("enter " + tag);
    }
    // The tag has to equal the name of the state the tracker sits on. A mismatch here means the
    // info described some other state, and the altered text makes the log comparison fail.
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override {
        if (g_log) g_log->push_back("exit " + tag + (info.IsName(tag) ? "" : " (wrong info)"));
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
    int updates = 0;
};

// A clip that holds the hips at one yaw.
std::shared_ptr<AnimationClip> Pose(std::string name, float yaw, float length = 1.0f,
                                    bool loop = true) {
    // One key is enough: a curve holds its value outside its keys, so the yaw is constant for the
    // whole length.
    auto clip = std::make_shared<AnimationClip>(std::move(name), length, loop);
    clip->AddRotationKey("hips", 0.0f, Vector3{0, yaw, 0});
    return clip;
}

// A clip that turns the hips from 0 to `yaw` over its length.
std::shared_ptr<AnimationClip> Turn(std::string name, float yaw, float length, bool loop) {
    // Yaw grows in proportion to time, e.g. 45 degrees at half of a 90-degree turn. Keep turns
    // under 180 degrees, since interpolation takes the shorter way round.
    auto clip = std::make_shared<AnimationClip>(std::move(name), length, loop);
    clip->AddRotationKey("hips", 0.0f, Vector3{0, 0, 0});
    clip->AddRotationKey("hips", length, Vector3{0, yaw, 0});
    return clip;
}

class AnimatorTest : public ::testing::Test {
protected:
    Runtime rt;
    GameObject* fighter = nullptr;
    Transform* hips = nullptr;
    Transform* spine = nullptr;
    Receiver* receiver = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        g_log = &log;
        fighter = GameObject::Create("fighter");
        hips = GameObject::Create("hips", fighter->transform())->transform();
        // Clip paths start below the animator's object, which makes this bone "hips/spine".
        spine = GameObject::Create("spine", hips)->transform();
        receiver = fighter->AddComponent<Receiver>();
        animator = fighter->AddComponent<Animator>();
    }
    // Members are destroyed in reverse order, so `log` goes before `rt`. Clearing the pointer
    // first keeps a tracker called during the runtime's teardown from writing into a dead vector.
    void TearDown() override { g_log = nullptr; }

    void Frames(int n) { rt.Frames(n, kFrame); }
    // Signed yaw of the hips in degrees, in (-180, 180].
    float Yaw(Transform* t = nullptr) const {
        float y = (t ? t : hips)->LocalEulerAngles().y;
        // A bone turned to -90 may be reported as 270; 270 - 360 brings it back.
        return y > 180 ? y - 360 : y;
    }
    AnimatorStateInfo Current() const { return animator->GetCurrentAnimatorStateInfo(0); }
    AnimatorStateInfo Next() const { return animator->GetNextAnimatorStateInfo(0); }
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPosesTheBonesEveryFrame) {
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("idle", Turn("idle", 90, 1.0f, true));
    animator->SetController(c);
    // Setting the controller enters the default state straight away, before a frame has run. With
    // no default named, that is the first state added.
    EXPECT_TRUE(Current().IsName("idle"));
    Frames(30);
    EXPECT_NEAR(Yaw(), 45, 0.1f);
    EXPECT_NEAR(Current().normalizedTime, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(Current().length, 1.0f);
    EXPECT_TRUE(Current().loop);
}

TEST_F(AnimatorTest, LoopingClipsWrapWhileOthersHoldTheirLastPose) {
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("loop", Turn("loop", 90, 1.0f, true));
    c->AddState("once", Turn("once", 90, 1.0f, false));
    animator->SetController(c);
    struct Case {
        const char* state;
        float yawAfter1_5s;
    };
    // 90 frames are 1.5 s: the loop is halfway through its second pass, at 45 degrees, while the
    // other stopped at 90. Play restarts the time, so the second case does not inherit the first
    // one's 1.5 s.
    for (Case k : {Case{"loop", 45}, Case{"once", 90}}) {
        animator->Play(k.state);
        Frames(90);
        EXPECT_NEAR(Yaw(), k.yawAfter1_5s, 0.1f) << k.state;
        // normalised time counts on past 1 either way
        EXPECT_NEAR(Current().normalizedTime, 1.5f, 1e-4f) << k.state;
    }
}

TEST_F(AnimatorTest, BonesTheClipLeavesAloneGetTheirRestPose) {
    // Turned before the controller is set, so that 30 degrees is what the animator takes as the
    // rest pose.
    spine->SetLocalRotation(Quaternion::Euler(0, 30, 0));
    auto withSpine = std::make_shared<AnimationClip>("withSpine", 1.0f, true);
    withSpine->AddRotationKey("hips/spine", 0, Vector3{0, -60, 0});
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("hipsOnly", Pose("hipsOnly", 10));
    c->AddState("withSpine", withSpine);
    animator->SetController(c);
    Frames(1);
    EXPECT_NEAR(Yaw(spine), 30, 0.01f);
    animator->Play("withSpine");
    Frames(1);
    EXPECT_NEAR(Yaw(spine), -60, 0.01f);
    animator->Play("hipsOnly");
    Frames(1);
    EXPECT_NEAR(Yaw(spine), 30, 0.01f);  // back to rest, not left at -60
}

TEST_F(AnimatorTest, MissingBonesAreReportedOnceAndTheRestStillAnimates) {
    auto clip = Pose("p", 20);
    clip->AddRotationKey("hips/tail", 0, Vector3{0, 5, 0});
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("p", clip);
    // The capture starts before the controller is set so as to catch the warning whether it is
    // given there or in a step.
    engine::LogCapture capture;
    animator->SetController(c);
    Frames(3);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
    EXPECT_NEAR(Yaw(), 20, 0.01f);
}

// --- clip events ---------------------------------------------------------------------------

TEST_F(AnimatorTest, EventsFireOncePerPassIncludingAcrossLoopWraps) {
    auto clip = Pose("loop", 0, 1.0f, true);
    clip->AddEvent(AnimationEvent::Call(0.0f, "Start"));
    clip->AddEvent(AnimationEvent::Call(0.9f, "Late"));
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("loop", clip);
    animator->SetController(c);
    Frames(150);  // 2.5 s: starts at 0, 1 and 2; late at 0.9 and 1.9
    EXPECT_EQ(receiver->Count("Start"), 3);
    EXPECT_EQ(receiver->Count("Late"), 2);
    EXPECT_EQ(receiver->calls.front().frame, 1);  // an event at 0 fires in the first frame
}

TEST_F(AnimatorTest, EventsFireOnceEachWhateverTheSpeedAndNeverAtSpeedZero) {
    auto clip = Pose("once", 0, 1.0f, false);
    for (int i = 1; i <= 9; ++i)
        clip->AddEvent(AnimationEvent::WithInt(i * 0.1f, "Tick", i));
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("once", clip);
    animator->SetController(c);

    animator->SetSpeed(2);
    // Ticks 1 to 3 fall in this stretch and 4 and 5 in the half-speed one, giving the 5 counted
    // below.
    Frames(10);  // 0.333 s of clip
    animator->SetSpeed(0.5f);
    Frames(30);  // 0.583 s
    EXPECT_EQ(receiver->Count("Tick"), 5);
    animator->SetSpeed(0);
    Frames(30);
    EXPECT_EQ(receiver->Count("Tick"), 5);
    EXPECT_NEAR(Current().normalizedTime, 0.5833f, 1e-3f);
    // 60 frames take the clip from 0.583 past its end, so the last four ticks fire.
    animator->SetSpeed(1);
    Frames(60);
    ASSERT_EQ(receiver->Count("Tick"), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(std::any_cast<int>(receiver->calls[i].arg), i + 1);
}

TEST_F(AnimatorTest, EventArgumentsReachTheReceiverAndReplayingFiresAgain) {
    auto clip = Pose("p", 0, 1.0f, false);
    clip->AddEvent(AnimationEvent::Call(0.0f, "None"));
    clip->AddEvent(AnimationEvent::WithFloat(0.01f, "Float", 0.5f));
    clip->AddEvent(AnimationEvent::WithString(0.02f, "String", "Punch"));
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("p", clip);
    animator->SetController(c);
    // Two frames cover 0.033 s, enough to pass the events at 0, 0.01 and 0.02.
    Frames(2);
    ASSERT_EQ(receiver->calls.size(), 3u);
    EXPECT_FALSE(receiver->calls[0].arg.has_value());
    EXPECT_FLOAT_EQ(std::any_cast<float>(receiver->calls[1].arg), 0.5f);
    EXPECT_EQ(std::any_cast<std::string>(receiver->calls[2].arg), "Punch");
    // Playing the state that is already current restarts it, so the event at 0 is due again.
    animator->Play("p");
    Frames(2);
    EXPECT_EQ(receiver->Count("None"), 2);
}

TEST_F(AnimatorTest, AnEventAtTheVeryEndFiresEvenWhenTheStateIsLeftThere) {
    auto clip = Pose("punch", 90, 0.5f, false);
    clip->AddEvent(AnimationEvent::Call(0.5f, "End"));
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("idle", Pose("idle", 0));
    c->AddState("punch", clip);
    c->AddTransition(TransitionDesc("punch", "idle").ExitTime(1));
    animator->SetController(c);
    animator->Play("punch");
    // 1/64 is exact in binary, so 32 steps add up to exactly 0.5; with 1/60 the sum could miss it.
    // The event must go out in the same step in which the transition leaves the state.
    rt.Frames(32, 1.0f / 64.0f);  // lands exactly on the end, where the transition fires
    EXPECT_TRUE(Current().IsName("idle"));
    EXPECT_EQ(receiver->Count("End"), 1);
    rt.Frames(10, 1.0f / 64.0f);
    EXPECT_EQ(receiver->Count("End"), 1);
}

TEST_F(AnimatorTest, AnEventWithoutAReceiverWarnsOnce) {
    auto clip = std::make_shared<AnimationClip>("p", 0.1f, true);
    clip->AddEvent(AnimationEvent::Call(0.05f, "Nobody"));
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("p", clip);
    GameObject* other = GameObject::Create("other");
    Animator* lonely = other->AddComponent<Animator>();
    lonely->SetController(c);
    engine::LogCapture capture;
    // Half a second of a 0.1 s loop passes the event about five times; the warning must not repeat
    // with it.
    Frames(30);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
}

// --- cross-fades ---------------------------------------------------------------------------

class CrossFadeTest : public AnimatorTest {
protected:
    // The single frame lets the enter callback of `a` happen, and the clear then drops it, so the
    // tests' logs begin with their own changes. It also leaves `a` one frame into its clip.
    void SetUp() override {
        AnimatorTest::SetUp();
        auto c = std::make_shared<AnimatorController>("c");
        c->AddState("a", Pose("a", 0));
        c->AddState("b", Pose("b", 90));
        c->AddState("c", Pose("c", -90));
        c->AddBehaviour("a", [] { return std::make_unique<Tracker>("a"); });
        c->AddBehaviour("b", [] { return std::make_unique<Tracker>("b"); });
        c->AddBehaviour("c", [] { return std::make_unique<Tracker>("c"); });
        animator->SetController(c);
        Frames(1);
        log.clear();
    }
};

TEST_F(CrossFadeTest, FixedTimeFadeBlendsReportsBothStatesAndEnds) {
    animator->CrossFadeInFixedTime("b", 0.2f);
    EXPECT_TRUE(animator->IsInTransition(0));
    // 6 of 12 frames is half of the fade: midway between 0 and 90 degrees. Until the fade ends the
    // source counts as the current state and the target as the next one.
    Frames(6);
    EXPECT_NEAR(Yaw(), 45, 0.5f);
    EXPECT_TRUE(Current().IsName("a"));
    EXPECT_TRUE(Next().IsName("b"));
    EXPECT_NEAR(Next().normalizedTime, 0.1f, 1e-4f);
    Frames(5);
    EXPECT_TRUE(animator->IsInTransition(0));
    Frames(1);  // 12 frames = 0.2 s
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(Current().IsName("b"));
    EXPECT_EQ(Next().fullPathHash, 0);
    EXPECT_NEAR(Yaw(), 90, 0.01f);
    // The target is entered when the fade starts, the source is left when it ends.
    EXPECT_EQ(log, (std::vector<std::string>{"enter b", "exit a"}));
}

TEST_F(CrossFadeTest, NormalisedDurationIsAFractionOfTheSourceLength) {
    animator->CrossFade(StringToHash("b"), 0.25f);  // a lasts 1 s: 0.25 s
    // 14 frames are 0.233 s and the 15th reaches 0.25 s.
    Frames(14);
    EXPECT_TRUE(animator->IsInTransition(0));
    Frames(1);
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(CrossFadeTest, InterruptingAFadeBlendsOnFromThePoseShown) {
    animator->CrossFadeInFixedTime("b", 0.2f);
    Frames(6);
    // About 45 degrees, halfway from a to b, and the pose the second fade has to start from.
    const float shown = Yaw();
    animator->CrossFadeInFixedTime("c", 0.2f);
    // From 45 down to -90 is 135 degrees; one frame of twelve covers 11.25 of them, so about 33.75
    // is expected.
    Frames(1);
    // a twelfth of the way from what was shown towards c: no jump back to a or on to b
    EXPECT_NEAR(Yaw(), shown - 135.0f / 12.0f, 2.0f);
    // The interrupted fade's target became the source, so `a` is left early and `b` takes its
    // place until this fade ends.
    EXPECT_TRUE(Current().IsName("b"));
    EXPECT_TRUE(Next().IsName("c"));
    Frames(12);
    EXPECT_TRUE(Current().IsName("c"));
    EXPECT_NEAR(Yaw(), -90, 0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"enter b", "exit a", "enter c", "exit b"}));
}

TEST_F(CrossFadeTest, FadingToTheTargetAlreadyFadingInChangesNothing) {
    animator->CrossFadeInFixedTime("b", 0.2f);
    Frames(6);
    // A fade begun afresh would need 12 more frames; finishing after 6 shows the first one ran on.
    animator->CrossFadeInFixedTime("b", 0.2f);
    Frames(6);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_NEAR(Yaw(), 90, 0.01f);
}

TEST_F(CrossFadeTest, PlayDuringAFadeCancelsItAndLeavesBothStates) {
    animator->CrossFadeInFixedTime("b", 0.2f);
    Frames(3);
    // Both states of the fade are active, so both are left, source first, before `c` is entered.
    animator->Play("c");
    EXPECT_FALSE(animator->IsInTransition(0));
    Frames(1);
    EXPECT_NEAR(Yaw(), -90, 0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"enter b", "exit a", "exit b", "enter c"}));
}

TEST_F(CrossFadeTest, BehaviourCallbacksComeWithTheNextStepAndUpdatesEveryFrame) {
    animator->Play("b");
    EXPECT_TRUE(log.empty());  // not from inside Play
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "enter b"}));
    Frames(4);
    // Behaviours come in the order in which their states were added, so index 1 is b's.
    auto trackers = animator->GetBehaviours<Tracker>();
    ASSERT_EQ(trackers.size(), 3u);
    EXPECT_EQ(trackers[1]->tag, "b");
    // 1 frame + 4 frames: the step that enters a state updates it as well.
    EXPECT_EQ(trackers[1]->updates, 5);
}

// --- transitions ---------------------------------------------------------------------------

TEST_F(AnimatorTest, TransitionsFireOnExitTimeAndOnConditions) {
    auto c = std::make_shared<AnimatorController>("c");
    c->AddFloat("Speed", 0);
    c->AddBool("Grounded", true);
    c->AddTrigger("Open");
    c->AddState("idle", Pose("idle", 0));
    c->AddState("punch", Pose("punch", 90, 0.5f, false));
    c->AddState("run", Pose("run", 45));
    c->AddState("fall", Pose("fall", 10));
    c->AddState("open", Pose("open", 20));
    // No Duration is given in this test, so each transition switches within one step with no fade
    // to wait for.
    c->AddTransition(TransitionDesc("punch", "idle").ExitTime(1));
    c->AddTransition(
        TransitionDesc("idle", "run").When("Speed", AnimatorConditionMode::Greater, 0.5f));
    c->AddTransition(TransitionDesc("*", "fall").When("Grounded", AnimatorConditionMode::IfNot));
    c->AddTransition(TransitionDesc("*", "open").When("Open"));
    // would bounce straight back if the trigger were not used up
    c->AddTransition(TransitionDesc("open", "idle").When("Open"));
    animator->SetController(c);

    animator->Play("punch");
    Frames(29);
    EXPECT_TRUE(Current().IsName("punch"));
    Frames(1);  // 0.5 s: normalised time 1
    EXPECT_TRUE(Current().IsName("idle"));

    // Greater is strict: a value equal to the threshold does not pass.
    animator->SetFloat("Speed", 0.5f);
    Frames(1);
    EXPECT_TRUE(Current().IsName("idle"));
    animator->SetFloat("Speed", 0.6f);
    Frames(1);
    EXPECT_TRUE(Current().IsName("run"));

    animator->SetTrigger("Open");
    Frames(1);
    EXPECT_TRUE(Current().IsName("open"));
    // Extra frames give the open -> idle transition its chance to fire; with the trigger spent on
    // entry it must not.
    Frames(2);
    EXPECT_TRUE(Current().IsName("open"));

    animator->SetBool("Grounded", false);
    Frames(3);  // any state, but never into itself again
    EXPECT_TRUE(Current().IsName("fall"));
    // Entered on the first of the three frames, then two frames of a 1 s clip. Grounded is still
    // false, so re-entry would have set the time back to 0.
    EXPECT_NEAR(Current().normalizedTime, 2.0f / 60.0f, 1e-4f);
}

TEST_F(AnimatorTest, ALoopingSourceMeetsAnExitTimeBelowOneOncePerLoop) {
    auto c = std::make_shared<AnimatorController>("c");
    c->AddBool("Go", false);
    c->AddState("idle", Pose("idle", 0, 1.0f, true));
    c->AddState("next", Pose("next", 90));
    c->AddTransition(TransitionDesc("idle", "next").ExitTime(0.5f).When("Go"));
    animator->SetController(c);
    Frames(40);  // past 0.5 without Go
    animator->SetBool("Go", true);
    // Being past 0.5 is not enough once Go turns true at 0.667 s: the time has to cross the mark
    // again, at 1.5 s, which is frame 90.
    Frames(49);  // 89 frames: 1.483 s, the second pass's 0.5 not yet reached
    EXPECT_TRUE(Current().IsName("idle"));
    Frames(1);
    EXPECT_TRUE(Current().IsName("next"));
}

// --- names, hashes, parameters -------------------------------------------------------------

TEST_F(AnimatorTest, SubStatesAnswerToTheirShortNameAndTheirFullPath) {
    auto c = std::make_shared<AnimatorController>("c");
    c->AddFloat("Speed", 1);
    c->AddState("Grounded", Pose("g", 0));
    c->AddState("GetUp.GetUpFromBelly", Pose("belly", 30, 2.0f, false));
    c->AddState("GetUp.GetUpFromBack", Pose("back", 60, 2.0f, false));
    c->SetSpeedParameter("GetUp.GetUpFromBelly", "Speed");
    animator->SetController(c);

    EXPECT_TRUE(animator->HasState(0, StringToHash("GetUp.GetUpFromBelly")));
    EXPECT_TRUE(animator->HasState(0, StringToHash("GetUpFromBack")));
    EXPECT_FALSE(animator->HasState(0, StringToHash("GetUp")));
    EXPECT_FALSE(animator->HasState(1, StringToHash("Grounded")));

    animator->SetFloat("Speed", 2);
    animator->Play("GetUp.GetUpFromBelly");
    AnimatorStateInfo info = Current();
    EXPECT_EQ(info.shortNameHash, StringToHash("GetUpFromBelly"));
    EXPECT_EQ(info.fullPathHash, StringToHash("GetUp.GetUpFromBelly"));
    EXPECT_TRUE(info.IsName("GetUpFromBelly"));
    EXPECT_TRUE(info.IsName("GetUp.GetUpFromBelly"));
    EXPECT_FALSE(info.IsName("GetUpFromBack"));
    Frames(30);
    EXPECT_NEAR(Current().normalizedTime, 0.5f, 1e-4f);  // 0.5 s at speed 2 of a 2 s clip
    EXPECT_FLOAT_EQ(Current().speedMultiplier, 2);

    animator->Play(StringToHash("GetUpFromBack"));
    EXPECT_TRUE(Current().IsName("GetUp.GetUpFromBack"));
}

TEST_F(AnimatorTest, UnknownStatesAndParametersWarnAndChangeNothing) {
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("idle", Pose("idle", 0));
    animator->SetController(c);
    engine::LogCapture capture;
    animator->Play("nowhere");
    animator->CrossFadeInFixedTime(StringToHash("nowhere"), 0.2f);
    EXPECT_TRUE(Current().IsName("idle"));
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2);
    // An unknown parameter is reported on the first call and not again, so a caller that sets it
    // each frame does not flood the log. The count rises from 2 to 3.
    for (int i = 0; i < 3; ++i)
        animator->SetFloat("Speed", 2);  // a per-frame call
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 3);
    EXPECT_EQ(animator->GetFloat("Speed"), 0);
}

// --- behaviours ----------------------------------------------------------------------------

TEST_F(AnimatorTest, EachAnimatorHasItsOwnBehavioursAndHearsTheExitOfItsState) {
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("idle", Pose("idle", 0));
    c->AddState("Attack00", Pose("attack", 90, 0.25f, false));
    c->AddTransition(TransitionDesc("Attack00", "idle").ExitTime(1).Duration(0.1f));
    c->AddBehaviour("Attack00", [] { return std::make_unique<Tracker>("Attack00"); });
    GameObject* other = GameObject::Create("other");
    Animator* second = other->AddComponent<Animator>();
    animator->SetController(c);
    // Stays in idle and so adds nothing to the shared log, which holds the first animator's
    // callbacks.
    second->SetController(c);
    ASSERT_EQ(animator->GetBehaviours<Tracker>().size(), 1u);
    EXPECT_NE(animator->GetBehaviours<Tracker>()[0], second->GetBehaviours<Tracker>()[0]);

    animator->Play("Attack00");
    Frames(15);  // the clip ends; the fade to idle starts
    EXPECT_EQ(log, (std::vector<std::string>{"enter Attack00"}));
    Frames(6);  // 0.1 s later the fade is done
    // The exit waits for the end of the fade, not for its start.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Attack00", "exit Attack00"}));
}

// A behaviour that plays another state when its own is left, as game code may.
class Chain : public StateMachineBehaviour {
public:
    // Runs inside the animator's own step, so Play has to cope with being called in mid-update.
    void OnStateExit(Animator& animator, const AnimatorStateInfo&, int) override {
        animator.Play("c");
    }
};

TEST_F(AnimatorTest, BehavioursMayPlayStatesFromTheirCallbacks) {
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("a", Pose("a", 0));
    c->AddState("b", Pose("b", 10));
    c->AddState("c", Pose("c", 20));
    c->AddBehaviour<Chain>("a");
    animator->SetController(c);
    Frames(1);
    // Leaving a makes Chain ask for c during the next step, which overrides the b asked for here.
    animator->Play("b");
    Frames(1);
    EXPECT_TRUE(Current().IsName("c"));
    Frames(1);
    EXPECT_NEAR(Yaw(), 20, 0.01f);
}

TEST_F(AnimatorTest, BehavioursNamedInFilesComeFromTheRegistry) {
    // The registry is not tied to a fixture, so the entry can outlive the test and its name should
    // stay unique. The tag is the state's name, not the registered one.
    StateMachineBehaviour::Register("TestTracker",
                                    [] { return std::make_unique<Tracker>("idle"); });
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("idle", Pose("idle", 0));
    // The std::string picks the overload that looks a name up, in place of a factory. Names are
    // resolved when the controller is set, and an unknown one is skipped with a warning.
    c->AddBehaviour("idle", std::string("TestTracker"));
    c->AddBehaviour("idle", std::string("NobodyRegisteredThis"));
    engine::LogCapture capture;
    animator->SetController(c);
    EXPECT_EQ(animator->GetBehaviours<Tracker>().size(), 1u);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter idle"}));
}

// --- controller swap, enable, update mode --------------------------------------------------

TEST_F(AnimatorTest, SwappingControllersKeepsParametersByNameAndTheStateWhenItExists) {
    auto plain = std::make_shared<AnimatorController>("plain");
    plain->AddFloat("Speed", 1);
    plain->AddBool("Guard", false);
    plain->AddState("idle", Turn("idle", 90, 1.0f, true));
    plain->AddState("punch", Pose("punch", 45));
    auto shield = std::make_shared<AnimatorController>("shield");
    shield->AddFloat("Speed", 3);
    shield->AddFloat("Guard", 5);  // same name, other type: not carried over
    shield->AddState("idle", Turn("idle_shield", -90, 1.0f, true));
    shield->AddState("block", Pose("block", 10));

    animator->SetController(plain);
    // 2 differs from both controllers' defaults, 1 and 3, so reading 2 after the swap means it was
    // carried over.
    animator->SetFloat("Speed", 2);
    animator->SetBool("Guard", true);
    Frames(15);
    animator->SetController(shield);
    EXPECT_TRUE(Current().IsName("idle"));
    EXPECT_NEAR(Current().normalizedTime, 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("Guard"), 5);
    // The state goes on from 0.25 s; 15 more frames reach 0.5 s, half of the -90 turn.
    Frames(15);
    EXPECT_NEAR(Yaw(), -45, 0.1f);  // the new controller's clip, where the old one was

    animator->Play("block");
    animator->SetController(plain);  // no "block" there: the default state
    EXPECT_TRUE(Current().IsName("idle"));
    EXPECT_NEAR(Current().normalizedTime, 0, 1e-6f);
}

TEST_F(AnimatorTest, ADisabledAnimatorLeavesTheBonesAloneAndResumesWhereItStopped) {
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("idle", Turn("idle", 90, 1.0f, false));
    animator->SetController(c);
    Frames(30);
    animator->SetEnabled(false);
    hips->SetLocalRotation(Quaternion::Euler(0, -30, 0));  // the ragdoll moves the bones
    Frames(30);
    EXPECT_NEAR(Yaw(), -30, 0.01f);
    EXPECT_NEAR(Current().normalizedTime, 0.5f, 1e-4f);
    animator->SetEnabled(true);
    // Picks up at 0.5 s: 36 enabled frames are 0.6 s, and 0.6 x 90 = 54.
    Frames(6);
    EXPECT_NEAR(Yaw(), 54, 0.1f);
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunThroughAPause) {
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("idle", Pose("idle", 0));
    animator->SetController(c);
    GameObject* ui = GameObject::Create("ui");
    Animator* menu = ui->AddComponent<Animator>();
    menu->SetController(c);
    menu->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    // Scaled time stands still from here, while the menu animator counts unscaled frame time: 30
    // frames are half of its 1 s clip.
    engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(Current().normalizedTime, 0);
    EXPECT_NEAR(menu->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, ChangingAControllerInUseIsPickedUpAtTheNextStep) {
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("idle", Pose("idle", 0));
    animator->SetController(c);
    Frames(1);
    c->AddState("late", Pose("late", 70));
    // Gives the animator a step to pick up the new state before Play names it.
    Frames(1);
    animator->Play("late");
    Frames(1);
    EXPECT_NEAR(Yaw(), 70, 0.01f);
}

TEST_F(AnimatorTest, DestroyedAnimatorsLeaveTheSystem) {
    auto c = std::make_shared<AnimatorController>("c");
    c->AddState("idle", Pose("idle", 0));
    animator->SetController(c);
    auto* system = rt.GetSystem<AnimationSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->Count(), 1u);
    // an event that destroys its own object must not upset the pass
    auto clip = Pose("boom", 0, 0.1f, true);
    clip->AddEvent(AnimationEvent::Call(0.0f, "Boom"));
    auto c2 = std::make_shared<AnimatorController>("c2");
    c2->AddState("boom", clip);
    animator->SetController(c2);
    // Destroys the animator's own object from inside the step that is delivering its event. The
    // event sits at 0, so this happens in the first frame.
    receiver->onCall = [&](std::string_view) { engine::Destroy(fighter); };
    Frames(2);
    EXPECT_EQ(system->Count(), 0u);
}

}  // namespace
