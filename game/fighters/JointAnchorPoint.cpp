/*
 * Turns touches on a limb's handle into a drag, a shot or a charged attack by switching which of
 * three components on the anchor object are enabled. The pointer callbacks record a screen
 * position and change the state; Update then either stretches the limb from that stored position
 * or moves the handle to the limb's end. Results go out as bus events, and the handles use the
 * same bus to hide and show one another. Awake has to run first, since it fetches the three
 * components and registers the handlers that OnDestroy removes.
 */
#include "game/fighters/JointAnchorPoint.h"

#include <algorithm>

#include "game/core/GameEvent.h"
#include "game/core/GameEventManager.h"
#include "game/fighters/FollowTarget.h"
#include "game/fighters/FrameOrder.h"
#include "game/fighters/Player.h"
#include "game/fighters/SpringMove.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace TavrikBattle {

using engine::Vector2;
using engine::Vector3;
using GameLib::GameEvent;
using GameLib::GameEventManager;
using GameLib::GameEventType;
using JointId = JointAnchor::JointId;

int JointAnchorPoint::ExecutionOrder() const {
    return FrameOrder::LimbHandle;
}

// Without an anchor this reports Head, so the events and the spring time that depend on it would
// be those of the head.
JointId JointAnchorPoint::Id() const {
    const TavrikBattle::JointAnchor* anchor = JointAnchor.Get();
    return anchor ? anchor->Id : JointId::Head;
}

// --- creation --------------------------------------------------------------------------------

void JointAnchorPoint::Awake() {
    if (JointAnchorObject) {
        JointAnchor = JointAnchorObject->GetComponent<TavrikBattle::JointAnchor>();
        SpringMove = JointAnchorObject->GetComponent<TavrikBattle::SpringMove>();
        FollowTarget = JointAnchorObject->GetComponent<GameLib::FollowTarget>();
    }
    // Registered with the bus itself, not through a bus component: a hidden handle (its object
    // inactive) must still hear when to show again.
    Listen(GameEventType::CommandAnchorPointOn, &JointAnchorPoint::OnCommandAnchorPointOn);
    Listen(GameEventType::CommandAnchorPointOff, &JointAnchorPoint::OnCommandAnchorPointOff);
    Listen(GameEventType::CommandAnchorPointHide, &JointAnchorPoint::OnCommandAnchorPointHide);
    Listen(GameEventType::NotificationExAttackEndPlayer,
           &JointAnchorPoint::OnNotificationExAttackEndPlayer);
    // The callback holds a Ref and checks it before use, because the spring sits on another
    // object; OnDestroy also removes the listener by the stored id.
    if (TavrikBattle::SpringMove* spring = SpringMove.Get())
        m_SpringEndListener = spring->OnSpringEndEvent.AddListener(
            [self = engine::Ref<JointAnchorPoint>(this)](TavrikBattle::SpringMove&) {
                if (JointAnchorPoint* point = self.Get()) point->OnSpringEnd();
            });
}

void JointAnchorPoint::Listen(GameEventType type, void (JointAnchorPoint::*method)(GameEvent&)) {
    GameLib::GameEventHandle handle = GameLib::GameEventHandle::Bind(this, method);
    handle.TiedTo(AliveToken());
    // The copy has to be stored before the move below hands the handle to the manager; OnDestroy
    // needs it to unregister.
    m_Handles.emplace_back(type, handle);
    GameEventManager::AppendEventHandle(type, std::move(handle));
}

void JointAnchorPoint::OnDestroy() {
    for (auto& [type, handle] : m_Handles)
        GameEventManager::RemoveEventHandle(type, handle);
    m_Handles.clear();
    if (TavrikBattle::SpringMove* spring = SpringMove.Get())
        spring->OnSpringEndEvent.RemoveListener(m_SpringEndListener);
}

void JointAnchorPoint::Start() {
    Show();
}

// --- showing ---------------------------------------------------------------------------------

void JointAnchorPoint::Show() {
    // The position is refreshed before the object is activated, so the handle doesn't appear at
    // the place where it was hidden. ImageShow also undoes an earlier ImageHide.
    ToIdle();
    UpdateWorldPosition();
    gameObject()->SetActive(true);
    ImageShow();
    IsShow = true;
}

