#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "tests/game/limbs/LimbFixture.h"

using namespace TavrikBattle;
using engine::Vector3;

namespace {

// Limb A's spring on its own: the tests place the anchor object and enable the spring as the
// releasing handle does (with the rig on, so the way home is the limb's own end).
class SpringMoveTest : public MiniLimbFixture {
protected:
    void SetUp() override {
        MiniLimbFixture::SetUp();
        a = &limbs[0];
        a->follow->SetEnabled(false);
        a->anchor->SetEnabled(true);
        for (auto [event, name] : {std::pair{&a->spring->OnSpringStartEvent, "start"},
                                   std::pair{&a->spring->OnSpringCenterEvent, "centre"},
                                   std::pair{&a->spring->OnSpringLimitEvent, "limit"},
                                   std::pair{&a->spring->OnSpringBackEvent, "back"},
                                   std::pair{&a->spring->OnSpringEndEvent, "end"}})
            event->AddListener([this, name = std::string(name)](SpringMove& s) {
                EXPECT_EQ(&s, a->spring);
                moments.push_back(name);
                momentFrames.push_back(engine::Time::FrameCount());
            });
    }
    // Releases the limb `offset` from its root with legs of `springTime` seconds.
    void Release(Vector3 offset, float springTime) {
        a->anchor->transform()->SetPosition(a->root->Position() + offset);
        a->spring->SetEnabled(true);
        a->spring->SpringTime = springTime;
    }
    int64_t FrameOf(const std::string& moment) const {
        for (size_t i = 0; i < moments.size(); ++i)
            if (moments[i] == moment) return momentFrames[i];
        return -1;
    }

    Limb* a = nullptr;
    std::vector<std::string> moments;
    std::vector<int64_t> momentFrames;
};

TEST_F(SpringMoveTest, TheLimbFliesThroughItsRootToTheMirroredPointAtLeastAUnitBeyond) {
    struct Case {
        const char* what;
        Vector3 release;  // from the root
        Vector3 target;   // from the root
    };
    const Case cases[] = {
        {"a long pull is mirrored", {-2.5f, 0, 0}, {2.5f, 0, 0}},
        {"a slanted pull too", {-1.5f, -2, 0}, {1.5f, 2, 0}},
        {"a short pull still goes a unit beyond", {-0.4f, 0, 0}, {1, 0, 0}},
        {"no pull has no direction: the root itself", {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        a->spring->SetEnabled(false);
        moments.clear();
        Release(c.release, 0.1f);
        const Vector3 root = a->root->Position();
        ExpectNear(a->spring->SpringStartPos(), root + c.release, 1e-5f, c.what);
        ExpectNear(a->spring->SpringTargetPos(), root + c.target, 1e-5f, c.what);
        EXPECT_EQ(a->spring->GetState(), SpringMove::State::SpringFront) << c.what;
        EXPECT_EQ(moments, std::vector<std::string>{"start"}) << c.what;
    }
}

TEST_F(SpringMoveTest, EnablingStartsEveryMotionWithTheLongDefaultLeg) {
    a->anchor->transform()->SetPosition(a->root->Position() + Vector3{-2, 0, 0});
    a->spring->SpringTime = 0.1f;
    a->spring->SetEnabled(true);
    EXPECT_FLOAT_EQ(a->spring->SpringTime, SpringMove::DefaultSpringTime);
}

TEST_F(SpringMoveTest, OutHoldAndBackAtConstantSpeedReportingTheFiveMoments) {
    const float legTime = 0.11f;  // about the right hand's, clear of frame boundaries
    const Vector3 root = a->root->Position();
    const Vector3 home = a->end->Position();
    Release({-2.5f, 0, 0}, legTime);
    const int64_t start = engine::Time::FrameCount();

    Frames(3);  // 0.05 s: on the straight line, at constant speed
    const float t = 3 * kFrame / legTime;
    ExpectNear(a->anchor->transform()->Position(), root + Vector3{-2.5f + 5.0f * t, 0, 0}, 1e-3f);
    ExpectNear(a->spring->SpringPosition(), a->anchor->transform()->Position(), 1e-6f);
    Frames(120);

    EXPECT_EQ(moments, (std::vector<std::string>{"start", "centre", "limit", "back", "end"}));
    // Centre in the first frame at or after half the out-leg, limit at or after all of it.
    EXPECT_EQ(FrameOf("centre") - start, 4);  // 3.3 frames
    EXPECT_EQ(FrameOf("limit") - start, 7);   // 6.6 frames
    // The hold: 0.05 s and up to a frame more.
    const int64_t hold = FrameOf("back") - FrameOf("limit");
    EXPECT_GE(hold, 3);
    EXPECT_LE(hold, 4);
    EXPECT_EQ(FrameOf("end") - FrameOf("back"), 7) << "the return leg takes as long";
    EXPECT_EQ(a->spring->GetState(), SpringMove::State::Idle);
    // Home is where the limb's own pose holds its end, whatever the rig did to the bones.
    ExpectNear(a->anchor->transform()->Position(), home, 1e-4f);
    ExpectNear(a->anchor->OriginalLinkPosition, home, 1e-4f);
}

TEST_F(SpringMoveTest, CentreComesBeforeLimitWhenBothFallInOneFrame) {
    Release({-2, 0, 0}, 0.1f);
    Frames(1, 0.2f);
    EXPECT_EQ(moments, (std::vector<std::string>{"start", "centre", "limit"}));
    EXPECT_EQ(FrameOf("centre"), FrameOf("limit"));
    ExpectNear(a->anchor->transform()->Position(), a->spring->SpringTargetPos(), 1e-5f);
}

TEST_F(SpringMoveTest, SpringBackDuringTheOutLegSkipsTheLimit) {
    Release({-2.5f, 0, 0}, 0.2f);
    Frames(2);
    const Vector3 where = a->anchor->transform()->Position();
    a->spring->SpringBack();
    EXPECT_EQ(a->spring->GetState(), SpringMove::State::SpringBack);
    ExpectNear(a->spring->SpringStartPos(), where, 1e-6f);
    ExpectNear(a->spring->SpringTargetPos(), a->anchor->OriginalLinkPosition, 1e-6f);
    Frames(60);
    EXPECT_EQ(moments, (std::vector<std::string>{"start", "back", "end"}));
}

TEST_F(SpringMoveTest, ADisabledSpringIsFrozenAndTheNextEnablingStartsAfresh) {
    Release({-2.5f, 0, 0}, 0.2f);
    Frames(3);
    a->spring->SetEnabled(false);
    const Vector3 frozen = a->anchor->transform()->Position();
    Frames(30);
    ExpectNear(a->anchor->transform()->Position(), frozen, 1e-6f);
    EXPECT_EQ(a->spring->GetState(), SpringMove::State::SpringFront);
    a->spring->SetEnabled(true);
    ExpectNear(a->spring->SpringStartPos(), frozen, 1e-6f);
    EXPECT_FALSE(a->spring->CenterReported());
    EXPECT_EQ(moments.back(), "start");
}

}  // namespace
