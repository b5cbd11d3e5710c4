/*
 * Exercises buttons, toggles, toggle groups, sliders and pressing a button by name. Widgets are
 * built on one canvas and driven either by pointer calls made straight to the event system, by
 * setters, or by Buttons::Press. The outcome is read from the shared log, from collected event
 * values and from what the widgets show, such as tint, scale, fill and anchors. Pointer calls take
 * effect at once, so no frames are run. Log comparisons check the order of callbacks as well as
 * their presence.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiEvent.h"
#include "tests/platform/ui/UiFixture.h"

using engine::Color;
using engine::Vector2;
using ui::Button;
using ui::Buttons;
using ui::EventSystem;
using ui::RectTransform;
using Strings = std::vector<std::string>;

namespace {

// The base fixture is constructed before these members, so its runtime is already there when the
// canvas is made and the event system is looked up.
class WidgetTest : public uitest::UiTest {
protected:
    RectTransform* canvas = MakeCanvas();
    EventSystem& es = EventSystem::Current();

    // A button over (x, y, 100, 100) with a label child; clicks are logged as "<name>".
    Button* MakeButton(const std::string& name, float x = 0, float y = 0) {
        RectTransform* rt = MakeBox(name, canvas, x, y, 100, 100);
        rt->gameObject()->AddComponent<ui::Image>();
        Button* b = rt->gameObject()->AddComponent<Button>();
        // The name is captured by value, because the parameter may refer to a temporary string
        // that is gone long before the click.
        b->OnClick().AddListener([this, name] { log.push_back(name); });
        RectTransform::Create("Label", rt)->gameObject()->AddComponent<ui::Label>();
        return b;
    }
    // Down and up at one spot with the same pointer, which makes a click. It bypasses
    // PointerInput's queue and therefore needs no frame.
    void Tap(Vector2 at) {
        es.PointerDown(0, at);
        es.PointerUp(0, at);
    }
};

// Being unusable and looking disabled are separate matters: a button whose component is switched
// off does not click, yet keeps its normal tint, because the tint follows interactability.
TEST_F(WidgetTest, ButtonClicksOnlyWhileUsable) {
    const Color normal = Color::White();
    const Color disabled = ui::Selectable::ColorBlock{}.disabled;
    struct Case {
        const char* name;
        std::function<void(Button*)> change;
        bool clicks;
        Color tint;
    } cases[] = {
        {"interactable", [](Button*) {}, true, normal},
        {"not interactable", [](Button* b) { b->SetInteractable(false); }, false, disabled},
        {"under a non-interactable group",
         [this](Button*) {
             canvas->gameObject()->AddComponent<ui::CanvasGroup>()->SetInteractable(false);
         },
         false, disabled},
        {"component disabled", [](Button* b) { b->SetEnabled(false); }, false, normal},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log.clear();
        Button* b = MakeButton("B");
        k.change(b);
        Tap({50, 50});
        // The log must be checked before Click() on the next line, which would add an entry of its
        // own.
        EXPECT_EQ(k.clicks, !log.empty());
        EXPECT_EQ(k.clicks, b->Click());
        // Brings the tint up to date before it is read, since a case may have changed a group on
        // the canvas and not the button itself.
        b->RefreshTint();
        EXPECT_EQ(k.tint, b->GetComponent<ui::Image>()->Tint());
        engine::DestroyImmediate(b->gameObject());
        // The group sits on the shared canvas; left behind, it would make the next case's button
        // non-interactable too.
        if (auto* g = canvas->GetComponent<ui::CanvasGroup>()) engine::DestroyImmediate(g);
    }
}

TEST_F(WidgetTest, ButtonIsTintedWhilePressed) {
    Button* b = MakeButton("B");
    ui::Image* image = b->GetComponent<ui::Image>();
    es.PointerDown(0, {50, 50});
    EXPECT_TRUE(b->IsPressed());
    EXPECT_EQ(ui::Selectable::ColorBlock{}.pressed, image->Tint());
    // Moves well outside the 100x100 button, so the release ends the press without a click.
    es.PointerMove(0, {400, 400});
    es.PointerUp(0, {400, 400});
    EXPECT_FALSE(b->IsPressed());
    EXPECT_EQ(Color::White(), image->Tint());
    EXPECT_TRUE(log.empty());  // released elsewhere
}

// A change made by a running listener splits in two: a removal counts at once, an addition only
// from the next Invoke. In the first round "second" is removed before its turn and "added" waits.
// In the second round the one copy added earlier runs, while the copy added during that round
// waits again.
TEST_F(WidgetTest, ListenersRunInOrderAndMayChangeTheList) {
    ui::UiEvent<int> event;
    Strings seen;
    int second = 0;
    event.AddListener([&](int v) {
        seen.push_back("first " + std::to_string(v));
        // The id is captured by reference, as it is only assigned after this listener has been
        // added. In the second round it names a listener already gone, which must do no harm.
        event.RemoveListener(second);
        event.AddListener([&](int) { seen.push_back("added"); });
    });
    second = event.AddListener([&](int) { seen.push_back("second"); });
    event.Invoke(1);
    EXPECT_EQ((Strings{"first 1"}), seen);
    event.Invoke(2);
    EXPECT_EQ((Strings{"first 1", "first 2", "added"}), seen);
}

// The listener list has to outlast the button while it is being invoked: MakeButton's listener
// logs "B", the next destroys the object, and "after" must still run.
TEST_F(WidgetTest, AButtonMayDestroyItselfWhenClicked) {
    Button* b = MakeButton("B");
    b->OnClick().AddListener([b] { engine::DestroyImmediate(b->gameObject()); });
    b->OnClick().AddListener([this] { log.push_back("after"); });
    Tap({50, 50});
    EXPECT_EQ((Strings{"B", "after"}), log);
    EXPECT_EQ(nullptr, engine::Runtime::Current().Find("B"));
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndShowsItsGraphic) {
    RectTransform* rt = MakeBox("T", canvas, 0, 0, 100, 100);
    rt->gameObject()->AddComponent<ui::Image>();
    auto* toggle = rt->gameObject()->AddComponent<ui::Toggle>();
    auto* check = RectTransform::Create("Check", rt)->gameObject()->AddComponent<ui::Image>();
    // The check mark lies over the spot being tapped, so it is left out of raycasts.
    check->SetRaycastTarget(false);
    toggle->SetGraphic(check);
    std::vector<bool> values;
    toggle->OnValueChanged().AddListener([&](bool on) { values.push_back(on); });
    // Handing over the graphic already syncs it with the toggle, which starts off; no click is
    // needed.
    EXPECT_FALSE(check->Enabled());
    Tap({50, 50});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->Enabled());
    Tap({50, 50});
    toggle->SetIsOn(true);
    toggle->SetIsOn(true);  // no change, no event
    toggle->SetIsOnWithoutNotify(false);
    // The two taps give true and false, and the first SetIsOn(true) gives true. The repeat and the
    // silent change add nothing.
    EXPECT_EQ((std::vector<bool>{true, false, true}), values);
    toggle->SetInteractable(false);
    Tap({50, 50});
    EXPECT_FALSE(toggle->IsOn());
}

// Turning one toggle on turns the previous one off first, so listeners hear "T0 off" before "T1
// on". The toggles lie side by side, 100 wide, so x = 50 hits T0 and x = 150 hits T1.
TEST_F(WidgetTest, ToggleGroupKeepsOneOn) {
    auto* group = canvas->gameObject()->AddComponent<ui::ToggleGroup>();
    std::vector<ui::Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        RectTransform* rt = MakeBox("T" + std::to_string(i), canvas, i * 100.0f, 0, 100, 100);
        rt->gameObject()->AddComponent<ui::Image>();
        auto* t = rt->gameObject()->AddComponent<ui::Toggle>();
        t->SetGroup(group);
        t->OnValueChanged().AddListener(
            [this, i](bool on) { log.push_back("T" + std::to_string(i) + (on ? " on" : " off")); });
        toggles.push_back(t);
    }
    Tap({50, 50});
    Tap({150, 50});
    EXPECT_EQ((Strings{"T0 on", "T0 off", "T1 on"}), log);
    Tap({150, 50});  // the one that is on stays on
    EXPECT_TRUE(toggles[1]->IsOn());
    // The rule against switching off binds clicks only, and this setting lifts it: the same tap
    // that was ignored above now turns T1 off.
    group->SetAllowSwitchOff(true);
    Tap({150, 50});
    EXPECT_FALSE(group->AnyTogglesOn());
    group->SetAllowSwitchOff(false);
    toggles[2]->SetIsOn(true);
    toggles[2]->SetIsOn(false);  // code may always turn it off
    EXPECT_FALSE(group->AnyTogglesOn());
}

// Events carry the value after clamping and rounding: 0 becomes 10, 99 becomes 20 and 13.6 becomes
// 14. The second 15 changes nothing, 12 is set silently, and turning on whole numbers leaves 12 as
// it is.
TEST_F(WidgetTest, SliderClampsAndReportsChanges) {
    RectTransform* rt = MakeBox("S", canvas, 0, 0, 200, 20);
    auto* slider = rt->gameObject()->AddComponent<ui::Slider>();
    std::vector<float> values;
    slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });
    slider->SetRange(10, 20);  // the value 0 is pulled into the range
    slider->SetValue(15);
    slider->SetValue(15);
    slider->SetValue(99);
    slider->SetValueWithoutNotify(12);
    slider->SetWholeNumbers(true);
    slider->SetValue(13.6f);
    EXPECT_EQ((std::vector<float>{10, 15, 20, 14}), values);
    // (14 - 10) / (20 - 10) = 0.4.
    EXPECT_FLOAT_EQ(0.4f, slider->NormalizedValue());
    slider->SetRange(5, 5);
    // An empty range has no width to divide by, so the normalized value is defined as 0.
    EXPECT_EQ(0.0f, slider->NormalizedValue());
}

TEST_F(WidgetTest, SliderFollowsThePointerAndShowsItsValue) {
    RectTransform* rt = MakeBox("S", canvas, 100, 100, 200, 20);
    rt->gameObject()->AddComponent<ui::Image>();
    auto* slider = rt->gameObject()->AddComponent<ui::Slider>();
    RectTransform* fillArea = RectTransform::Create("FillArea", rt);
    // The area matches the slider's rect exactly, so an anchor fraction on the fill equals the
    // same fraction of the slider.
    fillArea->Stretch();
    RectTransform* fill = RectTransform::Create("Fill", fillArea);
    fill->Stretch();
    slider->SetFillRect(fill);
    es.PointerDown(0, {150, 110});
    // The slider spans x = 100 to 300, so the value is (150 - 100) / 200 = 0.25, set on the press
    // itself.
    EXPECT_FLOAT_EQ(0.25f, slider->Value());
    es.PointerMove(0, {153, 110});  // sliders drag from the first pixel
    EXPECT_FLOAT_EQ(0.265f, slider->Value());
    es.PointerMove(0, {500, 110});  // past the end
    EXPECT_FLOAT_EQ(1.0f, slider->Value());
    es.PointerMove(0, {250, 110});
    es.PointerUp(0, {250, 110});
    EXPECT_FLOAT_EQ(0.75f, slider->Value());
    EXPECT_EQ(Vector2(0.75f, 1), fill->AnchorMax());
    // 0.75 of 200 pixels past the left edge at 100 is 250, right under the pointer.
    EXPECT_NEAR(250, fill->ScreenRect().XMax(), 1e-3f);

    slider->SetDirection(ui::Slider::Direction::RightToLeft);
    es.PointerDown(0, {150, 110});
    es.PointerUp(0, {150, 110});
    // Measured from the right edge now: (300 - 150) / 200 = 0.75. The fill grows from the right,
    // so its lower anchor moves to 1 - 0.75 = 0.25.
    EXPECT_FLOAT_EQ(0.75f, slider->Value());
    EXPECT_EQ(Vector2(0.25f, 0), fill->AnchorMin());

    auto* image = fill->gameObject()->AddComponent<ui::Image>();
    // With a filled image on the fill rect, the value is shown through the image's fill amount.
    image->SetType(ui::Image::ImageType::Filled);
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(0.3f, image->FillAmount());

    slider->SetInteractable(false);
    es.PointerDown(0, {290, 110});
    // If the press were taken, x = 290 would give (300 - 290) / 200 = 0.05.
    EXPECT_FLOAT_EQ(0.3f, slider->Value());
}

// A press by name sends real pointer events to the middle of the button, so other handlers on the
// object see them too. The recorder was added after the button, so its click entry follows the
// button's own listener.
TEST_F(WidgetTest, PressByNameTakesTheTapPath) {
    Button* start = MakeButton("StartButton", 0, 0);
    auto* recorder = start->gameObject()->AddComponent<uitest::PointerRecorder>(&log);
    EXPECT_EQ(Buttons::PressResult::Pressed, Buttons::Press("StartButton"));
    EXPECT_EQ((Strings{"StartButton.down", "StartButton.up", "StartButton", "StartButton.click"}),
              log);
    EXPECT_EQ(EventSystem::kScriptedTap, recorder->last.pointerId);
    EXPECT_EQ(Vector2(50, 50), recorder->last.position);
    EXPECT_FALSE(start->IsPressed());
}

TEST_F(WidgetTest, PressByRegisteredName) {
    MakeButton("Next", 0, 0);
    Button* other = MakeButton("Other", 200, 0);
    RectTransform* info = MakeBox("InfoRoot", canvas, 0, 200, 300, 300);
    MakeBox("Decor", info, 0, 0, 10, 10);
    Button* inner = MakeButton("InnerButton", 0, 0);
    // Keeping the anchored position moves the button to (0, 200) inside the info box, away from
    // "Next", which also sits at (0, 0).
    inner->transform()->SetParent(info->transform(), false);

    Buttons::Register("StartInfo", info->gameObject());  // a screen element by field name
    Buttons::Register("Next", other->gameObject());      // a field name wins over object names
    // The registered object is no button itself; the press goes to the button found beneath it,
    // passing over "Decor", which has nothing to click.
    EXPECT_EQ(Buttons::PressResult::Pressed, Buttons::Press("StartInfo"));
    EXPECT_EQ(Buttons::PressResult::Pressed, Buttons::Press("Next"));
    EXPECT_EQ((Strings{"InnerButton", "Other"}), log);

    engine::DestroyImmediate(other->gameObject());
    EXPECT_EQ(Buttons::PressResult::Pressed, Buttons::Press("Next"));  // the object named so
    Buttons::Unregister("StartInfo");
    // InfoRoot and its button still exist, but no object bears the name "StartInfo", so dropping
    // the registration leaves nothing to find.
    EXPECT_EQ(Buttons::PressResult::NotFound, Buttons::Press("StartInfo"));
    EXPECT_EQ((Strings{"InnerButton", "Other", "Next"}), log);
}

// The make step builds a scene and returns the name to press. An object that exists but has
// nothing to click counts as NotFound, just like an unknown name.
TEST_F(WidgetTest, PressReportsWhyNothingHappened) {
    struct Case {
        const char* name;
        std::function<std::string()> make;  // returns the name to press
        Buttons::PressResult result;
    } cases[] = {
        {"unknown", [] { return std::string("Nope"); }, Buttons::PressResult::NotFound},
        {"nothing to click",
         [this] { return MakeBox("Plain", canvas, 0, 0, 10, 10)->gameObject()->Name(); },
         Buttons::PressResult::NotFound},
        {"registered but inactive",
         [this] {
             Button* b = MakeButton("Hidden");
             // Registered under a name different from the object's, so the Inactive answer has to
             // come from the registration.
             Buttons::Register("HiddenField", b->gameObject());
             b->gameObject()->SetActive(false);
             return std::string("HiddenField");
         },
         Buttons::PressResult::Inactive},
        {"not interactable",
         [this] {
             MakeButton("Off")->SetInteractable(false);
             return std::string("Off");
         },
         Buttons::PressResult::NotInteractable},
        {"group not interactable",
         [this] {
             Button* b = MakeButton("Grouped");
             // A group on the button's own object counts, not only one on a parent.
             b->gameObject()->AddComponent<ui::CanvasGroup>()->SetInteractable(false);
             return std::string("Grouped");
         },
         Buttons::PressResult::NotInteractable},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A runtime per case keeps one case's objects from the next. The canvas member has to be
        // replaced before make runs, because the builders place their boxes under it.
        engine::Runtime local;
        canvas = MakeCanvas();
        log.clear();
        EXPECT_EQ(k.result, Buttons::Press(k.make()));
        EXPECT_TRUE(log.empty());
    }
    EXPECT_STREQ("not interactable", Buttons::ResultName(Buttons::PressResult::NotInteractable));
}

TEST_F(WidgetTest, WholeWidgetLooksFollowItsState) {
    Button* b = MakeButton("Buy");
    RectTransform* face =
        RectTransform::Create("Face", b->gameObject()->GetComponent<RectTransform>());
    auto* icon = face->gameObject()->AddComponent<ui::Image>();
    // MakeButton created the label first, so it is child 0 and the face comes after it.
    auto* label = b->transform()->Children()[0]->gameObject()->GetComponent<ui::Label>();
    b->SetTintsWholeWidget(true);
    // The scale goes to the face rather than the button, so the button's own transform is not what
    // gets squashed.
    b->SetPressedScale(0.9f, face->transform());
    const ui::Selectable::ColorBlock colors;

    b->SetInteractable(false);
    // Read with no RefreshTint call: changing the button's own interactability updates the tints
    // directly.
    EXPECT_EQ(colors.disabled, icon->Tint());
    EXPECT_EQ(colors.disabled, label->Tint()) << "every graphic of the widget greys out";
    b->SetInteractable(true);
    EXPECT_EQ(colors.normal, icon->Tint());

    es.PointerDown(0, {50, 50});
    EXPECT_EQ(colors.pressed, label->Tint());
    EXPECT_FLOAT_EQ(0.9f, face->transform()->LocalScale().x) << "squashed while held";
    es.PointerUp(0, {50, 50});
    EXPECT_FLOAT_EQ(1.0f, face->transform()->LocalScale().x) << "back to its resting size";

    es.PointerDown(0, {50, 50});
    // No pointer up follows here, so deactivation itself must restore the scale.
    b->gameObject()->SetActive(false);  // hidden while held: it lets go
    EXPECT_FLOAT_EQ(1.0f, face->transform()->LocalScale().x);
}

// Candidates are tried in the order given, and the first one that is shown gets the press; with
// the big button hidden that is the small one.
TEST_F(WidgetTest, ANameBoundToSeveralButtonsPressesTheShownOne) {
    Button* big = MakeButton("ContinueButton");
    Button* small = MakeButton("SmallContinueButton", 200, 0);
    Buttons::RegisterAll("OnClickContinueButton", {big->gameObject(), small->gameObject()});
    big->gameObject()->SetActive(false);
    EXPECT_EQ(Buttons::PressResult::Pressed, Buttons::Press("OnClickContinueButton"));
    EXPECT_EQ((Strings{"SmallContinueButton"}), log);
    small->gameObject()->SetActive(false);
    EXPECT_EQ(Buttons::PressResult::Inactive, Buttons::Press("OnClickContinueButton"))
        << "none shown: the first one's state is the answer";
    // A list holding only null registers no usable target, so the answer is NotFound and not
    // Inactive.
    Buttons::RegisterAll("Nothing", {nullptr});
    EXPECT_EQ(Buttons::PressResult::NotFound, Buttons::Press("Nothing"));
}

}  // namespace
