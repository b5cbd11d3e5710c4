#pragma once

#include <vector>

#include "game/core/GameEventHandle.h"
#include "game/core/GameEventType.h"
#include "game/fighters/JointAnchor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace engine {
class GameObject;
}
namespace render {
class Camera;
}
namespace ui {
class Image;
}
namespace GameLib {
class FollowTarget;
class GameEvent;
}  // namespace GameLib

namespace TavrikBattle {

class Player;
class SpringMove;

// The on-screen handle of one limb of the player's fighter, on an element of the limb-handle
// canvas, and the drag of that limb. The pointer controller hands it the touches it picks it
// for.
//
// Touch down: the handle jumps under the finger, the limb rig takes over the limb (the spring
// and the idle follow stop), the other handles hide, and the drag starts. While held, the limb
// end follows the finger at the depth of the limb's root, never farther than MaxDistance from
// the root; every frame reports the root, the limb end and the stretch ratio (1 at 98 % of the
// reach). Held at full stretch for more than EX_ATTACK_CHARGE_TIME the EX attack is charged.
// Release: an uncharged limb is fired (the spring flies it through its root) and the handle goes
// idle; a charged one starts the EX attack and stays in the drag state until the attack ends.
// An idle handle follows its limb end on screen.
//
// Listens to the bus directly: CommandAnchorPointOn shows it, CommandAnchorPointOff hides it
// (unless it is the handle passed), CommandAnchorPointHide hides its picture only (it can still
// be picked), NotificationExAttackEndPlayer for its limb puts it back to idle.
class JointAnchorPoint : public engine::Component,
                         public ui::IPointerDownHandler,
                         public ui::IDragHandler,
                         public ui::IPointerUpHandler {
public:
    enum class State { Idle = 0, Drag = 1 };

    static constexpr float EX_ATTACK_CHARGE_TIME = 3.0f;
    static constexpr float DefaultMaxDistance = 3.0f;
    // The part of the reach inside which the limb follows the finger freely; beyond it the
    // limb is at full stretch and charges.
    static constexpr float FullStretchRatio = 0.98f;

    // Designer-set.
    ui::Image* AnchorImage = nullptr;
    engine::GameObject* JointAnchorObject = nullptr;
    engine::Ref<TavrikBattle::Player> Player;
    engine::Ref<render::Camera> MainCamera;
    float MaxDistance = DefaultMaxDistance;

    // Looked up on JointAnchorObject when the handle is created.
    engine::Ref<TavrikBattle::JointAnchor> JointAnchor;
    engine::Ref<TavrikBattle::SpringMove> SpringMove;
    engine::Ref<GameLib::FollowTarget> FollowTarget;

    bool IsShow = false;
    engine::Vector3 LastPosition;

    State GetState() const { return m_State; }
    JointAnchor::JointId Id() const;
    float ChargeTime() const { return m_ChargeTime; }
    // Where the handle is on screen, pixels from the bottom-left.
    engine::Vector2 ScreenPosition() const { return m_ScreenPosition; }

    void OnPointerDown(ui::PointerEventData& eventData) override;
    void OnDrag(ui::PointerEventData& eventData) override;
    void OnPointerUp(ui::PointerEventData& eventData) override;
    bool UseDragThreshold() const override { return false; }

    void Show();
    void Hide();
    void ImageShow();
    void ImageHide();
    void ChangeState(State state) { m_State = state; }
    void ToIdle();
    void SetMarkerPos(engine::Vector2 screenPos);
    void SetWorldPosition(engine::Vector3 worldPos);
    void UpdateWorldPosition();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    int ExecutionOrder() const override;

private:
    void StartDrag();
    void EndDrag();
    void DragStep();
    // The screen point at the depth of the limb's root, in the world.
    engine::Vector3 ToRootDepth(engine::Vector2 screenPos) const;
    engine::Vector3 RootPosition() const;
    void Listen(GameLib::GameEventType type, void (JointAnchorPoint::*method)(GameLib::GameEvent&));

    void OnCommandAnchorPointOn(GameLib::GameEvent& e);
    void OnCommandAnchorPointOff(GameLib::GameEvent& e);
    void OnCommandAnchorPointHide(GameLib::GameEvent& e);
    void OnNotificationExAttackEndPlayer(GameLib::GameEvent& e);
    void OnSpringEnd();

    State m_State = State::Idle;
    float m_ChargeTime = 0;
    engine::Vector2 m_ScreenPosition;
    std::vector<std::pair<GameLib::GameEventType, GameLib::GameEventHandle>> m_Handles;
    int m_SpringEndListener = 0;
};

}  // namespace TavrikBattle
