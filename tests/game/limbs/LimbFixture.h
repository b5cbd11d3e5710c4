/*
 * Supplies the test bed for the limb tests: an event log, a vector comparison and a small scene
 * with two limbs driven by simulated touches. SetUp builds the scene, runs one frame and empties
 * the log, so a test starts with the handles in place and no events. Down, Move and Up send a
 * screen position to the pointer input and run a frame, after which the reaction can be read from
 * the components or from the log. TearDown detaches the log before the scene goes.
 */
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameEvent.h"
#include "game/core/GameEventManager.h"
#include "game/fighters/FollowTarget.h"
#include "game/fighters/JointAnchor.h"
#include "game/fighters/JointAnchorPoint.h"
#include "game/fighters/PointerController.h"
#include "game/fighters/SpringMove.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"

// The bus as a test sees it: every event in order, with its argument.
struct BusLog {
    std::vector<std::pair<GameLib::GameEventType, std::any>> events;

    // The observer keeps a pointer to this log, so the log must stay where it is and Stop must run
    // before it is destroyed. The argument is copied into the entry and can still be read after
    // the event is over.
    void Watch() {
        GameLib::GameEventManager::SetObserver(
            [this](const GameLib::GameEvent& e) { events.emplace_back(e.EventType, e.Param); });
    }
    static void Stop() { GameLib::GameEventManager::SetObserver(nullptr); }
    void Clear() { events.clear(); }

    int Count(GameLib::GameEventType type) const {
        int n = 0;
        for (const auto& [t, p] : events)
            n += t == type;
        return n;
    }
    // Where the first event of that type is in the log, or -1.
    int IndexOf(GameLib::GameEventType type) const {
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i].first == type) return static_cast<int>(i);
        return -1;
    }
    // Only the newest event of the type is looked at. The result is null if there is none, or if
    // its argument is not exactly a T: a float read as a double gives null. The pointer leads into
    // the log, so it is lost on Clear and may be lost when another event is added.
    template <class T>
    const T* Last(GameLib::GameEventType type) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->first == type) return std::any_cast<T>(&it->second);
        return nullptr;
    }
};

