#include <gtest/gtest.h>

#include "platform/engine/Quaternion.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "tests/platform/ui/UiFixture.h"

using engine::Color;
using engine::Vector2;
using ui::DrawList;
using ui::Image;
using ui::Rect;
using ui::RectTransform;

namespace {

class DrawListTest : public uitest::UiTest {
protected:
    // Made before the test body runs, so a canvas added in a test is younger than this one. The
    // sort order test relies on that.
    RectTransform* canvas = MakeCanvas();
    DrawList list;

    Image* MakeImage(const std::string& name, RectTransform* parent, float x, float y, float w,
                     float h) {
        return MakeBox(name, parent, x, y, w, h)->gameObject()->AddComponent<Image>();
    }
    // Flattens the commands, in drawing order, into names that can be compared in one go. The
    // index is used on Quads() only for a quad command; anything else becomes the word "text", so
    // no sprite in these tests should have that name.
    std::vector<std::string> Sprites() {
        std::vector<std::string> out;
        for (const auto& c : list.Commands())
            out.push_back(c.kind == DrawList::Command::Kind::Quad ? list.Quads()[c.index].sprite
                                                                  : "text");
        return out;
    }
};

// Takes the expected rect first. The small tolerance absorbs float rounding from scale and
// rotation. Failures are reported at these lines, which is why the table-driven tests add a
// SCOPED_TRACE with the case name.
void ExpectRect(const Rect& e, const Rect& a) {
    EXPECT_NEAR(e.x, a.x, 1e-3f);
    EXPECT_NEAR(e.y, a.y, 1e-3f);
    EXPECT_NEAR(e.width, a.width, 1e-3f);
    EXPECT_NEAR(e.height, a.height, 1e-3f);
}

TEST_F(DrawListTest, NothingToDrawIsAnEmptyList) {
    list.Build();
    EXPECT_TRUE(list.Empty());
    // Build takes no runtime argument and works on the current one, which is now this empty one
    // rather than the fixture's.
    engine::Runtime bare;  // no UI at all in this one
    list.Build();
    EXPECT_TRUE(list.Empty());
    // Building must not bring an event system into being as a side effect.
    EXPECT_EQ(nullptr, ui::EventSystem::Find());
}

TEST_F(DrawListTest, DrawsCanvasesBySortOrderThenHierarchy) {
    // Sort order 10 puts this canvas after the fixture's, and its image is created first, so
    // neither creation order nor luck can give the expected list.
    RectTransform* top = MakeCanvas("Top", 10);
    MakeImage("T", top, 0, 0, 10, 10)->SetSprite("top");
    Image* parent = MakeImage("P", canvas, 0, 0, 100, 100);
    parent->SetSprite("parent");
    MakeImage("C", parent->rectTransform(), 0, 0, 10, 10)->SetSprite("child");
    MakeBox("L", canvas, 0, 0, 50, 50)->gameObject()->AddComponent<ui::Label>()->SetText("hi");
    MakeImage("S", canvas, 0, 0, 10, 10)->SetSprite("sibling");
    list.Build();
    // Depth first within a canvas: a parent, then its children, then its later siblings. Quads and
    // texts share this one order.
    EXPECT_EQ((std::vector<std::string>{"parent", "child", "text", "sibling", "top"}), Sprites());
    // 20 is above the other canvas's 10, so the whole canvas moves to the end while the order
    // inside it stays the same.
    canvas->GetComponent<ui::Canvas>()->SetSortOrder(20);
    list.Build();
    EXPECT_EQ((std::vector<std::string>{"top", "parent", "child", "text", "sibling"}), Sprites());
}

// The walk looks up what each component is once; an object with more components than it keeps
// at hand is drawn the same, the group at its end included.
TEST_F(DrawListTest, AnObjectWithManyComponentsDrawsEveryGraphicUnderItsGroup) {
    RectTransform* box = MakeBox("Many", canvas, 0, 0, 10, 10);
    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i) {
        box->gameObject()->AddComponent<Image>()->SetSprite("s" + std::to_string(i));
        expected.push_back("s" + std::to_string(i));
    }
    box->gameObject()->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
    list.Build();
    EXPECT_EQ(expected, Sprites());
    for (const auto& q : list.Quads())
        EXPECT_FLOAT_EQ(0.5f, q.color.a);
}

