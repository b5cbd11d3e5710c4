/*
 * Checks where rectangles land on screen, from the screen's own metrics through canvas and scaler
 * down to nested children. A test builds a small tree under a canvas, changes one input such as
 * the screen size, a parent's size or a transform, and then reads the result back as a screen
 * rect, local rect, position or anchored position. No frame is run between a change and the read,
 * so layout has to be current the moment it is asked for. Expected values are worked out by hand
 * from the 540x960 screen the fixture starts with.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScreenMetrics.h"
#include "tests/platform/ui/UiFixture.h"

using engine::Vector2;
using engine::Vector3;
using ui::Rect;
using ui::RectTransform;
using ui::ScreenMetrics;

namespace {

class RectTransformTest : public uitest::UiTest {
protected:
    // Replaces the screen in mid-test. The safe area is set along with the size so that it covers
    // the whole new screen; the other metrics keep their defaults.
    void SetScreen(int w, int h) {
        ScreenMetrics m;
        m.width = w;
        m.height = h;
        m.safeArea = {0, 0, float(w), float(h)};
        ScreenMetrics::Set(m);
    }
    // The reference equals the starting screen, so the scale factor is 1 until a test calls
    // SetScreen; 1080x1920 then gives exactly 2 for any match.
    RectTransform* MakeScaledCanvas(float match) {
        RectTransform* c = MakeCanvas();
        auto* scaler = c->gameObject()->AddComponent<ui::CanvasScaler>();
        scaler->SetReferenceResolution({540, 960});
        scaler->SetMatchWidthOrHeight(match);
        return c;
    }
};

// Compares with a small tolerance because scaling and rotation leave float rounding behind. Tests
// that use EXPECT_EQ on vectors instead rely on the engine's own comparison.
void ExpectRect(const Rect& expected, const Rect& actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-3f);
    EXPECT_NEAR(expected.y, actual.y, 1e-3f);
    EXPECT_NEAR(expected.width, actual.width, 1e-3f);
    EXPECT_NEAR(expected.height, actual.height, 1e-3f);
}

// Reads the metrics before anything sets them. Other tests here take these numbers for granted,
// for instance a screen centre at (270, 480).
TEST_F(RectTransformTest, HeadlessScreenIsPortraitPhone) {
    const ScreenMetrics& m = ScreenMetrics::Current();
    EXPECT_EQ(540, m.width);
    EXPECT_EQ(960, m.height);
    EXPECT_EQ(Rect(0, 0, 540, 960), m.safeArea);
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreen) {
    RectTransform* canvas = MakeCanvas();
    // Corners run from lower left to upper left, upper right and lower right, in world units that
    // equal screen pixels with y pointing up.
    auto c = canvas->WorldCorners();
    EXPECT_EQ(Vector3(0, 0, 0), c[0]);
    EXPECT_EQ(Vector3(0, 960, 0), c[1]);
    EXPECT_EQ(Vector3(540, 960, 0), c[2]);
    EXPECT_EQ(Vector3(540, 0, 0), c[3]);
    SetScreen(800, 600);
    ExpectRect({0, 0, 800, 600}, canvas->ScreenRect());
}

// The blend is geometric, not linear. On 1080x1080 the width fit is 1080/540 = 2 and the height
// fit 1080/960 = 1.125, so match 0.5 gives sqrt(2 * 1.125) = 1.5, where a plain average would give
// 1.5625.
TEST_F(RectTransformTest, ScalerBlendsWidthAndHeightFit) {
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {
        {540, 960, 0.0f, 1.0f},   {1080, 1920, 0.0f, 2.0f},   {1080, 1920, 1.0f, 2.0f},
        {1080, 1080, 0.0f, 2.0f}, {1080, 1080, 1.0f, 1.125f}, {1080, 1080, 0.5f, 1.5f},
        {270, 960, 0.0f, 0.5f},
    };
    RectTransform* canvas = MakeScaledCanvas(0);
    auto* scaler = canvas->GetComponent<ui::CanvasScaler>();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h) + " match " +
                     std::to_string(k.match));
        SetScreen(k.w, k.h);
        scaler->SetMatchWidthOrHeight(k.match);
        EXPECT_NEAR(k.scale, canvas->GetComponent<ui::Canvas>()->ScaleFactor(), 1e-4f);
        // The canvas always covers the screen; its own units shrink or grow.
        ExpectRect({0, 0, float(k.w), float(k.h)}, canvas->ScreenRect());
        // Local width is pixels divided by the scale: 1080 pixels at scale 1.125 leave 960 units.
        // The tolerance is wider because the division enlarges the rounding.
        EXPECT_NEAR(k.w / k.scale, canvas->LocalRect().width, 1e-2f);
    }
}

// The pivot sits at the anchor point plus the position, and the size is the anchor span plus
// sizeDelta. For "upper right" the pivot is at (540 - 10, 960 - 20) = (530, 940), and a pivot of
// (1, 1) puts the 100x50 rect at (430, 890). For "stretched with insets" the size is 540 - 20 by
// 960 - 40, which centred leaves margins of 10 and 20.
TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectAtBothScreenSizes) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;  // on the 540x960 reference screen
    } cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {220, 455, 100, 50}},
        {"lower left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"upper right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {430, 890, 100, 50}},
        {"off-centre pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {0, 0},
         {100, 50},
         {270, 430, 100, 50}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {10, 20, 520, 920}},
        {"stretched across",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0.5f},
         {0, -30},
         {0, 100},
         {0, 400, 540, 100}},
    };
    RectTransform* canvas = MakeScaledCanvas(0);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RectTransform* rt = RectTransform::Create(k.name, canvas);
        rt->SetAnchors(k.anchorMin, k.anchorMax);
        rt->SetPivot(k.pivot);
        rt->SetSizeDelta(k.sizeDelta);
        rt->SetAnchoredPosition(k.position);
        // Set again for each case, because the previous pass left the screen at 1080x1920.
        SetScreen(540, 960);
        ExpectRect(k.expected, rt->ScreenRect());
        SetScreen(1080, 1920);  // twice the pixels: the same layout, twice as big
        ExpectRect(
            {k.expected.x * 2, k.expected.y * 2, k.expected.width * 2, k.expected.height * 2},
            rt->ScreenRect());
        // The position is in canvas units, so doubling the pixels must leave it as it was set.
        EXPECT_EQ(k.position, rt->AnchoredPosition());
    }
}

TEST_F(RectTransformTest, NestedRectsFollowTheirParent) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* panel = MakeBox("Panel", canvas, 100, 200, 300, 400);
    RectTransform* child = RectTransform::Create("Child", panel);
    // The insets are left, bottom, right, top: the width is 300 - 10 - 30 = 260 and the height 400
    // - 20 - 40 = 340. The panel's pivot is its lower-left corner, so shrinking it below leaves
    // the child's corner at (110, 220).
    child->Stretch(10, 20, 30, 40);
    ExpectRect({110, 220, 260, 340}, child->ScreenRect());
    panel->SetSizeDelta({200, 100});
    ExpectRect({110, 220, 160, 40}, child->ScreenRect());
}

// A rect reads its parent's RectTransform and rectangle again when one comes to or goes from
// the parent object, not only when a rect is resized.
TEST_F(RectTransformTest, StretchedChildFollowsARectTransformAddedToOrRemovedFromItsParent) {
    RectTransform* canvas = MakeCanvas();
    engine::GameObject* plain = engine::GameObject::Create("Plain", canvas->transform());
    RectTransform* child = RectTransform::Create("Child", nullptr);
    // Attached through the plain transform, since this parent has no RectTransform yet.
    child->transform()->SetParent(plain->transform(), false);
    child->Stretch(10, 10, 10, 10);
    // Insets of 10 on each side make a sizeDelta of -20. With a parent span of zero that remains
    // as a negative size, which is kept and not clamped.
    ExpectRect({10, 10, -20, -20}, child->LocalRect());  // no parent rect: nothing to fill
    EXPECT_EQ(nullptr, child->ParentRectTransform());

    // Of gives the object a RectTransform it did not have. The child must notice this although
    // nobody touched the child itself.
    RectTransform* parent = RectTransform::Of(plain);
    EXPECT_EQ(parent, child->ParentRectTransform());
    ExpectRect({-40, -40, 80, 80}, child->LocalRect());  // the new rect's default 100 x 100
    parent->SetSizeDelta({200, 100});
    // Local rects are measured from the pivot, here the centre: 200 - 20 = 180 wide starts at -90.
    ExpectRect({-90, -40, 180, 80}, child->LocalRect());

    // Only the component goes; the object stays as the child's parent, so the child is back to
    // having no rect to fill.
    engine::DestroyImmediate(parent);
    EXPECT_EQ(nullptr, child->ParentRectTransform());
    ExpectRect({10, 10, -20, -20}, child->LocalRect());
}

TEST_F(RectTransformTest, ScaleAndRotationApplyAroundThePivot) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* rt = RectTransform::Create("Box", canvas);
    rt->SetSizeDelta({100, 50});
    rt->SetLocalScale({2, 2, 1});
    // The pivot is at the screen centre (270, 480), so doubling 100x50 to 200x100 starts at 270 -
    // 100 and 480 - 50.
    ExpectRect({170, 430, 200, 100}, rt->ScreenRect());
    rt->SetLocalScale({1, 1, 1});
    rt->transform()->SetLocalRotation(engine::Quaternion::Euler({0, 0, 90}));
    // A quarter turn swaps the sides: 50 wide and 100 high around the same centre, hence 270 - 25
    // = 245.
    ExpectRect({245, 430, 50, 100}, rt->ScreenRect());
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* canvas = MakeScaledCanvas(0);
    RectTransform* rt = RectTransform::Create("Handle", canvas);
    // Screen pixels are world units under a canvas: placing a handle at a touch point.
    rt->transform()->SetPosition({300, 500, 0});
    // The offset from the centre anchor at (270, 480), with a scale of 1.
    EXPECT_EQ(Vector2(30, 20), rt->AnchoredPosition());
    SetScreen(1080, 1920);
    rt->transform()->SetPosition({300, 500, 0});
    // The anchor is now at (540, 960) and the scale is 2, so the same pixel gives (300 - 540) / 2
    // = -120 and (500 - 960) / 2 = -230.
    EXPECT_EQ(Vector2(-120, -230), rt->AnchoredPosition());
    EXPECT_EQ(Vector3(300, 500, 0), rt->transform()->Position());
    // and the other way round
    rt->SetAnchoredPosition({10, 10});
    // Ten units are 20 pixels here: 540 + 20 and 960 + 20.
    EXPECT_EQ(Vector3(560, 980, 0), rt->transform()->Position());
}

TEST_F(RectTransformTest, DirectlyPlacedChildStillFollowsItsAnchorWhenTheParentResizes) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* panel = MakeBox("Panel", canvas, 0, 0, 200, 200);
    RectTransform* badge = RectTransform::Create("Badge", panel);
    badge->Place({1, 1}, {0, 0}, {20, 20});
    badge->transform()->SetPosition({190, 180, 0});  // 10 left of and 20 below the corner
    // The direct placement must be turned into an anchored position against the old 200x200 panel,
    // giving (-10, -20). Worked out after the resize it would be (-110, -70), and the badge would
    // stay put instead of following the corner.
    panel->SetSizeDelta({300, 250});
    EXPECT_EQ(Vector2(-10, -20), badge->AnchoredPosition());
    EXPECT_EQ(Vector3(290, 230, 0), badge->transform()->Position());
}

// A marker sized every frame to what it has: the children are still laid out as by any resize,
// and the rects remembered meanwhile are still let go of when a size really changes.
TEST_F(RectTransformTest, ResizingToTheSameSizeLaysOutAsAnyResizeAndTheNextRealOneIsSeen) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* panel = MakeBox("Panel", canvas, 0, 0, 200, 200);
    RectTransform* fill = RectTransform::Create("Fill", panel);
    fill->Stretch(10, 10, 10, 10);
    RectTransform* badge = RectTransform::Create("Badge", panel);
    badge->Place({1, 1}, {0, 0}, {20, 20});
    // Besides checking the layout, this read gives the rects a chance to be remembered before the
    // resizes below.
    ExpectRect({10, 10, 180, 180}, fill->ScreenRect());

    badge->transform()->SetPosition({190, 180, 0});
    // The size does not change, yet the badge's directly set position still has to end up as an
    // anchored one.
    panel->SetSizeDelta(panel->SizeDelta());
    EXPECT_EQ(Vector2(-10, -20), badge->AnchoredPosition());
    ExpectRect({10, 10, 180, 180}, fill->ScreenRect());

    panel->SetSizeDelta({300, 250});
    ExpectRect({10, 10, 280, 230}, fill->ScreenRect());
    EXPECT_EQ(Vector3(290, 230, 0), badge->transform()->Position());
}

TEST_F(RectTransformTest, ScreenResizeKeepsAnchoredPositionAndMovesTheRect) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* corner = RectTransform::Create("Corner", canvas);
    corner->SetPivot({1, 1});
    corner->Place({1, 1}, {-10, -10}, {50, 50});
    // The pivot is 10 in from the corner at (530, 950), and the 50x50 rect extends down and left
    // from it.
    ExpectRect({480, 900, 50, 50}, corner->ScreenRect());
    SetScreen(1080, 960);
    ExpectRect({1020, 900, 50, 50}, corner->ScreenRect());
    EXPECT_EQ(Vector2(-10, -10), corner->AnchoredPosition());
}

// With true the world place is kept and the anchored position adapts; with false the anchored
// position is kept and the rect moves with its new parent, here to 200 + 5 and 300 + 5.
TEST_F(RectTransformTest, ReparentingKeepsTheScreenPlaceWhenAskedTo) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* a = MakeBox("A", canvas, 0, 0, 100, 100);
    RectTransform* b = MakeBox("B", canvas, 200, 300, 100, 100);
    RectTransform* child = MakeBox("Child", a, 10, 10, 20, 20);
    child->transform()->SetParent(b->transform(), true);
    ExpectRect({10, 10, 20, 20}, child->ScreenRect());
    child->transform()->SetParent(a->transform(), false);
    child->SetAnchoredPosition({5, 5});
    child->transform()->SetParent(b->transform(), false);
    EXPECT_EQ(Vector2(5, 5), child->AnchoredPosition());
    ExpectRect({205, 305, 20, 20}, child->ScreenRect());
}

TEST_F(RectTransformTest, ScreenPointToLocalPoint) {
    RectTransform* canvas = MakeScaledCanvas(0);
    RectTransform* rt = RectTransform::Create("Box", canvas);
    rt->SetSizeDelta({100, 100});
    Vector2 local;
    ASSERT_TRUE(
        ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {280, 490}, local));
    EXPECT_EQ(Vector2(10, 10), local);
    SetScreen(1080, 1920);
    // This point is 20 pixels from the new centre (540, 960), which at scale 2 is the same 10
    // local units as before.
    ASSERT_TRUE(
        ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {560, 980}, local));
    EXPECT_EQ(Vector2(10, 10), local);
    // Turned edge-on to the screen, no point of the screen lies on it.
    rt->transform()->SetLocalRotation(engine::Quaternion::Euler({0, 90, 0}));
    // The point is the rect's own pivot on this screen, so the failure comes from the angle and
    // not from missing the rect.
    EXPECT_FALSE(
        ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {540, 960}, local));
    EXPECT_FALSE(ui::RectTransformUtility::RectangleContainsScreenPoint(rt, {540, 960}));
}

// The diamond's half diagonal is 50 * sqrt(2) = 70.7, so (270, 545), 65 above the centre, is
// inside. The point (225, 435) is 45 off on both axes: inside the unrotated square, but 45 + 45 =
// 90 is beyond the slanted edge.
TEST_F(RectTransformTest, ContainsScreenPoint) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* box = MakeBox("Box", canvas, 100, 100, 100, 50);
    RectTransform* diamond = RectTransform::Create("Diamond", canvas);
    diamond->SetSizeDelta({100, 100});
    diamond->transform()->SetLocalRotation(engine::Quaternion::Euler({0, 0, 45}));
    struct Case {
        RectTransform* rect;
        Vector2 point;
        bool inside;
    } cases[] = {
        {box, {150, 125}, true},      {box, {100, 100}, true},  // edges count
        {box, {200, 150}, true},      {box, {99, 125}, false},     {box, {150, 151}, false},
        {diamond, {270, 480}, true},  {diamond, {270, 545}, true},  // the top tip reaches 70.7
        {diamond, {225, 435}, false},  // a corner of the unrotated square
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rect->gameObject()->Name() + " " + std::to_string(k.point.x) + "," +
                     std::to_string(k.point.y));
        EXPECT_EQ(k.inside,
                  ui::RectTransformUtility::RectangleContainsScreenPoint(k.rect, k.point));
    }
}

// Set repairs the values rather than rejecting them: sizes rise to at least 1, a negative dpi
// becomes the default, and a safe area wholly off the screen is replaced by the full screen.
TEST_F(RectTransformTest, BadScreenMetricsAreMadeUsable) {
    ScreenMetrics m;
    m.width = 0;
    m.height = -5;
    m.dpi = -1;
    m.safeArea = {-100, -100, 50, 50};  // nothing of it on the screen
    ScreenMetrics::Set(m);
    const ScreenMetrics& now = ScreenMetrics::Current();
    EXPECT_EQ(1, now.width);
    EXPECT_EQ(1, now.height);
    EXPECT_EQ(ScreenMetrics::kDefaultDpi, now.dpi);
    EXPECT_EQ(Rect(0, 0, 1, 1), now.safeArea);

    m.width = 1000;
    m.height = 2000;
    m.safeArea = {0, 80, 1200, 1800};  // sticks out on the right
    ScreenMetrics::Set(m);
    // A partly visible safe area is clipped, not replaced: the width is cut from 1200 to 1000,
    // while 80 + 1800 = 1880 still fits the height of 2000.
    EXPECT_EQ(Rect(0, 80, 1000, 1800), ScreenMetrics::Current().safeArea);
}

}  // namespace