inline void ExpectNear(engine::Vector3 a, engine::Vector3 b, float eps,
                       const std::string& what = "") {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Limbs without a fighter: a camera at z = -10 looking along +z on the 540 x 960 screen, and
// two plain two-bone limbs hanging from roots one unit up (x = 0 and x = 2), each with its anchor
// object (rig, spring, follow) and its handle on a canvas, all under one pointer controller.
// Fingers go through ui::PointerInput, as the window's do.
class MiniLimbFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    struct Limb {
        engine::Transform* root = nullptr;
        engine::Transform* middle = nullptr;
        engine::Transform* end = nullptr;
        TavrikBattle::JointAnchor* anchor = nullptr;
        TavrikBattle::SpringMove* spring = nullptr;
        GameLib::FollowTarget* follow = nullptr;
        TavrikBattle::JointAnchorPoint* point = nullptr;
    };

    void SetUp() override {
        engine::Log::SetConsole(false);
        // Handlers are registered statically and could otherwise carry over from an earlier test,
        // whose scene is already gone.
        GameLib::GameEventManager::RemoveEventHandleAll();
        rt = std::make_unique<engine::Runtime>();
        bus.Watch();
        {
            engine::Runtime::BuildScope scope;
            engine::GameObject* cam = engine::GameObject::Create("MainCamera");
            cam->SetTag(render::Camera::kMainCameraTag);
            cam->transform()->SetPosition({0, 1, -10});
            camera = cam->AddComponent<render::Camera>();
            canvas = ui::RectTransform::Create("Canvas");
            canvas->gameObject()->AddComponent<ui::Canvas>();
            ui::RectTransform* receiver = ui::RectTransform::Create("Receiver", canvas);
            receiver->Stretch();
            receiver->gameObject()->AddComponent<ui::Image>();
            controller = receiver->gameObject()->AddComponent<TavrikBattle::PointerController>();
            limbs.push_back(MakeLimb("A", TavrikBattle::JointAnchor::JointId::HandR, 0));
            limbs.push_back(MakeLimb("B", TavrikBattle::JointAnchor::JointId::HandL, 2));
            for (Limb& l : limbs)
                controller->AnchorPointList.push_back(l.point);
        }
        Frames(1);
        bus.Clear();
    }
    void TearDown() override {
        // The order matters. With the observer gone first, events sent while the scene is
        // destroyed do not reach the log, and the last call drops handlers that are still
        // registered.
        BusLog::Stop();
        rt.reset();
        GameLib::GameEventManager::RemoveEventHandleAll();
    }

    // The limb hangs straight down, with its root at y = 1, middle at 0.5 and end at 0, so it is
    // one unit long at rest. The canvas and the camera must already exist, since the handle is
    // given both.
    Limb MakeLimb(const std::string& name, TavrikBattle::JointAnchor::JointId id, float x) {
        Limb l;
        l.root = engine::GameObject::Create(name + "Root")->transform();
        l.root->SetPosition({x, 1, 0});
        l.middle = engine::GameObject::Create(name + "Middle", l.root)->transform();
        l.middle->SetLocalPosition({0, -0.5f, 0});
        l.end = engine::GameObject::Create(name + "End", l.middle)->transform();
        l.end->SetLocalPosition({0, -0.5f, 0});
        engine::GameObject* anchorObject = engine::GameObject::Create(name + "Anchor");
        anchorObject->transform()->SetPosition(l.end->Position());
        l.anchor = anchorObject->AddComponent<TavrikBattle::JointAnchor>();
        l.anchor->Id = id;
        l.anchor->LinkRootTransform = l.root;
        l.anchor->JointTransform = l.middle;
        l.anchor->LinkTransform = l.end;
        l.anchor->BoneAxis = TavrikBattle::JointAnchor::BoneAxisId::Y;
        // Anchor and spring start off while follow stays on. This is the idle state, in which the
        // anchor object rides on the limb end until a touch takes over.
        l.anchor->SetEnabled(false);
        l.follow = anchorObject->AddComponent<GameLib::FollowTarget>();
        l.follow->Target = l.end;
        l.spring = anchorObject->AddComponent<TavrikBattle::SpringMove>();
        l.spring->TargetTransform = anchorObject->transform();
        l.spring->RootTransform = l.root;
        l.spring->TargetAnchor = l.anchor;
        l.spring->SetEnabled(false);
        ui::RectTransform* handle = ui::RectTransform::Create(name + "Handle", canvas);
        handle->SetSize({40, 40});
        auto* image = handle->gameObject()->AddComponent<ui::Image>();
        // The picture must not catch touches itself. They have to reach the receiver stretched
        // over the canvas, whose controller picks the handle by distance.
        image->SetRaycastTarget(false);
        l.point = handle->gameObject()->AddComponent<TavrikBattle::JointAnchorPoint>();
        l.point->AnchorImage = image;
        l.point->JointAnchorObject = anchorObject;
        l.point->MainCamera = camera;
        return l;
    }

    void Frames(int n, float dt = kFrame) { rt->Frames(n, dt); }
    engine::Vector2 Screen(engine::Vector3 world) const {
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A finger (the mouse) at a world point of the limbs' plane; each takes one frame.
    void Down(engine::Vector3 world) { Down(Screen(world)); }
    void Down(engine::Vector2 screen) {
        ui::PointerInput::Current().Down(ui::PointerEvent::kMouse, screen);
        Frames(1);
    }
    void Move(engine::Vector3 world) {
        ui::PointerInput::Current().Move(ui::PointerEvent::kMouse, Screen(world));
        Frames(1);
    }
    void Up(engine::Vector3 world) {
        ui::PointerInput::Current().Up(ui::PointerEvent::kMouse, Screen(world));
        Frames(1);
    }

    // The raw pointers below own nothing and are good only while this runtime lives.
    std::unique_ptr<engine::Runtime> rt;
    BusLog bus;
    render::Camera* camera = nullptr;
    ui::RectTransform* canvas = nullptr;
    TavrikBattle::PointerController* controller = nullptr;
    std::vector<Limb> limbs;
};
