#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/game/enemy/EnemyFixture.h"

using engine::Vector3;
using TavrikBattle::Enemy;
using TavrikBattle::EnemyAction;

namespace {

constexpr float kFar = 3.0f;    // beyond ATTACK_RANGE
constexpr float kClose = 1.0f;  // within it

// Runs a pattern one controller step at a time on a clock of 0.25 s and writes down what it
// does: "6:toward 15 up 10" (step 6 pushed towards the player with 15 and up 10), "away 15 up
// 10", "jump 30", "strike". The enemy stands at x 0 and the player's fighter at x `distance`,
// so every push is along +x or -x.
class EnemyActionTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        BuildEnemy(1);
    }

    std::string Move() {
        std::string out;
        const Vector3 f = enemy->Velocity();
        char text[64] = "";
        if (f.x > 0)
            std::snprintf(text, sizeof(text), "toward %g up %g", f.x, f.y);
        else if (f.x < 0)
            std::snprintf(text, sizeof(text), "away %g up %g", -f.x, f.y);
        else if (f.y != 0)
            std::snprintf(text, sizeof(text), "jump %g", f.y);
        out = text;
        if (ai->GetState() == Enemy::State::Attack) out += out.empty() ? "strike" : "+strike";
        return out;
    }

    // One step of the controller; what the pattern did in it, or "".
    std::string Step() {
        enemy->AddForce(Vector3::Zero(), true);  // clears the last push
        ai->OnStateExit_Attack();                // and the last strike
        ai->Update();
        return Move();
    }

    // Steps the pattern until the controller replaces it; the moves, and the step at which it
    // ended.
    std::string Run(int& endStep, int maxSteps = 100) {
        std::string moves;
        const EnemyAction* action = ai->CurrentAction();
        for (int step = 1; step <= maxSteps; ++step) {
            const std::string move = Step();
            if (ai->CurrentAction() != action) {
                endStep = step;
                return moves;
            }
            if (move.empty()) continue;
            moves += (moves.empty() ? "" : ", ") + std::to_string(step) + ":" + move;
        }
        endStep = 0;
        return moves;
    }
};

struct PatternCase {
    const char* letter;
    float distance;
    float param1, param2;
    float time;
    const char* moves;
    int endStep;
};