TEST_F(DrawListTest, GroupAlphaMultipliesDownTheHierarchy) {
    RectTransform* outer = MakeBox("Outer", canvas, 0, 0, 100, 100);
    outer->gameObject()->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
    RectTransform* inner = MakeBox("Inner", outer, 0, 0, 100, 100);
    auto* innerGroup = inner->gameObject()->AddComponent<ui::CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    Image* image = MakeImage("I", inner, 0, 0, 10, 10);
    image->SetColor({1, 0, 0, 0.8f});
    struct Case {
        const char* name;
        std::function<void()> change;
        float alpha;  // < 0: not drawn
    } cases[] = {
        {"both groups", [] {}, 0.2f},
        {"inner ignores its parents", [&] { innerGroup->SetIgnoreParentGroups(true); }, 0.4f},
        {"inner disabled",
         [&] {
             // Undoes the case before, so that now only the outer group counts.
             innerGroup->SetIgnoreParentGroups(false);
             innerGroup->SetEnabled(false);
         },
         0.4f},
        {"fully faded",
         [&] {
             innerGroup->SetEnabled(true);
             // A product of zero yields no quad at all, rather than a transparent one.
             innerGroup->SetAlpha(0);
         },
         -1},
        {"image disabled",
         [&] {
             // Back to a visible alpha, so an empty list can only come from the disabled image.
             innerGroup->SetAlpha(1);
             image->SetEnabled(false);
         },
         -1},
        {"object inactive",
         [&] {
             image->SetEnabled(true);
             // The image sits two levels below; switching off an ancestor is enough to remove it.
             outer->gameObject()->SetActive(false);
         },
         -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.change();
        list.Build();
        if (k.alpha < 0) {
            EXPECT_TRUE(list.Empty());
            continue;
        }
        // An ASSERT, because the next lines index the first quad and must not run on an empty
        // list.
        ASSERT_EQ(1u, list.Quads().size());
        EXPECT_NEAR(k.alpha, list.Quads()[0].color.a, 1e-6f);
        // Groups fade the alpha only; the red channel stays as it was set.
        EXPECT_EQ(1.0f, list.Quads()[0].color.r);
    }
}

// A bar fill shrinks the quad and its uv by the same share, so the picture is cut and not
// squeezed. 0.25 of 200 is 50 wide; from the right it starts at 100 + 150 = 250 with uv from 0.75.
// y grows upwards, so a half fill from the top starts at 150.
TEST_F(DrawListTest, FilledImagesAreCutByTheirFill) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        float amount;
        Rect bounds, uv;  // image over (100, 100, 200, 100)
    } cases[] = {
        {"bar from the left",
         Image::FillMethod::Horizontal,
         Image::kOriginLeft,
         0.25f,
         {100, 100, 50, 100},
         {0, 0, 0.25f, 1}},
        {"bar from the right",
         Image::FillMethod::Horizontal,
         Image::kOriginRight,
         0.25f,
         {250, 100, 50, 100},
         {0.75f, 0, 0.25f, 1}},
        {"bar from the bottom",
         Image::FillMethod::Vertical,
         Image::kOriginBottom,
         0.5f,
         {100, 100, 200, 50},
         {0, 0, 1, 0.5f}},
        {"bar from the top",
         Image::FillMethod::Vertical,
         Image::kOriginTop,
         0.5f,
         {100, 150, 200, 50},
         {0, 0.5f, 1, 0.5f}},
        {"radial: left to the renderer",
         Image::FillMethod::Radial360,
         Image::kOrigin360Top,
         0.3f,
         {100, 100, 200, 100},
         {0, 0, 1, 1}},
        {"full",
         Image::FillMethod::Horizontal,
         Image::kOriginLeft,
         1.0f,
         {100, 100, 200, 100},
         {0, 0, 1, 1}},
    };
    Image* image = MakeImage("Bar", canvas, 100, 100, 200, 100);
    image->SetType(Image::ImageType::Filled);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // One image serves all the cases, so method, origin and amount are all set anew each time.
        image->SetFillMethod(k.method);
        image->SetFillOrigin(k.origin);
        image->SetFillAmount(k.amount);
        list.Build();
        ASSERT_EQ(1u, list.Quads().size());
        const DrawList::Quad& q = list.Quads()[0];
        ExpectRect(k.bounds, q.bounds);
        ExpectRect(k.uv, q.uv);
        // Bars must leave the flag off, since their cut is already in the bounds. A radial quad
        // stays whole and hands its amount and origin on.
        EXPECT_EQ(k.method == Image::FillMethod::Radial360, q.radialFill);
        if (q.radialFill) {
            EXPECT_FLOAT_EQ(k.amount, q.fillAmount);
            EXPECT_EQ(k.origin, q.fillOrigin);
        }
    }
    image->SetFillAmount(0);
    list.Build();
    EXPECT_TRUE(list.Empty());
    image->SetFillAmount(7);  // clamped
    EXPECT_EQ(1.0f, image->FillAmount());
}