void JointAnchorPoint::Hide() {
    ToIdle();
    gameObject()->SetActive(false);
    IsShow = false;
}

void JointAnchorPoint::ImageShow() {
    if (AnchorImage) AnchorImage->SetEnabled(true);
}

void JointAnchorPoint::ImageHide() {
    if (AnchorImage) AnchorImage->SetEnabled(false);
}

void JointAnchorPoint::ToIdle() {
    if (auto* anchor = JointAnchor.Get()) anchor->SetEnabled(false);
    if (auto* spring = SpringMove.Get()) spring->SetEnabled(false);
    if (auto* follow = FollowTarget.Get()) follow->SetEnabled(true);
    ChangeState(State::Idle);
}

void JointAnchorPoint::SetMarkerPos(Vector2 screenPos) {
    // DragStep reads this stored point each frame, so the limb keeps being driven while the finger
    // rests and no OnDrag arrives.
    m_ScreenPosition = screenPos;
    transform()->SetPosition({screenPos.x, screenPos.y, 0});
}

void JointAnchorPoint::SetWorldPosition(Vector3 worldPos) {
    const render::Camera* camera = MainCamera.Get();
    if (!camera) return;
    const Vector3 s = camera->WorldToScreenPoint(worldPos);
    SetMarkerPos({s.x, s.y});
}

void JointAnchorPoint::UpdateWorldPosition() {
    const TavrikBattle::JointAnchor* anchor = JointAnchor.Get();
    if (anchor && anchor->LinkTransform) SetWorldPosition(anchor->LinkTransform->Position());
}

// --- the drag --------------------------------------------------------------------------------

Vector3 JointAnchorPoint::RootPosition() const {
    const TavrikBattle::JointAnchor* anchor = JointAnchor.Get();
    // The linked root comes first, then the anchor object's own position, then the world origin
    // when there is neither.
    if (anchor && anchor->LinkRootTransform) return anchor->LinkRootTransform->Position();
    return JointAnchorObject ? JointAnchorObject->transform()->Position() : Vector3::Zero();
}

Vector3 JointAnchorPoint::ToRootDepth(Vector2 screenPos) const {
    const Vector3 root = RootPosition();
    const render::Camera* camera = MainCamera.Get();
    // With no camera the finger counts as being at the root, so the stretch is zero and no charge
    // builds up.
    if (!camera) return root;
    // The depth is a plain z difference, which fits a camera looking along +z: a camera at z = -10
    // and a root at z = 0 give 10.
    const float depth = root.z - camera->transform()->Position().z;
    return camera->ScreenToWorldPoint({screenPos.x, screenPos.y, depth});
}

void JointAnchorPoint::OnPointerDown(ui::PointerEventData& eventData) {
    SetMarkerPos(eventData.position);
    StartDrag();
    GameEventManager::SendEvent(GameEventType::NotificationDragStart);
    GameEventManager::SendEvent(GameEventType::NotificationDragRootPos, RootPosition());
}

void JointAnchorPoint::StartDrag() {
    if (auto* anchor = JointAnchor.Get()) anchor->SetEnabled(true);
    if (auto* spring = SpringMove.Get()) spring->SetEnabled(false);
    if (auto* follow = FollowTarget.Get()) follow->SetEnabled(false);
    ChangeState(State::Drag);
    // Passing this handle lets it ignore the command when it hears it too; see
    // OnCommandAnchorPointOff.
    GameEventManager::SendEvent(GameEventType::CommandAnchorPointOff, this);
}

void JointAnchorPoint::OnDrag(ui::PointerEventData& eventData) {
    const Vector3 r = RootPosition();
    // Only the handle is placed here; the limb moves in DragStep. A finger 5 units from the root
    // with a reach of 3 puts the handle at 3, which DragStep then measures as full stretch.
    const Vector3 w = ToRootDepth(eventData.position);
    // The handle never leaves the circle of the limb's reach around its root.
    if (Vector3::Distance(w, r) >= MaxDistance)
        SetWorldPosition(r + (w - r).Normalized() * MaxDistance);
    else
        SetMarkerPos(eventData.position);
}

void JointAnchorPoint::Update() {
    if (m_State == State::Drag)
        DragStep();
    else
        UpdateWorldPosition();
}