// With a wait of 1 s each pattern is ready in its fifth step after a state change (1.25 s)
// and moves in the step after that. A pattern of 6 s runs 24 steps and ends in the 25th.
const PatternCase kPatterns[] = {
    {"A", kFar, 1, 15, 6,
     "6:toward 15 up 10, 12:toward 15 up 10, 18:toward 15 up 10, 24:toward 15 up 10", 25},
    {"A", kClose, 1, 15, 6, "6:strike, 12:strike, 18:strike, 24:strike", 25},
    {"B", kFar, 1, 15, 6,
     "6:toward 15 up 30, 12:toward 15 up 30, 18:toward 15 up 30, 24:toward 15 up 30", 25},
    {"B", kClose, 1, 15, 6, "6:strike, 12:strike, 18:strike, 24:strike", 25},
    {"C", kFar, 1, 15, 6,
     "6:toward 15 up 10, 12:away 15 up 10, 18:toward 15 up 10, 24:away 15 up 10", 25},
    {"C", kClose, 1, 15, 6,
     "6:toward 15 up 10, 12:away 15 up 10, 18:toward 15 up 10, 24:away 15 up 10", 25},
    {"D", kFar, 1, 15, 6, "6:toward 15 up 10, 12:away 15 up 10, 18:strike, 24:toward 15 up 10", 25},
    {"E", kFar, 1, 15, 6, "6:toward 15 up 10, 12:strike, 18:toward 15 up 10, 24:strike", 25},
    {"E", kClose, 1, 15, 6, "6:strike, 12:strike, 18:strike, 24:strike", 25},
    {"F", kFar, 1, 15, 6, "", 25},
    {"F", kClose, 1, 15, 6, "6:strike, 12:strike, 18:strike, 24:strike", 25},
    {"G", kFar, 1, 15, 6, "", 25},
    {"G", kClose, 1, 15, 6, "6:away 15 up 10, 12:away 15 up 10, 18:away 15 up 10, 24:away 15 up 10",
     25},
    {"H", kFar, 1, 15, 6, "", 25},
    {"H", kClose, 1, 15, 6,
     "6:away 15 up 10, 12:toward 15 up 10, 18:away 15 up 10, 24:toward 15 up 10", 25},
    {"I", kFar, 1, 15, 6, "", 25},
    {"I", kClose, 1, 15, 6, "6:jump 15, 12:jump 15, 18:jump 15, 24:jump 15", 25},
    {"J", kFar, 1, 15, 6, "", 25},
    {"J", kClose, 1, 15, 6, "6:away 15 up 10, 12:strike, 18:away 15 up 10, 24:strike", 25},
    {"K", kFar, 1, 15, 6, "6:jump 15, 12:jump 15, 18:jump 15, 24:jump 15", 25},
    {"L", kClose, 1, 15, 6, "", 25},
    {"M", kFar, 1, 15, 6,
     "6:toward 15 up 10, 12:away 15 up 10, 18:toward 15 up 10, 24:away 15 up 10", 25},
    {"N", kFar, 1, 15, 6,
     "6:toward 15 up 10, 12:toward 15 up 10, 18:toward 15 up 10, 24:toward 15 up 10", 25},
    {"O", kFar, 1, 15, 6,
     "6:toward 15 up 30, 12:toward 15 up 30, 18:toward 15 up 30, 24:toward 15 up 30", 25},
    // Parameters of 0 keep each pattern's defaults: a wait of 3 s (ready at 3.25 s, step 13)
    // and its own force.
    {"A", kFar, 0, 0, 4, "14:toward 10 up 10", 17},
    {"B", kFar, 0, 0, 4, "14:toward 10 up 30", 17},
    {"C", kFar, 0, 0, 4, "14:toward 10 up 10", 17},
    {"D", kFar, 0, 0, 4, "14:toward 10 up 10", 17},
    {"E", kFar, 0, 0, 4, "14:toward 5 up 10", 17},
    {"F", kClose, 0, 15, 4, "14:strike", 17},
    {"G", kClose, 0, 0, 4, "14:away 10 up 10", 17},
    {"H", kClose, 0, 0, 4, "14:away 10 up 10", 17},
    {"I", kClose, 0, 0, 4, "14:jump 30", 17},
    {"J", kClose, 0, 0, 4, "14:away 5 up 10", 17},
    {"K", kFar, 0, 0, 4, "14:jump 30", 17},
    {"M", kFar, 0, 0, 4, "14:toward 10 up 10", 17},
    {"N", kFar, 0, 0, 4, "14:toward 10 up 10", 17},
    {"O", kFar, 0, 0, 4, "14:toward 10 up 30", 17},
    // A pattern whose time is not longer than its wait never moves.
    {"N", kFar, 3, 0, 3, "", 13},
};

TEST_F(EnemyActionTest, EachPatternMovesInItsOwnSequenceUntilItsTimeIsOver) {
    for (const PatternCase& c : kPatterns) {
        const std::string at = std::string(c.letter) + " at " + std::to_string(c.distance) +
                               " with " + std::to_string(c.param1) + ", " +
                               std::to_string(c.param2);
        Place(0, c.distance);
        ai->SetAction(c.letter, c.time, c.param1, c.param2);
        int end = 0;
        EXPECT_EQ(Run(end), c.moves) << at;
        EXPECT_EQ(end, c.endStep) << at;
    }
}