TEST_F(DrawListTest, QuadsFollowScaleRotationAndAspect) {
    Image* image = MakeImage("Icon", canvas, 100, 100, 100, 100);
    image->SetSprite("hat", {200, 100});
    // The sprite is 2:1 and the box is square, so the width is the limit: 100 wide gives 50 high.
    image->SetPreserveAspect(true);
    list.Build();
    ExpectRect({100, 100, 100, 50}, list.Quads()[0].bounds);  // placed by the pivot (lower left)
    // Resizes the rect itself to the sprite's 200 x 100, which has the sprite's shape, so the quad
    // fills it.
    image->SetNativeSize();
    list.Build();
    ExpectRect({100, 100, 200, 100}, list.Quads()[0].bounds);

    image->SetPreserveAspect(false);
    image->rectTransform()->SetSizeDelta({100, 50});
    // A quarter turn counter-clockwise about (100, 100) takes the top-left offset (0, 50) to (-50,
    // 0), hence (50, 100). The bounds are the upright box round the turned corners, so 100 x 50
    // becomes 50 x 100.
    image->transform()->SetLocalRotation(engine::Quaternion::Euler({0, 0, 90}));
    list.Build();
    const auto& c = list.Quads()[0].corners;  // pivot at the lower left: turned about it
    EXPECT_NEAR(100, c[0].x, 1e-3f);
    EXPECT_NEAR(100, c[0].y, 1e-3f);
    EXPECT_NEAR(50, c[1].x, 1e-3f);  // top-left corner went to the left
    EXPECT_NEAR(100, c[1].y, 1e-3f);
    ExpectRect({50, 100, 50, 100}, list.Quads()[0].bounds);
}

TEST_F(DrawListTest, WidgetTintIsInTheColour) {
    Image* image = MakeImage("B", canvas, 0, 0, 100, 100);
    auto* button = image->gameObject()->AddComponent<ui::Button>();
    // White is neutral in a product, so the quad's colour is the button's disabled tint itself.
    image->SetColor({1, 1, 1, 1});
    button->SetInteractable(false);
    list.Build();
    EXPECT_EQ(ui::Selectable::ColorBlock{}.disabled, list.Quads()[0].color);
}

