#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "tests/platform/ui/UiFixture.h"

using engine::Vector2;
using ui::PointerInput;
using Strings = std::vector<std::string>;

namespace {

// Notes the frame of every update, and pushes a tap from its update when told to.
class FrameNoter : public engine::Component {
public:
    FrameNoter(Strings* log, bool tap) : log_(log), tap_(tap) {}
    void Update() override {
        log_->push_back("update " + std::to_string(engine::Time::FrameCount()));
        if (tap_) {
            PointerInput::Current().Down(0, {50, 50});
            PointerInput::Current().Up(0, {50, 50});
            tap_ = false;
        }
    }

private:
    Strings* log_;
    bool tap_;
};

// Pushes another touch from inside its down handler.
class Pusher : public engine::Component, public ui::IPointerDownHandler {
public:
    explicit Pusher(Strings* log) : log_(log) {}
    void OnPointerDown(ui::PointerEventData& e) override {
        log_->push_back("down " + std::to_string(e.pointerId) + " in frame " +
                        std::to_string(engine::Time::FrameCount()));
        if (e.pointerId == 0) PointerInput::Current().Down(1, e.position);
    }

private:
    Strings* log_;
};

class PointerInputTest : public uitest::UiTest {
protected:
    ui::RectTransform* canvas = MakeCanvas();
    PointerInput& input = PointerInput::Current();
};

TEST_F(PointerInputTest, EventsPushedDuringAFrameArriveInTheNextInputStep) {
    uitest::PointerRecorder* target = MakeTarget("A", canvas, 0, 0, 100, 100);
    target->gameObject()->AddComponent<FrameNoter>(&log, true);
    runtime.Frame(1 / 60.0f);
    EXPECT_EQ((Strings{"update 1"}), log);  // pushed in frame 1's update, not yet routed
    EXPECT_EQ(2u, input.Pending().size());
    runtime.Frame(1 / 60.0f);
    EXPECT_EQ((Strings{"update 1", "A.down", "A.up", "A.click", "update 2"}), log);
    EXPECT_TRUE(input.Pending().empty());
}

TEST_F(PointerInputTest, MovesOfAPointerAreSampledOncePerFrame) {
    uitest::PointerRecorder* a = MakeTarget("A", canvas, 0, 0, 300, 300);
    input.Down(0, {50, 50});
    input.Move(0, {60, 60});
    input.Down(1, {200, 200});
    input.Move(0, {70, 70});
    input.Move(1, {210, 210});
    input.Move(0, {90, 90});
    runtime.Frame(1 / 60.0f);
    // down 0, down 1, pointer 1's move (its drag), pointer 0's last move (its drag)
    EXPECT_EQ((Strings{"A.down", "A.down", "A.begin", "A.drag", "A.begin", "A.drag"}), log);
    EXPECT_EQ(0, a->last.pointerId);
    EXPECT_EQ(Vector2(90, 90), a->last.position);
    EXPECT_EQ(Vector2(40, 40), a->last.delta);
    // A move right before an up is kept, so the up lands where the finger was.
    log.clear();
    input.Move(1, {230, 230});
    input.Move(1, {250, 250});
    input.Up(1, {250, 250});
    input.Cancel(0);
    runtime.Frame(1 / 60.0f);
    EXPECT_EQ((Strings{"A.drag", "A.up", "A.click", "A.end", "A.up", "A.end"}), log);
    EXPECT_EQ(0, ui::EventSystem::Current().PointersDown());
}

TEST_F(PointerInputTest, EventsPushedWhileRoutingWaitForTheNextFrame) {
    auto* box = MakeBox("Box", canvas, 0, 0, 100, 100);
    box->gameObject()->AddComponent<ui::Image>();
    box->gameObject()->AddComponent<Pusher>(&log);
    input.Down(0, {50, 50});
    runtime.Frames(2);
    EXPECT_EQ((Strings{"down 0 in frame 1", "down 1 in frame 2"}), log);
}

}  // namespace
