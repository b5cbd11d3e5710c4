#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace uitest {

// Writes every pointer callback it gets to a shared log as "<object>.<event>".
class PointerRecorder : public engine::Component,
                        public ui::IPointerDownHandler,
                        public ui::IPointerUpHandler,
                        public ui::IPointerClickHandler,
                        public ui::IBeginDragHandler,
                        public ui::IDragHandler,
                        public ui::IEndDragHandler {
public:
    explicit PointerRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(ui::PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(ui::PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(ui::PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(ui::PointerEventData& e) override { Note("begin", e); }
    void OnDrag(ui::PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(ui::PointerEventData& e) override { Note("end", e); }
    ui::PointerEventData last;

private:
    void Note(const char* what, ui::PointerEventData& e) {
        log_->push_back(gameObject()->Name() + "." + what);
        last = e;
    }
    std::vector<std::string>* log_;
};

// A click-only receiver (no down handler of its own).
class ClickRecorder : public engine::Component, public ui::IPointerClickHandler {
public:
    explicit ClickRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerClick(ui::PointerEventData&) override {
        log_->push_back(gameObject()->Name() + ".click");
    }

private:
    std::vector<std::string>* log_;
};

// Every UI test runs in a runtime of its own on the default 540×960 screen.
class UiTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    std::vector<std::string> log;

    // A root canvas; with a scaler when given a reference resolution.
    ui::RectTransform* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        ui::RectTransform* rt = ui::RectTransform::Create(name);
        rt->gameObject()->AddComponent<ui::Canvas>()->SetSortOrder(sortOrder);
        return rt;
    }

    // A box anchored at the parent's lower-left corner: its rect covers exactly `x, y, w, h`
    // of the parent (in the parent's units, from its lower-left corner).
    ui::RectTransform* MakeBox(const std::string& name, ui::RectTransform* parent, float x, float y,
                               float w, float h) {
        ui::RectTransform* rt = ui::RectTransform::Create(name, parent);
        rt->SetPivot({0, 0});
        rt->Place({0, 0}, {x, y}, {w, h});
        return rt;
    }

    // A box with an image (a raycast target) and a recorder.
    PointerRecorder* MakeTarget(const std::string& name, ui::RectTransform* parent, float x,
                                float y, float w, float h) {
        ui::RectTransform* rt = MakeBox(name, parent, x, y, w, h);
        rt->gameObject()->AddComponent<ui::Image>();
        return rt->gameObject()->AddComponent<PointerRecorder>(&log);
    }
};

}  // namespace uitest