TEST_F(DrawListTest, TextCarriesFinalRunsInPixels) {
    auto* scaler = canvas->gameObject()->AddComponent<ui::CanvasScaler>();
    // 1080 / 540 and 1920 / 960 are both 2, so the scale is 2 whatever the width and height match.
    // Box and font size double on the way into the list.
    scaler->SetReferenceResolution({540, 960});
    ui::ScreenMetrics m;
    m.width = 1080;
    m.height = 1920;
    m.safeArea = {0, 0, 1080, 1920};
    ui::ScreenMetrics::Set(m);
    RectTransform* box = MakeBox("Coins", canvas, 10, 10, 200, 50);
    box->gameObject()->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
    auto* label = box->gameObject()->AddComponent<ui::Label>();
    label->SetFontSize(30);
    label->SetColor({0, 0, 1, 1});
    label->SetAlignment(ui::Alignment::MiddleLeft);
    // Four runs: "x", the sprite, "!" and "s". The label's blue applies where no tag overrides it,
    // 50% is taken of the scaled 60, and the group's 0.5 alpha reaches every run, the sprite
    // included.
    label->SetText("x<sprite=11><color=#ff0000>!</color><size=50%>s</size>");
    list.Build();
    ASSERT_EQ(1u, list.Texts().size());
    const DrawList::Text& t = list.Texts()[0];
    EXPECT_FLOAT_EQ(60, t.fontSize);
    EXPECT_EQ(ui::Alignment::MiddleLeft, t.alignment);
    ExpectRect({20, 20, 400, 100}, t.bounds);
    ASSERT_EQ(4u, t.runs.size());
    EXPECT_EQ(Color(0, 0, 1, 0.5f), t.runs[0].color);
    EXPECT_EQ(Color(1, 1, 1, 0.5f), t.runs[1].color);  // a sprite: white
    EXPECT_EQ(11, t.runs[1].sprite);
    EXPECT_EQ(Color(1, 0, 0, 0.5f), t.runs[2].color);
    EXPECT_FLOAT_EQ(60, t.runs[0].size);
    EXPECT_FLOAT_EQ(30, t.runs[3].size);
    for (const auto& r : t.runs)
        EXPECT_TRUE(r.hasColor);

    // Empty text leaves no command behind, not a text without runs.
    label->SetText("");
    list.Build();
    EXPECT_TRUE(list.Empty());
}

TEST_F(DrawListTest, ShapesAndTextLooksComeInScreenPixels) {
    auto* scaler = canvas->gameObject()->AddComponent<ui::CanvasScaler>();
    scaler->SetReferenceResolution({540, 960});
    ui::ScreenMetrics m;
    m.width = 1080;
    m.height = 1920;
    m.safeArea = {0, 0, 1080, 1920};
    ui::ScreenMetrics::Set(m);
    Image* face = MakeImage("Face", canvas, 0, 0, 100, 40);
    face->SetCornerRadius(12);
    face->SetEdgeSoftness(-3);  // read as none
    face->SetColor({1, 1, 0, 1});
    face->SetBottomColor({1, 0, 0, 1});
    Image* bar = MakeImage("Bar", canvas, 0, 100, 100, 40);
    bar->SetType(Image::ImageType::Filled);
    bar->SetFillMethod(Image::FillMethod::Vertical);
    bar->SetFillAmount(0.5f);
    bar->SetColor({0, 0, 1, 1});
    bar->SetBottomColor({0, 0, 0, 1});
    auto* label =
        MakeBox("Title", canvas, 0, 200, 300, 60)->gameObject()->AddComponent<ui::Label>();
    label->SetText("WIN<sprite=3>");
    label->SetSpriteSheet("Digits");
    label->SetOutline({0, 0, 0, 1}, 3);
    label->SetShadow({0, 0, 0, 0.5f}, {0, -4});
    label->SetBold(true);
    list.Build();

    ASSERT_EQ(2u, list.Quads().size());
    const DrawList::Quad& q = list.Quads()[0];
    EXPECT_FLOAT_EQ(24, q.radius) << "12 canvas units on a canvas scaled twice";
    EXPECT_FLOAT_EQ(0, q.softness);
    EXPECT_TRUE(q.hasBottomColor);
    EXPECT_EQ(Color(1, 0, 0, 1), q.bottomColor);
    // half a bar shows the lower half of its gradient
    const DrawList::Quad& b = list.Quads()[1];
    EXPECT_EQ(Color(0, 0, 0, 1), b.bottomColor);
    EXPECT_EQ(Color(0, 0, 0.5f, 1), b.color);

    ASSERT_EQ(1u, list.Texts().size());
    const DrawList::Text& t = list.Texts()[0];
    EXPECT_EQ("Digits", t.spriteSheet);
    EXPECT_FLOAT_EQ(6, t.outlineWidth);
    EXPECT_TRUE(t.hasShadow);
    EXPECT_EQ((Vector2{0, -8}), t.shadowOffset);
    EXPECT_EQ(Color(0, 0, 0, 0.5f), t.shadowColor);
    for (const auto& r : t.runs)
        EXPECT_TRUE(r.bold) << "the label's bold reaches every run";
}

}  // namespace