void JointAnchorPoint::DragStep() {
    const Vector3 r = RootPosition();
    const Vector3 w = ToRootDepth(m_ScreenPosition);
    const float distance = Vector3::Distance(w, r);
    // The lower bound keeps the ratio sent below from dividing by zero when MaxDistance is 0. A
    // reach of 3 gives a full stretch of 2.94.
    const float fullStretch = FullStretchRatio * std::max(MaxDistance, 1e-4f);
    Vector3 position;
    if (distance < fullStretch) {
        position = w;
        // One frame below full stretch discards the whole charge; it doesn't pause.
        m_ChargeTime = 0;
    } else {
        position = r + (w - r).Normalized() * MaxDistance;
        // Testing before and after the addition sends NotificationChargeMax once per charge: the
        // frame that crosses the limit sends it, and later frames fail the outer test.
        if (m_ChargeTime <= EX_ATTACK_CHARGE_TIME) {
            m_ChargeTime += engine::Time::DeltaTime();
            if (m_ChargeTime > EX_ATTACK_CHARGE_TIME)
                GameEventManager::SendEvent(GameEventType::NotificationChargeMax, Id());
        }
    }
    if (JointAnchorObject) JointAnchorObject->transform()->SetPosition(position);
    LastPosition = position;
    GameEventManager::SendEvent(GameEventType::NotificationDragPow, distance / fullStretch);
    GameEventManager::SendEvent(GameEventType::NotificationDragPos, position);
    GameEventManager::SendEvent(GameEventType::NotificationDragRootPos, r);
}

void JointAnchorPoint::OnPointerUp(ui::PointerEventData& eventData) {
    SetMarkerPos(eventData.position);
    if (m_ChargeTime > EX_ATTACK_CHARGE_TIME) {
        // The EX attack takes the limb from here; the handle stays in the drag until it ends.
        GameEventManager::SendEvent(GameEventType::NotificationExAttackPlayer, Id());
    } else {
        // The attack is announced before EndDrag enables the spring. NotificationDragEnd follows
        // in both branches.
        GameEventManager::SendEvent(GameEventType::NotificationAttackPlayer, Id());
        EndDrag();
    }
    GameEventManager::SendEvent(GameEventType::NotificationDragEnd);
}

void JointAnchorPoint::EndDrag() {
    // The anchor stays enabled during the flight and the follow stays off; OnSpringEnd reverses
    // both through ToIdle. The state is already Idle, so Update keeps the handle on the flying
    // limb.
    if (auto* anchor = JointAnchor.Get()) anchor->SetEnabled(true);
    if (auto* spring = SpringMove.Get()) {
        // Enabling starts the flight; a spring somehow left running starts a new one too.
        if (spring->Enabled())
            spring->StartSpring();
        else
            spring->SetEnabled(true);
    }
    if (auto* follow = FollowTarget.Get()) follow->SetEnabled(false);
    if (auto* spring = SpringMove.Get())
        if (const TavrikBattle::Player* player = Player.Get())
            spring->SpringTime =
                player->GetActionTime(TavrikBattle::Player::GetJointAction(static_cast<int>(Id())));
    ChangeState(State::Idle);
}

// --- bus -------------------------------------------------------------------------------------

void JointAnchorPoint::OnCommandAnchorPointOn(GameEvent&) {
    Show();
}

void JointAnchorPoint::OnCommandAnchorPointOff(GameEvent& e) {
    const auto* keep = e.ParamAs<JointAnchorPoint*>();
    // A command without a parameter, such as the one Player::ToRagdoll sends, hides this handle
    // even in the middle of its own drag.
    if (keep && *keep == this) return;
    Hide();
}

void JointAnchorPoint::OnCommandAnchorPointHide(GameEvent&) {
    ImageHide();
}

void JointAnchorPoint::OnNotificationExAttackEndPlayer(GameEvent& e) {
    const JointId* id = e.ParamAs<JointId>();
    if (id && *id == Id()) ToIdle();
}

void JointAnchorPoint::OnSpringEnd() {
    // The command below reaches this handle as well as those hidden by StartDrag, so they all
    // return together once the limb is back.
    ToIdle();
    GameEventManager::SendEvent(GameEventType::CommandAnchorPointOn);
}

}  // namespace TavrikBattle