TEST_F(EnemyActionTest, SetActionMakesThePatternOfEachLetterAndPatternAForAnyOther) {
    const std::pair<const char*, const char*> kLetters[] = {
        {"A", "A:接近攻撃"},
        {"B", "B:ジャンプ接近攻撃"},
        {"C", "C:接近フェイント"},
        {"D", "D:挑発フェイント"},
        {"E", "E:接近しながら攻撃"},
        {"F", "F:攻撃"},
        {"G", "G:後退"},
        {"H", "H:後退フェイント"},
        {"I", "I:ジャンプ回避"},
        {"J", "J:後退しながら攻撃"},
        {"K", "K:その場ジャンプ"},
        {"L", "L:一定時間停止"},
        {"M", "M:反復横跳び"},
        {"N", "N:接近"},
        {"O", "O:ジャンプ接近"},
        {"P", "A:接近攻撃"},
        {"", "A:接近攻撃"},
        {"a", "A:接近攻撃"},
        {"AB", "A:接近攻撃"},
    };
    for (const auto& [letter, desc] : kLetters) {
        ai->SetAction(letter, 7.5f, 0, 0);
        ASSERT_NE(ai->CurrentAction(), nullptr);
        EXPECT_EQ(ai->CurrentAction()->Desc(), desc) << '"' << letter << '"';
        EXPECT_FLOAT_EQ(ai->CurrentAction()->ActionTime, 7.5f) << letter;
        EXPECT_EQ(ai->CurrentActionName(), letter);
        EXPECT_EQ(ai->CurrentAction()->StateIndex(), 0) << letter;  // every pattern starts waiting
    }
}

// Waits that test the ground hold the move while the enemy is in the air; the timed waits
// after a hop (E, D, H, J) strike or hop on, landed or not.
TEST_F(EnemyActionTest, ReadyWaitsForTheGroundButTimedWaitsDoNot) {
    Place(0, kFar, 0.5f);
    ai->SetAction("A", 20, 1, 15);
    for (int step = 1; step <= 12; ++step)
        EXPECT_EQ(Step(), "") << step;
    Place(0, kFar);
    EXPECT_EQ(Step(), "");  // ready: changes to Approach
    EXPECT_EQ(Step(), "toward 15 up 10");

    Place(0, kFar);
    ai->SetAction("E", 20, 1, 15);
    for (int step = 1; step <= 5; ++step)
        Step();
    EXPECT_EQ(Step(), "toward 15 up 10");
    Place(0, kFar, 0.5f);  // in the air after the hop
    for (int step = 1; step <= 5; ++step)
        EXPECT_EQ(Step(), "") << step;
    EXPECT_EQ(Step(), "strike");
}

// G, H, I and J wait for the player to come close once they are ready, without starting their
// wait over: they react in the first step in which the player is within range.
TEST_F(EnemyActionTest, CloseRangePatternsReactAsSoonAsThePlayerComesNear) {
    for (const char* letter : {"G", "H", "I", "J"}) {
        Place(0, kFar);
        ai->SetAction(letter, 20, 1, 15);
        for (int step = 1; step <= 20; ++step)
            ASSERT_EQ(Step(), "") << letter << " " << step;
        Place(0, kClose);
        EXPECT_EQ(Step(), "") << letter;  // the change of state
        EXPECT_NE(Step(), "") << letter;  // the move
    }
}

TEST_F(EnemyActionTest, PatternFStartsItsWaitOverWhenThePlayerIsOutOfReach) {
    Place(0, 2.0f);
    ai->SetAction("F", 20, 0, 0);
    for (int step = 1; step <= 13; ++step)
        EXPECT_EQ(Step(), "");
    EXPECT_FLOAT_EQ(ai->CurrentAction()->StateTime(), 0);  // 3.25 s: ready, not close
    Step();
    EXPECT_FLOAT_EQ(ai->CurrentAction()->StateTime(), 0.25f);
    EXPECT_FLOAT_EQ(ai->CurrentAction()->ActionTimeCount(), 3.5f);
}

}  // namespace
