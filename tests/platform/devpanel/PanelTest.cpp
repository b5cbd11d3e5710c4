#include <gtest/gtest.h>

#include <imgui.h>

#include "platform/devpanel/DevPanel.h"
#include "platform/devpanel/FrameTimeGraph.h"
#include "platform/devpanel/ThreeFingerTap.h"

using devpanel::FrameTimeGraph;
using devpanel::ThreeFingerTap;

TEST(ThreeFingerTapTest, FiresOnceAsTheThirdFingerLandsAndAgainOnlyAfterAllAreUp) {
    ThreeFingerTap tap;
    EXPECT_FALSE(tap.Down(1));
    EXPECT_FALSE(tap.Down(2));
    EXPECT_TRUE(tap.Down(3));
    EXPECT_FALSE(tap.Down(4));  // a fourth finger is the same gesture
    tap.Up(3);
    EXPECT_FALSE(tap.Down(3));  // fingers still down: no second tap
    for (int f : {1, 2, 3, 4})
        tap.Up(f);
    EXPECT_EQ(tap.FingersDown(), 0);
    EXPECT_FALSE(tap.Down(5));
    EXPECT_FALSE(tap.Down(6));
    EXPECT_TRUE(tap.Down(7));
}

TEST(FrameTimeGraphTest, KeepsTheLastFramesOldestFirst) {
    FrameTimeGraph graph;
    EXPECT_EQ(graph.Average(), 0.0f);
    for (size_t i = 0; i < FrameTimeGraph::kFrames + 10; ++i)
        graph.Add(static_cast<float>(i));
    EXPECT_EQ(graph.Count(), FrameTimeGraph::kFrames);
    EXPECT_EQ(graph.At(0), 10.0f);
    EXPECT_EQ(graph.Latest(), static_cast<float>(FrameTimeGraph::kFrames + 9));
    EXPECT_EQ(graph.Slowest(), graph.Latest());
    EXPECT_FLOAT_EQ(graph.Average(), 10.0f + (FrameTimeGraph::kFrames - 1) / 2.0f);
}

// The panel's widgets in an ImGui frame of the test's own (no window, no GL): every kind of
// member draws, reading its value, and a panel that is closed draws nothing.
TEST(DevPanelTest, DrawsEveryKindOfMemberInAFrame) {
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {540, 960};
    io.DeltaTime = 1.0f / 60;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);

    devpanel::OptionList list;
    int reads = 0;
    auto add = [&](devpanel::PanelOption::Kind kind, devpanel::PanelValue value) {
        devpanel::PanelOption o;
        o.name = "m" + std::to_string(list.All().size());
        o.category = list.All().size() % 2 ? "B" : "A";
        o.kind = kind;
        o.min = 0;
        o.max = 10;
        o.choices = {"", "X"};
        o.get = [&reads, value] {
            ++reads;
            return value;
        };
        o.set = [](const devpanel::PanelValue&) {};
        list.Add(o);
    };
    using Kind = devpanel::PanelOption::Kind;
    add(Kind::Bool, true);
    add(Kind::Int, 3);
    add(Kind::Float, 0.5);
    add(Kind::Text, std::string("t"));
    add(Kind::Choice, std::string("X"));
    add(Kind::Command, {});

    devpanel::DevPanel panel;
    panel.AddOptions(&list);
    panel.AddTextPage("Screen", [] { return std::string("540 x 960"); });
    bool sliderShown = true;
    float scale = 1;
    panel.AddFloatingSlider({"Time scale", 0, 1, [&] { return sliderShown; }, [&] { return scale; },
                             [&](float v) { scale = v; }});

    // ImGui measures a new window in its first frame and shows it from the second
    auto twoFrames = [&] {
        for (int i = 0; i < 2; ++i) {
            ImGui::NewFrame();
            panel.DrawContents();
            ImGui::Render();
        }
        return ImGui::GetDrawData()->TotalVtxCount;
    };
    const int sliderOnly = twoFrames();  // the floating slider shows with the panel closed
    EXPECT_GT(sliderOnly, 0);
    EXPECT_EQ(reads, 0);
    panel.Open();
    EXPECT_GT(twoFrames(), sliderOnly);
    EXPECT_GT(reads, 0);  // the first page's members were read
    sliderShown = false;
    panel.Close();
    EXPECT_EQ(twoFrames(), 0);
    ImGui::DestroyContext(context);
}
