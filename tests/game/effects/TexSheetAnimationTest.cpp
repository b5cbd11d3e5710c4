/*
 * Runs a sprite-sheet animation on a quad and checks what it leaves behind: the quad's UVs,
 * whether its renderer is enabled, and the sheet index. The tests configure the component through
 * AddSheet before the first step, because that step does the set-up and puts the first cell on the
 * quad. After that, ResetAndPlay starts a pass and stepped frames carry it forward. Most timings
 * use 0.1 s per cell, which is six frames of 1/60 s.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "VfxFixture.h"
#include "game/effects/TexSheetAnimation.h"

using namespace TavrikBattle;
using engine::Vector2;

namespace {

class TexSheetAnimationTest : public VfxFixture {
protected:
    render::MeshRenderer* quad = MakeQuad("Bolt", Lit());
    TexSheetAnimation* sheet = nullptr;

    // Writes the component's fields directly, so it has to run before the first Step. `lastIndex`
    // is inclusive: a 4 by 1 sheet passes 3. Tests that need a sheet to keep running pass `loop`
    // as true with a `displayTime` of 0.
    TexSheetAnimation* AddSheet(int columns, int rows, int lastIndex, float frameTime, bool loop,
                                float displayTime) {
        sheet = quad->gameObject()->AddComponent<TexSheetAnimation>();
        sheet->_meshRenderer = quad;
        sheet->_mesh = quad->mesh();
        sheet->_maxColumn = columns;
        sheet->_maxRow = rows;
        sheet->_maxSheetIndex = lastIndex;
        sheet->_displayTimeAtOnce = frameTime;
        sheet->_loop = loop;
        sheet->_displayTime = displayTime;
        return sheet;
    }

    // The cell's corners: bottom-left, top-left, top-right, bottom-right.
    static std::vector<Vector2> Cell(float u0, float v0, float du, float dv) {
        return {{u0, v0}, {u0, v0 + dv}, {u0 + du, v0 + dv}, {u0 + du, v0}};
    }
    // Corners are compared by position, so `expected` must follow the order Cell gives. The size
    // assertion ends this helper before a shorter list could be read past its end, but the calling
    // test carries on.
    void ExpectUv(const std::vector<Vector2>& expected) {
        const auto& uv = quad->mesh()->Uv();
        ASSERT_EQ(uv.size(), expected.size());
        for (size_t i = 0; i < uv.size(); ++i) {
            EXPECT_NEAR(uv[i].x, expected[i].x, 1e-5f) << "corner " << i;
            EXPECT_NEAR(uv[i].y, expected[i].y, 1e-5f) << "corner " << i;
        }
    }
};

TEST_F(TexSheetAnimationTest, OnePassShowsEveryFrameThenHides) {
    AddSheet(4, 1, 3, 0.1f, false, 2.0f);
    Step();  // set-up: stopped, the first cell on the quad
    EXPECT_FALSE(quad->Enabled());
    ExpectUv(Cell(0, 0, 0.25f, 1));

    sheet->ResetAndPlay();
    struct Change {
        int index;
        float time;
    };
    // Records each new index with its time. The return to index 0 at the end of the pass counts as
    // a change too, so four cells give four entries.
    std::vector<Change> changes;
    int hiddenAt = -1;
    int lastIndex = 0;
    // Forty frames are 0.67 s, enough for the 0.4 s pass and the hiding after it, yet well short
    // of the 2 s display time, so it is the end of the pass that hides the quad.
    for (int frame = 1; frame <= 40 && hiddenAt < 0; ++frame) {
        Step();
        if (!quad->Enabled()) hiddenAt = frame;
        if (sheet->DisplayIndex() != lastIndex) {
            lastIndex = sheet->DisplayIndex();
            changes.push_back({lastIndex, frame * kFrame});
        }
    }
    ASSERT_EQ(changes.size(), 4u);
    const int order[] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(changes[i].index, order[i]);
        // One frame of slack, since the summed frame times may cross a multiple of 0.1 s a frame
        // late.
        EXPECT_NEAR(changes[i].time, 0.1f * (i + 1), kFrame + 1e-4f) << "change " << i;
    }
    // Rounding turns the stored time back into a frame number: a change at 0.4 s is frame 24, so
    // hiding is expected at frame 25.
    EXPECT_EQ(hiddenAt, static_cast<int>(std::lround(changes[3].time / kFrame)) + 1)
        << "hidden in the frame after frame 0 comes back";
    EXPECT_TRUE(sheet->IsStopped());
}

TEST_F(TexSheetAnimationTest, ALongFrameAdvancesSeveralSheetFrames) {
    AddSheet(4, 1, 3, 0.1f, true, 0.0f);
    Step();
    sheet->ResetAndPlay();
    // 0.25 s holds two whole cells of 0.1 s, so the index goes from 0 to 2, whose left edge is at
    // u = 2 / 4 = 0.5.
    rt.Frame(0.25f);
    EXPECT_EQ(sheet->DisplayIndex(), 2);
    ExpectUv(Cell(0.5f, 0, 0.25f, 1));
}

TEST_F(TexSheetAnimationTest, FramesReadLeftToRightThenTopToBottom) {
    AddSheet(2, 2, 3, 0.1f, true, 0.0f);
    Step();
    ExpectUv(Cell(0, 0.5f, 0.5f, 0.5f));  // top-left
    sheet->ResetAndPlay();
    // Origins of cells 1, 2 and 3, then cell 0 again after the wrap. V grows upwards, so the top
    // row starts at v = 0.5.
    const std::vector<Vector2> cells = {{0.5f, 0.5f}, {0, 0}, {0.5f, 0}, {0, 0.5f}};
    for (const Vector2& origin : cells) {
        // The small excess keeps rounding from leaving a step just short of a cell; over four
        // steps it adds up to 0.0004 s, too little to skip one.
        rt.Frame(0.1f + 1e-4f);
        ExpectUv(Cell(origin.x, origin.y, 0.5f, 0.5f));
    }
}

TEST_F(TexSheetAnimationTest, DisplayTimeLimitsALoopingSheet) {
    AddSheet(4, 1, 3, 0.1f, true, 0.5f);
    Step();
    sheet->ResetAndPlay();
    // Thirty frames bring the sheet to its 0.5 s limit, where it must still show; two more take it
    // past.
    Step(30);
    EXPECT_TRUE(quad->Enabled());
    EXPECT_TRUE(sheet->Looping());
    Step(2);
    EXPECT_FALSE(quad->Enabled());

    sheet->ResetTime();
    Step();
    EXPECT_FALSE(quad->Enabled()) << "zeroing the time does not restart a stopped sheet";
}

TEST_F(TexSheetAnimationTest, ResetAndPlayReplaysAFinishedPassFromTheFirstFrame) {
    AddSheet(4, 1, 3, 0.1f, false, 0.0f);
    Step();
    sheet->ResetAndPlay();
    Step(40);
    ASSERT_FALSE(quad->Enabled());

    sheet->ResetAndPlay();
    Step();
    EXPECT_TRUE(quad->Enabled());
    EXPECT_EQ(sheet->DisplayIndex(), 0);
    // Eight frames since the replay make 0.133 s, between the first change at 0.1 s and the second
    // at 0.2 s.
    Step(7);
    EXPECT_EQ(sheet->DisplayIndex(), 1);
}

TEST_F(TexSheetAnimationTest, PlayingBeforeTheFirstFrameIsKept) {
    AddSheet(4, 1, 3, 0.1f, true, 0.0f);
    // Played before the first Step, whose set-up otherwise leaves the sheet stopped and hidden.
    sheet->ResetAndPlay();
    Step();
    EXPECT_TRUE(quad->Enabled());
    ExpectUv(Cell(0, 0, 0.25f, 1));
    Step(6);
    EXPECT_EQ(sheet->DisplayIndex(), 1);
}

TEST_F(TexSheetAnimationTest, StopHidesOnTheNextFrame) {
    AddSheet(4, 1, 3, 0.1f, true, 0.0f);
    Step();
    sheet->ResetAndPlay();
    Step();
    ASSERT_TRUE(quad->Enabled());
    sheet->Stop();
    Step();
    EXPECT_FALSE(quad->Enabled());
}

TEST_F(TexSheetAnimationTest, AMeshThatIsNotAQuadIsReportedAndLeftAlone) {
    engine::LogCapture log;
    auto box = std::make_shared<render::Mesh>(render::MeshBuilder::Box());
    const auto uvBefore = box->Uv();
    AddSheet(0, 0, 3, 0.1f, true, 0.0f);  // no columns or rows either
    // Swapped in before the first Step so that set-up already meets the box instead of the quad's
    // mesh.
    sheet->_mesh = box;
    Step();
    sheet->ResetAndPlay();
    Step(20);
    EXPECT_EQ(box->Uv(), uvBefore);
    // One warning after 21 frames: the problem is reported once, not on every frame.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(quad->Enabled());
}

}  // namespace
