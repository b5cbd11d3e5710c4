/*
 * Checks where the safe area component and the layout groups put rects, read back as screen rects
 * with the origin at the lower left. No canvas scaler is used, so canvas units equal pixels.
 * Groups are set up first and then run with Apply; one grid check leaves Apply out and lets a
 * raycast trigger the layout.
 */
#include <gtest/gtest.h>

#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScreenMetrics.h"
#include "tests/platform/ui/UiFixture.h"

using ui::LayoutGroup;
using ui::Rect;
using ui::RectTransform;

namespace {

class LayoutTest : public uitest::UiTest {
protected:
    RectTransform* canvas = MakeCanvas();
};

void ExpectRect(const Rect& e, const Rect& a) {
    EXPECT_NEAR(e.x, a.x, 1e-3f);
    EXPECT_NEAR(e.y, a.y, 1e-3f);
    EXPECT_NEAR(e.width, a.width, 1e-3f);
    EXPECT_NEAR(e.height, a.height, 1e-3f);
}

TEST_F(LayoutTest, SafeAreaFitsTheScreensSafeRect) {
    RectTransform* safe = RectTransform::Create("Safe", canvas);
    safe->gameObject()->AddComponent<ui::SafeArea>();
    RectTransform* topBar = RectTransform::Create("TopBar", safe);
    topBar->SetPivot({0.5f, 1});
    // Anchored along the top edge with the pivot on it: the bar spans its parent's width and hangs
    // down 100. It shows that children follow the safe rect.
    topBar->SetAnchors({0, 1}, {1, 1});
    topBar->SetSizeDelta({0, 100});
    ExpectRect({0, 0, 540, 960}, safe->ScreenRect());

    ui::ScreenMetrics m;  // a notch at the top, a home bar at the bottom
    m.width = 1080;
    m.height = 2340;
    m.safeArea = {0, 60, 1080, 2180};
    ui::ScreenMetrics::Set(m);
    ExpectRect({0, 60, 1080, 2180}, safe->ScreenRect());
    // The safe rect's top is 60 + 2180 = 2240, and the bar's lower edge is 100 below that.
    ExpectRect({0, 2140, 1080, 100}, topBar->ScreenRect());
}

TEST_F(LayoutTest, GroupsArrangeTheirActiveChildren) {
    RectTransform* panel = MakeBox("Panel", canvas, 0, 0, 400, 300);
    auto* layout = panel->gameObject()->AddComponent<LayoutGroup>();
    layout->SetPadding({10, 10, 20, 20});
    layout->SetSpacing({5, 5});
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 4; ++i) {
        RectTransform* k = RectTransform::Create("K" + std::to_string(i), panel);
        // Widths are 50, 60, 70 and 80, so each child can be told apart by its size.
        k->SetSizeDelta({50 + 10.0f * i, 40});
        kids.push_back(k);
    }
    kids[2]->gameObject()->SetActive(false);  // left out

    layout->SetKind(LayoutGroup::Kind::Horizontal);
    layout->Apply();
    // The top row is at 300 - 20 - 40 = 240. In x, 10 + 50 + 5 = 65 and 65 + 60 + 5 = 130: the
    // inactive child takes neither room nor spacing.
    ExpectRect({10, 240, 50, 40}, kids[0]->ScreenRect());
    ExpectRect({65, 240, 60, 40}, kids[1]->ScreenRect());
    ExpectRect({130, 240, 80, 40}, kids[3]->ScreenRect());

    layout->SetChildAlignment(ui::Alignment::MiddleCenter);
    layout->Apply();  // block of 200 x 40 centred in 380 x 260 inside the padding
    // 50 + 60 + 80 and two gaps of 5 make 200. So x = 10 + (380 - 200) / 2 = 100 and y = 20 + (260
    // - 40) / 2 = 130.
    ExpectRect({100, 130, 50, 40}, kids[0]->ScreenRect());

    layout->SetKind(LayoutGroup::Kind::Vertical);
    layout->SetChildAlignment(ui::Alignment::UpperLeft);
    layout->Apply();
    // Each step down is a height of 40 plus a gap of 5: 240, 195, 150.
    ExpectRect({10, 240, 50, 40}, kids[0]->ScreenRect());
    ExpectRect({10, 195, 60, 40}, kids[1]->ScreenRect());
    ExpectRect({10, 150, 80, 40}, kids[3]->ScreenRect());
}

TEST_F(LayoutTest, GridFillsRowsFromTheUpperLeft) {
    RectTransform* page = MakeBox("Page", canvas, 0, 0, 330, 400);
    auto* grid = page->gameObject()->AddComponent<LayoutGroup>();
    grid->SetKind(LayoutGroup::Kind::Grid);
    grid->SetCellSize({100, 100});
    grid->SetSpacing({10, 10});
    std::vector<RectTransform*> icons;
    for (int i = 0; i < 5; ++i)
        icons.push_back(RectTransform::Create("Icon", page));
    grid->Apply();  // three columns fit in 330
    // Three cells and two gaps take 320; a fourth column would need 430. Icon 4 is therefore in
    // the second row and second column: x = 110, y = 400 - 100 - 110 = 190.
    ExpectRect({0, 300, 100, 100}, icons[0]->ScreenRect());
    ExpectRect({220, 300, 100, 100}, icons[2]->ScreenRect());
    ExpectRect({110, 190, 100, 100}, icons[4]->ScreenRect());
    grid->SetColumnCount(2);
    grid->Apply();
    // With two columns icon 4 opens the third row: y = 400 - 2 * 110 - 100 = 80.
    ExpectRect({0, 80, 100, 100}, icons[4]->ScreenRect());
    // Layout is also redone before every raycast and draw: a child shown later takes its cell.
    icons.push_back(RectTransform::Create("Late", page));
    // Called for its layout pass alone; what it hits does not matter.
    ui::EventSystem::Current().Raycast({0, 0});
    ExpectRect({110, 80, 100, 100}, icons[5]->ScreenRect());
}

}  // namespace
